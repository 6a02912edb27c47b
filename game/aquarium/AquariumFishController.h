#pragma once
// The swimming display of one kept fish: the fish's model under a holder that wanders the
// tank in Move and Idle bursts, turning toward its target with its pitch held within
// `lookHeight`. Built once per kept fish; placed once per run at the first visit.

#include "engine/scene/Scene.h"
#include "game/core/Enums.h"
#include "game/data/GameData.h"

class AquariumFishController : public engine::Component {
public:
    // Scene-set.
    float normalFishSize = 1.1f;  // holder scale of ordinary fish
    float uniqueFishSize = 0.7f;  // holder scale of unique fish (1000 and above)
    float lookHeight = 30.0f;     // largest pitch of the look direction, degrees
    float lookSpeed = 1.0f;       // turning rate factor
    float moveSpeed = 1.0f;       // factor on the table's swim speed and acceleration

    // The spelling is the game's own.
    void Initiailze(FishType fishType);
    void RePosition();
    virtual void SetFishState(FishState state);
    void FixedUpdate() override;

    float GetRandomMoveTime() const;
    float GetRandomIdleTime() const;

    // Queries (tests).
    FishType Type() const { return fishType; }
    FishState State() const { return fishState; }
    bool IsPlaced() const { return setPosition; }
    engine::Vector3 TargetPosition() const { return targetPosition; }
    void SetTargetPosition(const engine::Vector3& target) { targetPosition = target; }
    float CurSpeed() const { return curSpeed; }
    float TimeLeft() const { return time; }
    engine::GameObject* Model() const { return model.Get(); }

private:
    void MoveStep(float dt);
    void IdleStep(float dt);
    void TurnToward(const engine::Vector3& direction, float maxDegrees);

    bool setPosition = false;
    FishData fishData;
    FishType fishType = FishType::Fish_01;
    FishState fishState = FishState::Idle;
    engine::Vector3 targetPosition{0.0f};
    float time = 0.0f;
    float curSpeed = 0.0f;
    engine::Handle<engine::GameObject> model;  // the fish copy under the holder
};
