#pragma once
// The fisherman figure on the boat.

#include "engine/render/Animator.h"
#include "engine/scene/Scene.h"

class Character : public engine::Component {
public:
    bool ride = false;

    void OnEnable() override {
        if (auto* animator = gameObject().GetComponentInChildren<engine::Animator>(true))
            animator->SetBool("Ride", ride);
    }
    void OnBoat() {
        ride = true;
        if (auto* animator = gameObject().GetComponentInChildren<engine::Animator>(true))
            animator->SetBool("Ride", true);
    }
};

// Marks the parts of a rod template.
class RodParts : public engine::Component {};
