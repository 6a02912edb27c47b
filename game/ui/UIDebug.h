#pragma once
// The developer panel. For now it carries the switch other parts read: with `UIOnOff`
// off, flying currency icons are skipped and pooled HUD items are not shown again. Its
// buttons arrive with the developer tools.

#include "engine/scene/Scene.h"

class UIDebug : public engine::Component {
public:
    // Called by UIManager::Load.
    void Initialize();
    // The panel is shown exactly while developer mode is on.
    void Show(bool developMode);

    bool UIOnOff() const { return uiOnOff; }
    void SetUIOnOff(bool on) { uiOnOff = on; }

private:
    bool uiOnOff = true;
};
