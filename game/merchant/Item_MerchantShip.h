#pragma once
// A merchant-ship spot at sea. A ship waits there; when the player's boat comes alongside,
// the HUD's offer panel offers the ship's service (for its price, for an ad, or free). Once
// bought (ActiveMerchantShip) the service stays bought for the life of the stage: each ship
// at this spot buys the boat's whole load at sea whenever the boat is alongside. The fish
// fly onto the ship, the player is paid their value with the fish-value ratio whenever all
// fish handed over so far have landed (so possibly in parts), new fish types join the
// aquarium, and 1.5 s after the last part the ship sails its route to the dock, where the
// crane unloads it. A new ship waits at the spot 5 s after the old one has left.
//
// Spot states: InactiveExit <-> InactiveEnter until bought, then ActiveExit <-> ActiveEnter.

#include <string>
#include <vector>

#include "engine/scene/Routine.h"
#include "game/items/Item.h"

class Fish;
class Item_MerchantShip_Control;

class Item_MerchantShip : public Item {
public:
    enum class State { InactiveExit = 0, InactiveEnter = 1, ActiveExit = 2, ActiveEnter = 3 };
    static constexpr float SellInterval = 0.03f;

    // Scene-set.
    ::PriceType priceType = ::PriceType::Free;
    int priceCount = 20;
    std::string merchantShip = "Prefabs/Item/MerchantShip";  // the ship's template
    float waitTime = 1.5f;                                   // last payment -> departure
    float regenerateTime = 5.0f;                             // departure -> the next ship
    std::vector<engine::Handle<engine::Transform>> routes;   // 0: the start; then to the dock

    // Lifecycle: the first ship is created when the spot starts.
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    // A boat that stays alongside sells what it catches there, and to a ship that moors
    // while it waits.
    void Update() override;

    // The offer panel's claim, after the payment: the service is bought.
    void ActiveMerchantShip();
    // What the offer panel asks: only the free claim for a free service, else ad and price.
    OfferTerms GetOfferTerms() const override;
    void OnClaim() override { ActiveMerchantShip(); }
    void OnDestroy() override;

    // Queries.
    ::PriceType PriceType() const { return priceType; }
    int Price() const { return priceCount; }
    State SpotState() const { return state; }
    Item_MerchantShip_Control* Ship() const;
    int FlyFishCount() const { return flyFishCount; }
    int GetMoney() const { return getMoney; }
    bool IsDeparturePending() const;

private:
    void GenerateShip();
    void SellFish();
    void HandOver(Fish& fish, const std::function<void(engine::Transform*)>& start);
    void Arrive(Fish& fish);
    void GenerateMoney();
    void WaitDeparture();
    // The offer panel of the HUD offers this spot's service, or takes the offer back.
    void Offer(bool enter);

    State state = State::InactiveExit;
    engine::Handle<Item_MerchantShip_Control> merchantship;
    int flyFishCount = 0;
    int getMoney = 0;
    engine::RoutineHandle departureRoutine;
    engine::RoutineHandle regenerateRoutine;
};
