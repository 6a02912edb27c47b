#pragma once
// The sphere trigger around the boat that keeps the fish within fishing range, and the
// share of them that no rod is catching yet.

#include <vector>

#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"

class Fish;

class BoatRadar : public engine::Component {
public:
    // Editor-set.
    engine::Handle<engine::ParticleSystem> particle;  // draws the range circle
    engine::Handle<engine::SphereCollider> collider;  // the trigger

    void RefreshRange();
    // A random catchable fish, taken out of the catchable list; null when there is none.
    Fish* GetCatchableFish();
    // Back into the catchable list, if it is still in range and not already there.
    void ReturnCatchableFish(Fish* fish);
    bool EnableCatch() const { return !enableCatchFishList.empty(); }

    // The ring lies level on the still water, whatever the boat's rocking.
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Queries (tests, the state dump).
    int OnRadarCount() const { return static_cast<int>(onRadarFishList.size()); }
    int CatchableCount() const { return static_cast<int>(enableCatchFishList.size()); }
    bool IsOnRadar(const Fish* fish) const;
    bool IsCatchable(const Fish* fish) const;
    float Range() const { return range; }

    // Height of the range ring over the still water: above the highest swell, so no wave
    // crest ever covers part of it.
    static constexpr float RingHeight = 0.2f;

private:
    std::vector<engine::Handle<Fish>> onRadarFishList;
    std::vector<engine::Handle<Fish>> enableCatchFishList;
    float range = 0.0f;
};
