#pragma once
// The built-in autopilot (--bot): it plays the loop. It fishes at the nearest zone that
// still has fish, sells at the dock's sell zone when the load is full (waiting there until
// the load is gone), docks at the upgrade zone to buy what it can afford (during the
// tutorial it must), and sails into the next-stage zone once it is open. After each sale
// it buys the cheapest upgrade it can afford; when the money covers the next boat or rod
// it docks at the shop and buys that. Golden-stage
// offers are declined unless it is told to accept them; the review prompt is dismissed.
//
// It never stays stuck: when nothing changes (no catch, no sale, no movement) for 60 s of
// game time it logs why and switches to another plan. Now and then, while fishing, it visits
// the aquarium: it taps the coins waiting there, levels up a kept fish it can afford, and goes
// back to sea. Power-up boxes that a stage gives away are fetched and taken.
//
// Sea events: told it may watch rewarded ads, it sails to a castaway and rescues it (giving up
// after a few failed ads). With a full load it sells to a merchant ship waiting nearer than the
// dock's sell zone, if its service is bought already or free.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/Enums.h"

class Item_MerchantShip;
class Stage;
class PlayerController;

class Autopilot {
public:
    enum class Plan { Fish, Sell, Upgrade, Shop, Next, Rescue, Merchant };
    static constexpr int MaxRescueTries = 3;
    static constexpr float RescueAdWait = 12.0f;  // seconds a rescue ad may take before it is given up
    static constexpr float StuckSeconds = 60.0f;
    static constexpr float AquariumVisitInterval = 90.0f;  // seconds of game time between visits
    static constexpr float AquariumVisitLength = 6.0f;     // the longest stay in the tank

    void SetAcceptGoldenStages(bool accept) { acceptGolden = accept; }
    void SetWatchAds(bool watch) { watchAds = watch; }

    // Called once per frame before the frame runs.
    void Step();

    Plan CurrentPlan() const { return plan; }
    int StuckCount() const { return stuckCount; }
    int UpgradesBought() const { return upgradesBought; }
    int ShopItemsBought() const { return shopItemsBought; }
    int RescueTries() const { return rescueTries; }

private:
    struct Goal {
        bool found = false;
        engine::Vector3 position{0.0f};
        float arriveRadius = 0.0f;
        bool hold = false;  // stay here once arrived (a sale in progress)
    };
    Plan ChoosePlan(const Stage& stage, const PlayerController& player) const;
    Goal GoalFor(Plan chosen, const Stage& stage, const PlayerController& player,
                 const engine::Vector3& here);
    bool AnswerPopups();
    // Sea events.
    static Item_MerchantShip* MerchantToSell(const Stage& stage, const engine::Vector3& here);
    bool AnswerRescue();
    // Spending.
    struct ShopPurchase {
        ShopItemType page;
        int no;
        int price;
    };
    static std::optional<UpgradeType> CheapestAffordableUpgrade();
    static std::optional<ShopPurchase> NextShopPurchase();
    void BuyAtUpgradeStore();
    void BuyAtShop();
    bool WorkAtDock(PlayerController& player);
    void WatchForStuck(const Stage& stage, const PlayerController& player, const engine::Vector3& here);
    void Steer(const engine::Vector2& direction);
    void Release();
    // At sea: true when it chose to go into the aquarium this frame.
    bool VisitAquarium();
    // In the aquarium: one tap at a coin or the way out.
    void TendAquarium();
    // Buys the next level of the first kept fish whose price it can pay; true if it did.
    static bool LevelUpAFish();
    // Sea items (AutopilotItems.cpp): takes a power-up offered for free; true if it did. A
    // landed free box near the boat is worth the detour while fishing.
    static bool TakeFreeBox();
    static std::optional<engine::Vector3> FreeBoxNearby(const engine::Vector3& here);

    bool acceptGolden = false;
    bool holding = false;
    Plan plan = Plan::Fish;
    float popupSeenAt = -1.0f;  // game time a popup was first seen open
    // Progress, for the stuck check.
    float lastChangeTime = 0.0f;
    engine::Vector3 lastPosition{0.0f};
    int lastFishCount = -1;
    int lastMoney = -1;
    int stuckCount = 0;
    std::vector<int> skippedZones;  // fish zones given up on after being stuck there
    bool avoidPlan = false;         // after being stuck on a dock plan: fish instead for a while
    float avoidUntil = 0.0f;
    int upgradesBought = 0;
    float lastVisit = -AquariumVisitInterval;  // game time the last aquarium visit began
    bool inAquarium = false;
    bool leaving = false;
    int shopItemsBought = 0;
    bool upgradeDue = false;  // a sale ended since the last visit to the upgrade store
    bool watchAds = false;
    int rescueTries = 0;          // rescue ads asked for on this stage
    float rescueAskedAt = -1.0f;  // game time of the pending rescue ad
    int rescueStageNo = -1;       // the stage the tries count for
};
