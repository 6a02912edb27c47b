#pragma once
// A short alert such as "boat full": shown by StartAlret for `time` seconds of physics
// ticks, then it hides itself; raising it again while shown restarts its time.
// UIAlret_Tween also replays its tweens from the start.

#include <vector>

#include "engine/scene/Scene.h"
#include "game/ui/Tween.h"

class UIAlret : public engine::Component {
public:
    float time = 1.5f;  // seconds shown

    virtual void Initialize();
    virtual void StartAlret();
    void FixedUpdate() override;

    float CurTime() const { return curTime; }

private:
    float curTime = 0.0f;
};

class UIAlret_Tween : public UIAlret {
public:
    std::vector<engine::Handle<Tween>> tweens;

    void StartAlret() override;
};
