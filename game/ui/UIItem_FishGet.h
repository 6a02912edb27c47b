#pragma once
// The "+1" label rising from a catch.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/Tween.h"
#include "game/ui/UIFollow.h"

class UIItem_FishGet : public engine::Component {
public:
    float time = 0.8f;                      // seconds shown
    engine::Vector2 position{0.0f, 30.0f};  // canvas offset over the catch
    float rise = 70.0f;                     // canvas units it climbs while shown
    engine::Handle<engine::Text> text;
    engine::Handle<TweenScale> tween;

    void Initialize(const engine::Vector3& worldTarget, int add, std::function<void(UIItem_FishGet*)> end);
    void LateUpdate() override;
    std::string Label() const;

private:
    float curTime = 0.0f;
    engine::Vector3 target{0.0f};
    std::function<void(UIItem_FishGet*)> end;
};
