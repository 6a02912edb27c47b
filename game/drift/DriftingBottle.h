#pragma once
// A bottle drifting on the sea with a few coins in it: it bobs and wanders slowly round
// the place it was dropped, and the player's boat that sails into it gets the coins once.

#include "engine/scene/Scene.h"

namespace engine {
class Collider;
}

class DriftingBottle : public engine::Component {
public:
    // Editor-set.
    int coins = 5;               // what sailing into it pays
    float driftRadius = 1.5f;    // world units it wanders from where it was dropped
    float driftSeconds = 12.0f;  // one round of its wander

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    bool IsOpened() const { return opened; }

private:
    engine::Vector3 home{0.0f};
    float phase = 0.0f;  // seconds into the wander
    bool opened = false;
};
