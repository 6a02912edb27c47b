#pragma once
// The built-in autopilot (--bot): it plays the whole game as a sensible player would, from a
// fresh save or any save. Every frame it asks its decisions in a fixed order, and the first
// one that acts takes the frame (see Decisions() in Autopilot.cpp):
//
//   1. an ad on screen: wait for its countdown, then close it
//   2. in the aquarium: tap the coins, buy what is worth buying there, take the automatic
//      collection when it answers yes to that ad, go back to sea
//   3. a popup: claim what the mission popup offers, rescue a castaway (an ad), search a shark
//      or a wreck and take an instant offer (ads, when the ad policy says yes), answer the
//      golden-stage offer (declined unless told to accept), close any other
//   4. the power-up panel: take a box a stage gives away; a paid one when its boost pays for
//      itself (BotBoxes), by ad, gems or money; leave it otherwise
//   5. the passage between stages: hands off
//   6. (no action) the stuck check: after 60 s of game time without a change it says why and
//      tries another plan
//   7. docked at a store: buy there what the money (or an ad) allows, then leave
//   8. the instant offer's button on the sea screen: tap it when the ad policy says yes
//   9. a shark or a wreck on the stage: tap its marker when the ad policy says yes
//  10. a finished mission or a day reward waits: open the mission popup; a star fish's gauge
//      offers the force-catch ad: answer it
//  11. now and then, or when the best purchase is there, visit the aquarium
//  12. sail the plan: the open next-stage zone; with a full load a merchant ship waiting nearer
//      than the dock (its service bought or free), else the sell zone; a castaway to rescue
//      when it may watch ads; after a sale, the store of the best purchase; else fish the
//      richest zone within reach, with a detour for a landed box worth taking nearby
//
// A new behaviour is one more decision: a member function and a row of Decisions().
//
// It plays through what a player has: it taps named UI elements (the names a script's tap
// uses) and screen points with its finger (BotFinger), which the UI sees as a touch, one tap
// at a time; a frame that lifts the finger is the tap's. It reads the game through the
// session (game/play) and the state dump's members.
//
// Purchases follow a value-for-money rule (BotPurchases): the purchase that adds the most
// money per minute for each coin of its price, saved for when the money is short. Rewarded
// ads are answered by the ad policy (--bot-ads never|always|sometimes, BotAdPolicy).

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/BotAdPolicy.h"
#include "app/BotBoxes.h"
#include "app/BotFinger.h"
#include "app/BotPurchases.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "game/core/Enums.h"

class Session;
class UIPopup;
class Item_MerchantShip;
class Stage;
class PlayerController;

class Autopilot {
public:
    enum class Plan { Fish, Sell, Upgrade, Shop, Next, Rescue, Merchant };
    static constexpr int MaxRescueTries = 3;
    static constexpr float RescueAdWait = 12.0f;  // seconds a rescue ad may take before it is given up
    static constexpr float StuckSeconds = 60.0f;
    static constexpr float StuckRadius =
        8.0f;  // world units from a spot the boat must get to count as moving
    // With fish on board and none caught for this long, the catch here is too slow: sell what
    // there is (the rods stay too weak for these fish, or they keep swimming out of range).
    static constexpr float CashInSeconds = 45.0f;
    static constexpr float AquariumVisitInterval = 90.0f;  // seconds of game time between visits
    static constexpr float AquariumVisitLength = 6.0f;     // the longest stay in the tank
    static constexpr float RefusedSeconds = 120.0f;  // a purchase that failed is not tried again so soon

    // ---- Settings.
    void SetAcceptGoldenStages(bool accept) { acceptGolden = accept; }
    void SetAdAnswer(BotAds answer, uint64_t seed) { ads.Set(answer, seed); }
    void SetWatchAds(bool watch) { ads.Set(watch ? BotAds::Always : BotAds::Never, 1); }

    // Called once per frame before the frame runs.
    void Step();

    // ---- Queries.
    Plan CurrentPlan() const { return plan; }
    int StuckCount() const { return stuckCount; }
    int UpgradesBought() const { return upgradesBought; }
    int ShopItemsBought() const { return shopItemsBought; }
    int RescueTries() const { return rescueTries; }
    int SearchesAsked() const { return searchesAsked; }
    int OffersAsked() const { return offersAsked; }
    int BoxesTaken() const { return boxesTaken; }
    const char* LastDecision() const { return lastDecision; }  // the decision that took the last frame
    // The purchase it would make now, if any (the best it can take; none while saving up).
    std::optional<BotPurchase> NextPurchase();

private:
    // What every decision sees of this frame.
    struct Frame {
        Session& game;
        PlayerController& player;
        const Stage* stage = nullptr;  // the stage at sea; null in the aquarium and between stages
        engine::Vector3 here{0.0f};    // the boat's position
    };
    using Decide = bool (Autopilot::*)(const Frame&);
    struct Decision {
        const char* name;
        Decide decide;
    };
    static const std::vector<Decision>& Decisions();

    // ---- The decisions, in their order.
    bool WatchAd(const Frame& frame);
    bool TendAquarium(const Frame& frame);
    bool AnswerPopups(const Frame& frame);
    bool WaitForPassage(const Frame& frame);
    bool WatchForStuck(const Frame& frame);
    bool WorkAtDock(const Frame& frame);
    bool TakeBoxes(const Frame& frame);
    bool TakeInstantOffer(const Frame& frame);
    bool SearchSeaFinds(const Frame& frame);
    bool ClaimRewards(const Frame& frame);
    bool ForceCatch(const Frame& frame);
    bool VisitAquarium(const Frame& frame);
    bool SailThePlan(const Frame& frame);

    // ---- Choosing a plan and its goal.
    struct Goal {
        bool found = false;
        engine::Vector3 position{0.0f};
        float arriveRadius = 0.0f;
        bool hold = false;  // stay here once arrived (a sale in progress)
    };
    Plan ChoosePlan(const Stage& stage, const PlayerController& player);
    Goal GoalFor(Plan chosen, const Stage& stage, const PlayerController& player,
                 const engine::Vector3& here);
    Goal RichestZone(const Stage& stage, const engine::Vector3& here);

    // ---- Spending.
    std::optional<BotPurchase> ChooseNextPurchase();
    BotEarnings Earnings() const;
    bool IsRefused(const BotPurchase& purchase) const;
    void Refuse(const BotPurchase& purchase);
    // Starts the purchase where it is sold (the store or popup is open); true if it was paid
    // or its ad started.
    bool Buy(const BotPurchase& purchase);
    bool ClaimInMissionPopup();
    // Taps the open popup's own close (or back) button; without one it is closed directly,
    // with a warning said once.
    void ClosePopup(UIPopup* open);
    // Taps `name` under the open popup once in its stay; false when it was tapped already or
    // there is none (a claim that did nothing is not tried again).
    bool TapOnceInPopup(UIPopup& open, const std::string& name);
    // A purchase tapped for: whether it went through is seen once the tap has landed.
    struct PurchaseTapped {
        BotPurchase purchase;
        int before = 0;  // its level (owned: 1) before the tap
    };
    static int LevelOf(const BotPurchase& purchase);
    static std::string OpenStore();  // the store on screen ("Upgrade", "Shop", ...); empty for none
    void WillBuy(const BotPurchase& purchase);  // its button is tapped
    void SeeWhetherBought();
    // Sea events.
    static bool MerchantBuys(const Item_MerchantShip& spot);
    Item_MerchantShip* MerchantToSell(const Stage& stage, const engine::Vector3& here) const;
    // The merchant spots of the stage that are active in the hierarchy, in hierarchy order.
    std::vector<Item_MerchantShip*> MerchantSpots(const Stage& stage) const;
    bool AnswerRescue();
    // The popups that pay for an ad (the searches, the instant offer): the claim is pressed once
    // when the ad policy says yes; true while its ad is awaited.
    bool AnswerAdOffer();
    bool WatchesAds() const { return ads.Answer() != BotAds::Never; }
    // Sea items (AutopilotItems.cpp): what a box is worth now and how it would be paid for; a
    // landed box near the boat that would be taken is worth the detour while fishing.
    BoxSituation SituationFor(ItemType type, const engine::Vector3& here);
    BoxAnswer AnswerFor(ItemType type, const BoxPrice& price, const engine::Vector3& here);
    std::optional<engine::Vector3> BoxNearby(const engine::Vector3& here);
    static bool IsRewardWaiting();

    // ---- The aquarium.
    bool BuyInAquarium(const BotPurchase& purchase);
    bool IsAquariumOpen() const;

    // ---- Steering.
    void Steer(const engine::Vector2& direction);
    void Release();

    BotFinger finger;
    std::optional<PurchaseTapped> purchaseTapped;
    // Settings.
    bool acceptGolden = false;
    BotAdPolicy ads;
    // Steering and plans.
    const char* lastDecision = "";
    bool holding = false;
    Plan plan = Plan::Fish;
    float popupSeenAt = -1.0f;             // game time a popup was first seen open
    std::map<std::string, int> popupTaps;  // element name -> taps at it while this popup is open
    float adOverAt = -1.0f;                // game time the countdown of the ad on screen was first seen over
    // Progress, for the stuck check.
    float lastChangeTime = 0.0f;
    engine::Vector3 lastPosition{0.0f};
    int lastFishCount = -1;
    int lastMoney = -1;
    int loadSeen = 0;               // the load of the last frame
    float lastCatchAt = 0.0f;       // game time the load last grew
    float lastLoadChangeAt = 0.0f;  // game time the load last grew or shrank
    int stuckCount = 0;
    std::vector<int> skippedZones;  // fish zones given up on after being stuck there
    bool avoidPlan = false;         // after being stuck on a dock plan: fish instead for a while
    float avoidUntil = 0.0f;
    // Spending.
    int upgradesBought = 0;
    int shopItemsBought = 0;
    bool purchaseDue = false;                   // a sale ended since the money was last spent
    std::map<std::string, float> refusedUntil;  // purchase name -> game time it may be tried again
    std::string savingFor;                      // the purchase it saves for (logged when it changes)
    int dockPurchases = 0;                      // purchases tried during this stay at a store
    int dockBought = 0;                         // of them, paid or with their ad started
    // NextPurchase, worked out once a frame (the frame number it was for; -1: again).
    int64_t nextPurchaseFrame = -1;
    std::optional<BotPurchase> nextPurchase;
    float forceCatchLookedAt = -1.0f;     // game time the star-fish gauges were last looked at
    int rescueTries = 0;                  // rescue ads asked for on this stage
    float rescueAskedAt = -1.0f;          // game time of the pending rescue ad
    int rescueStageNo = -1;               // the stage the tries count for
    float adOfferAskedAt = -1.0f;         // game time the claim of a search or instant offer was pressed
    std::map<int, float> searchTappedAt;  // shark or wreck instance id -> game time its marker was tapped
    int searchesAsked = 0;                // search ads asked for
    int offersAsked = 0;                  // instant-offer ads asked for
    int boxAnsweredId = 0;                // instance id of the box last answered in the panel
    float boxAnsweredAt = -1.0f;          // game time it was
    float boxesLookedAt = -1.0f;          // game time the landed boxes were last weighed
    std::optional<engine::Vector3> boxWorthDetour;  // the landed box then found worth the detour
    int boxesTaken = 0;                             // paid boxes taken (by ad, gems or money)
    bool hasSold = false;                           // a sale has ended in this run
    float merchantShunnedUntil = -1.0f;             // game time merchant ships may be sailed for again
    // Every merchant spot of the stage, active or not, in hierarchy order: found again when the
    // stage or any parent changes (MerchantSpots), not by a walk of the whole stage each frame.
    mutable engine::Handle<Stage> merchantSpotsStage;
    mutable uint64_t merchantSpotsRevision = 0;
    mutable std::vector<engine::Handle<Item_MerchantShip>> merchantSpots;
    float arrivedAt = -1.0f;                // game time the boat arrived at its store's pad (-1: not there)
    float missionsOpenedAt = -100.0f;       // game time the mission popup was last opened
    float missionButtonLookedAt = -100.0f;  // game time the sea screen's mission button was looked for
    // The aquarium.
    float lastVisit = -AquariumVisitInterval;  // game time the last aquarium visit began
    bool inAquarium = false;
    bool leaving = false;
    bool automaticAsked = false;                  // the automatic-collection offer was answered in this visit
    bool aquariumPopupDone = false;               // what the open popup of the tank was opened for is done
    std::map<int, int> coinTaps;                  // coin instance id -> taps at it in this visit
    PopupType tankPopupSeen = PopupType::None;    // the tank's popup being read
    int listScrolls = 0;                          // drags of the fish list for the purchase in hand
    std::optional<BotPurchase> aquariumPurchase;  // bought in the popup that is opening
    mutable float aquariumButtonLookedAt =
        -1.0f;  // game time the sea screen's aquarium button was looked for
    mutable bool aquariumButtonShown = false;
};
