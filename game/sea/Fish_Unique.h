#pragma once
// A unique fish: an animated figure with ragdoll bodies, its own slower and higher
// flight that faces the camera, then the boat, and can drive the camera while it flies.

#include "game/sea/Fish.h"
#include "game/sea/RagdollController.h"

class Fish_Unique : public Fish {
public:
    static constexpr float UniqueMoveTime = 1.2f;  // seconds of the arc

    void Initialize(FishZone* zone) override;
    void FixedUpdate() override;
    void SetFly(engine::Transform* target, ArriveAction action, bool flyAction) override;
    void SetFishState(FishState state) override;
    // Retargets the flight while it flies (the load moves the unique fish up its column).
    void SetFlyTarget(engine::Transform* target);

    RagdollController* ragdollController() const { return ragdoll.Get(); }
    bool FlyCameraAction() const { return flyCameraAction; }

private:
    void Face(const engine::Vector3& direction, float maxDegrees);
    engine::Vector3 CameraFacing() const;
    engine::Vector3 BoatFacing() const;

    bool flyCameraAction = false;
    engine::Handle<RagdollController> ragdoll;
};
