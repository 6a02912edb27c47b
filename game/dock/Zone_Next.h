#pragma once
// The next-stage zone: closed behind a wall until half of the stage's fish are caught.
// Sailing into the open zone sells whatever is still on board, hands the boat to an
// automatic passage to the next stage (a crane lifts the sold fish off the deck while the
// boat waits at the first waypoint), offers a golden stage when one follows, and starts
// the next stage with an interstitial or, once at stage 2, the review prompt. Leaving a
// golden stage goes through the screen transition instead.
//
// step: -1 never entered, 0 first leg (to `moveTarget`), 1 second leg (waits for the
// crane), 10 golden-stage offer (back to 1 on refusal), 2 last leg (to the origin). The
// zone is destroyed with its stage when the next stage starts.

#include <vector>

#include "game/dock/Zone.h"

class Effect;
class Fish;
class WorldLabel;

class Zone_Next : public Zone {
public:
    static constexpr float TurnDegreesPerStep = 13.0f;
    static constexpr float ArriveDistance = 5.0f;
    static constexpr float PortalDistance = 15.0f;  // of a golden stage's exit portal, along +z

    // Scene-set.
    engine::Handle<engine::Transform> moveTarget;  // first waypoint, in front of the dock
    engine::Handle<engine::GameObject> wall;       // shown while closed
    float sellSpeed = 8.0f;                        // passage speed at the start when fish were sold
    float accelSpeed = 12.0f;                      // acceleration of the second leg
    float moveSpeed = 36.0f;                       // top passage speed
    engine::Handle<WorldLabel> nextStageText;
    engine::Handle<engine::GameObject> ground;  // dock ground shown with the open zone of a normal stage
    engine::Handle<engine::Transform> crane;
    engine::Handle<engine::Transform> craneRope;
    engine::Handle<engine::Transform> startTarget;
    engine::Handle<engine::Transform> endTarget;  // set in the scene, not moved to
    float craneMoveSpeed = 10.0f;
    float craneRotateSpeed = 120.0f;

    void ActiveZone(bool active) override;  // the builder closes the zone once it is wired
    void OnEnter(SeaPlayer& player) override;
    void OnExit(SeaPlayer&) override {}
    void FixedUpdate() override;
    void OnDestroy() override;

    // Queries.
    bool Open() const { return open; }
    int Step() const { return step; }
    bool UseCrane() const { return useCrane; }
    float Speed() const { return speed; }
    int GetMoney() const { return getMoney; }
    engine::Vector3 Target() const { return target; }
    Effect* PortalEffect() const;
    Effect* ExitEffect() const;
    size_t SoldFishCount() const { return sellFishList.size(); }

private:
    void EnterGolden(SeaPlayer& player);
    void EnterNormal(SeaPlayer& player);
    int SellLoad(engine::Transform* heldBy);  // the sold load's value with the fish-value ratio
    void Drive(SeaPlayer& player, float velocity, float dt);
    bool Arrived(const SeaPlayer& player) const;
    void AtHeight(engine::Vector3& point, const SeaPlayer& player) const;
    void CraneStep(SeaPlayer& player, float dt);
    void OnGoldenAnswer(bool accept);
    void ReturnEffect(engine::Handle<Effect>& which);
    engine::Vector3 NextZonePosition() const;

    bool open = false;
    bool updating = false;
    int step = -1;
    engine::Vector3 target{0.0f};
    engine::Handle<Effect> effect;      // portal towards a golden stage
    engine::Handle<Effect> exitEffect;  // portal of a golden stage's exit
    float speed = 0.0f;
    bool useCrane = false;
    std::vector<engine::Handle<Fish>> sellFishList;
    int getMoney = 0;
};
