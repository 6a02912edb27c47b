#pragma once
// The merchant ship itself, created by its spot: it waits at the spot while it buys the
// player's load into its own hold, then sails its route to the dock, brakes after the last
// route point, and hands itself to the stage's sell zone, whose crane unloads it (without
// paying: the player was paid at sea) and calls End, which shrinks the ship away.
//
// State: Wait (moored, buying) -> Move (along the route) -> Arrive (braking) -> Sell (at
// the dock, its own stepping off).

#include <vector>

#include "game/dock/SellZoneCustomer.h"
#include "game/sea/SeaParts.h"

class TweenScale;

class Item_MerchantShip_Control : public SellZoneCustomer {
public:
    enum class State { Wait = 0, Move = 1, Arrive = 2, Sell = 3 };
    static constexpr float RoutePointReach = 4.0f;  // closer than this counts as reached

    // Template-set.
    float moveSpeed = 7.0f;                          // top speed, units per second
    float accelSpeed = 2.5f;                         // acceleration and braking per second
    float rotateSpeed = 0.05f;                       // turning blend per fixed step, 0..1
    engine::Handle<engine::Transform> infinitySell;  // where fish go once the hold is full
    engine::Handle<FishHold> fishLoad;               // the hold
    engine::Handle<TweenScale> tween;                // grows the ship in; reversed, shrinks it away

    // The hold takes as many fish as it has slots; the ship waits.
    void Initialize();
    // Sails along `routes` (element 0 is where it starts; it steers for 1 onwards).
    void Departure(const std::vector<engine::Handle<engine::Transform>>& routes);
    void FixedUpdate() override;

    // The crane's side.
    FishHold* CustomerLoad() const override { return fishLoad.Get(); }
    void End() override;

    // Queries.
    State ShipState() const { return state; }
    FishHold* FishingLoad() const { return fishLoad.Get(); }
    engine::Transform* InfinitySell() const { return infinitySell.Get(); }
    float Speed() const { return speed; }
    int NextRoute() const { return nextRoute; }

private:
    void HandToSellZone();

    State state = State::Wait;
    float speed = 0.0f;
    std::vector<engine::Handle<engine::Transform>> routes;
    int nextRoute = 0;
};
