#pragma once
// A power-up box: dropped near the boat (always ahead of it, toward world +z, and never
// past a buoy line), it falls onto the water and only then can be entered. Entering it
// offers its ability in the power-up panel; leaving it takes the offer back.

#include "engine/physics/Collider.h"
#include "game/items/Item.h"
#include "game/ui/Tween.h"

class Item_Box : public Item {
public:
    static constexpr float BuoyClearance = 2.0f;  // a box hitting a buoy line lands this far inside it

    // Template settings.
    float range = 14.0f;                                        // largest distance from the boat
    engine::Handle<engine::GameObject> power, speed, capacity;  // the looks of three types
    engine::Handle<TweenPosition> landingTween;                 // the fall onto the water
    engine::Handle<engine::Collider> trigger;                   // off until the box has landed

    void Initialize(::ItemType type) override;
    OfferTerms GetOfferTerms() const override;
    void OnClaim() override;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDestroy() override;

    bool IsLanded() const { return trigger.Get() && trigger->enabled(); }
};
