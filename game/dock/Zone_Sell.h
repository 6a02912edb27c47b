#pragma once
// The plain sell zone: while the boat is inside, its fish fly one by one from the deck
// onto a pile at `sellTarget` (three every 0.03 s, the last caught first); when the last
// flying fish has landed the pile drops through the floor and the whole sale is paid at
// once, with the fish-value ratio, flying into the currency bar. Leaving mid-sale stops
// the hand-out; the fish already in the air still land and are paid.
//
// The fish handed out stay in the boat's saved load until the sale is paid, so a game
// that ends mid-sale keeps them (FishingLoad::MarkSold).

#include <vector>

#include "game/dock/Zone.h"

class Fish;
class FishHold;
class SellZoneCustomer;

class Zone_Sell : public Zone {
public:
    static constexpr float SellInterval = 0.03f;

    // Editor-set.
    engine::Handle<engine::Transform> sellTarget;  // where sold fish go; the money flies from here

    void OnEnter(SeaPlayer& player) override;
    void OnExit(SeaPlayer& player) override;
    // A merchant ship at the dock: only the crane serves ships.
    virtual void OnEnter(SellZoneCustomer& ship) { (void)ship; }

    // Queries (tests, the state dump).
    int FlyFishCount() const;
    int GetMoney() const { return getMoney; }
    size_t SellFishCount() const { return sellFishList.size(); }
    int Payments() const { return payments; }

protected:
    // Saves the stage and the boat, then pays `getMoney` x the fish-value ratio. The fish of
    // `paidFishTypes` leave the saved load; without it, every fish given up so far.
    void Pay(const std::vector<int>* paidFishTypes = nullptr);
    static FishHold* PlayerLoad();
    static void RefreshLoadGauge();

    // Handed out and not landed yet, over every visit: a boat that leaves and comes back
    // while fish still fly must not start the count afresh.
    std::vector<engine::Handle<Fish>> flyingFish;
    std::vector<int> landedFishTypes;  // landed and not paid yet; their money is in getMoney
    int getMoney = 0;
    std::vector<engine::Handle<Fish>> sellFishList;
    int payments = 0;  // payments of more than nothing made by this zone

private:
    virtual void GenerateMoney();
    void Arrive(Fish& fish);
};
