#pragma once
// A fish of the sea as the other features handle it once it is out of the water: flying to
// a buyer, lying in a pile, dropped into a container or put on show in the aquarium. A
// SeaFish is a checked view: it holds a weak handle, so it is empty once the fish is gone,
// and copying it is cheap. The fish's own class stays behind it.

#include "engine/core/Math.h"
#include "engine/scene/Scene.h"
#include "game/core/Enums.h"

class Fish;

class SeaFish {
public:
    SeaFish() = default;
    explicit SeaFish(Fish* fish);
    explicit SeaFish(const engine::Handle<Fish>& fish);
    // The fish on `object` itself, or the one `object` is a part of.
    static SeaFish On(const engine::GameObject& object);
    static SeaFish Of(const engine::GameObject& object);

    explicit operator bool() const;
    bool operator==(const SeaFish& other) const { return handle == other.handle; }
    const engine::Handle<Fish>& FishHandle() const { return handle; }

    // Only on a view that is not empty.
    engine::GameObject& gameObject() const;
    engine::Transform& transform() const;

    ::FishType FishType() const;
    int Price() const;
    // Where its flight ends; null when it is not flying to a slot.
    engine::Transform* FlyTarget() const;
    void SetFishState(FishState state) const;
    // A unique fish: an animated figure with ragdoll bodies instead of one body.
    bool IsUnique() const;

    // A unique fish's figure, held by the fish; nothing happens without one.
    void SetFigureTrigger(bool trigger) const;
    void SetFigureVelocity(const engine::Vector3& velocity) const;
    // Collects the figure's bodies below the fish and holds them still (a fish on show).
    void HoldFigureStill() const;

    // Takes away the fish's swimming and catching; its model stays.
    void RemoveBehaviour() const;

private:
    Fish& fish() const;

    engine::Handle<Fish> handle;
};
