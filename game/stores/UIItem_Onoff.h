#pragma once
// A two-state tab of the store panels: one object shown while on, another while off. A
// tap asks the owner with the opposite state; the owner decides and calls SetOnOff.

#include <functional>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

class UIItem_Onoff : public engine::Component {
public:
    // Editor-set.
    engine::Handle<engine::GameObject> on;
    engine::Handle<engine::GameObject> off;
    engine::Handle<engine::Button> button;

    void Initialize(bool initOnOff, std::function<void(bool)> action);
    void SetOnOff(bool onOff);
    bool OnOff() const { return onOff; }

private:
    bool onOff = false;
    std::function<void(bool)> action;  // given the state the tap asks for
};
