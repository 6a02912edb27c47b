#pragma once
// A coin in the aquarium tank: dropped by a kept fish (or standing for time the game was
// closed), it sinks until it lands on the "Fish_Catch" floor and waits there to be tapped.
// Coins are pooled by AquariumManager; Initialize restarts one taken from the pool.

#include "engine/scene/Scene.h"

class AquariumFishController;

class FishCoin : public engine::Component {
public:
    float speed = 6.0f;  // scene-set: sinking speed, units per second

    // Coins that fall while the player is away are placed at the next entry.
    void Initialize(AquariumFishController* fish, int money, bool offline, bool setPosition);
    // First placement (at its fish, or a random spot; an offline coin lands at once), or the
    // catch-up of the sinking done while the aquarium was switched off.
    void RePosition();
    void FixedUpdate() override;

    int Money() const { return money; }
    bool IsSinking() const { return enableMove; }
    bool IsPlaced() const { return setPosition; }
    bool IsOffline() const { return offline; }

private:
    // Lands the coin on the first floor below `from` within `distance`; false without one.
    bool Land(const engine::Vector3& from, float distance);

    engine::Handle<AquariumFishController> fish;
    bool setPosition = false;
    bool offline = false;
    int money = 0;
    bool enableMove = true;
    float time = 0.0f;  // real time since start at the last placement or sinking step
};
