#pragma once
// The crane sell zone: the crane swings over the boat, lifts the whole load at once on its
// rope, swings to its end position, pays, and lets the fish drop two per physics step into
// the container at `sellTarget`; four seconds later they sink away. It serves one customer
// at a time (the player's boat or a merchant ship) and queues the others in arrival order.
//
// step: -1 idle; player 0 swing to the boat, 1 lift, 2 swing to the drop, 3 release;
// merchant ship 100, 101, 102, 103 likewise without payment. The crane is busy from 0 on,
// except while swinging back empty in step 2.

#include <vector>

#include "game/dock/SellZoneCustomer.h"
#include "game/dock/Zone_Sell.h"

class Zone_Sell2 : public Zone_Sell {
public:
    static constexpr int ReleasePerStep = 2;
    static constexpr float CleanUpDelay = 4.0f;

    // Editor-set.
    engine::Handle<engine::Transform> crane;      // the moving head of the crane
    engine::Handle<engine::Transform> craneRope;  // what the lifted fish hang from (none: this zone)
    engine::Handle<engine::Transform> startTarget;
    engine::Handle<engine::Transform> endTarget;
    float craneMoveSpeed = 8.0f;      // units per second
    float craneRotateSpeed = 120.0f;  // degrees per second

    void OnEnter(SeaPlayer& player) override;
    void OnExit(SeaPlayer& player) override;
    void OnEnter(SellZoneCustomer& ship) override;
    void FixedUpdate() override;

    // Queries.
    int Step() const { return step; }
    bool IsBusy() const { return step >= 0 && !(step == 2 && sellFishList.empty()); }
    size_t WaitCount() const { return waitList.size(); }
    size_t DropFishCount() const { return dropFishList.size(); }
    size_t HangingFishCount() const { return sellFishList.size(); }

private:
    bool SwingTo(const engine::Vector3& position, const engine::Quaternion& heading, float dt);
    engine::Quaternion AimFrom(const engine::Vector3& from) const;
    engine::Transform* Rope() { return craneRope.Get() ? craneRope.Get() : &transform(); }
    void GenerateMoney() override;
    bool Release();  // true once the rope is empty
    void EndCrane();
    void CleanUp();
    FishHold* ShipLoad() const;

    int step = -1;
    bool updating = false;
    std::vector<engine::Handle<Fish>> dropFishList;
    engine::Handle<SellZoneCustomer> ship;  // the merchant ship being served
    std::vector<engine::Handle<engine::GameObject>> waitList;
};
