#pragma once
// The overlay that hides a scene switch: it fades in and out over `transitionTime`,
// calling the middle action when fully covered and the end action when done.

#include <functional>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "game/ui/Tween.h"

class UITransition : public engine::Component {
public:
    // Scene-set.
    float transitionTime = 1.2f;
    engine::Handle<engine::GameObject> transitionObject;  // the overlay, shown only while running
    engine::Handle<TweenColor> fadeInOut;                 // its curve rises to opaque and falls back
    engine::Handle<engine::ParticleSystem> particle;      // optional; played with the overlay

    // Both delays start at the call: middle after half the time, end (then hide) after all of it.
    void SetTransition(std::function<void()> middleAction, std::function<void()> endAction);

    bool IsRunning() const { return running > 0; }

private:
    engine::Routine Run(std::function<void()> middleAction, std::function<void()> endAction);
    int running = 0;  // transitions started and not yet ended
};
