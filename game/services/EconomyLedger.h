#pragma once
// Where this session's money came from and where it went. Every place that pays the player
// or takes a price notes it here with its source or sink; the totals feed the economy
// report (--economy-csv) and the state dump. In memory only: a report follows one run.
//
// Money that changes without a note (the developer panel's gift, a refund) shows up in the
// report as the difference between the balance and the noted totals, never silently.

#include <array>
#include <string_view>

#include "game/core/Enums.h"
#include "game/core/ServiceSingleton.h"

// clang-format off
// Where earned money comes from; the names are the report's column names.
#define REEL_MONEY_SOURCES(X) \
    X(Dock, 0) X(MerchantShip, 1) X(Aquarium, 2) X(Missions, 3) X(Ads, 4) X(StageReward, 5) X(Other, 6)
REEL_INDEX_ENUM(MoneySource, REEL_MONEY_SOURCES)

// What spent money buys.
#define REEL_MONEY_SINKS(X) X(Upgrades, 0) X(Shop, 1) X(AquariumFish, 2) X(AquariumTank, 3) X(Other, 4)
REEL_INDEX_ENUM(MoneySink, REEL_MONEY_SINKS)

// The offers the sea makes a player, tallied on their own: how often one was met, how often it
// was taken, and what it paid (its money is also in the sources above).
#define REEL_SEA_EVENTS(X) \
    X(Castaway, 0) X(Shark, 1) X(WreckedShip, 2) X(InstantOffer, 3) X(PowerUpBox, 4) X(MerchantShip, 5) \
    X(GoldenStage, 6)
REEL_INDEX_ENUM(SeaEvent, REEL_SEA_EVENTS)
// clang-format on

class EconomyLedger : public ServiceSingleton<EconomyLedger> {
public:
    static constexpr std::string_view TypeName = "EconomyLedger";

    // The notes of the callers; amounts of 0 or less are not money moved and are ignored.
    static void Earned(MoneySource source, int amount);
    static void Spent(MoneySink sink, int amount);

    // A sea event was put before the player (a box dropped, an offer shown, a spot placed) and
    // taken (claimed, rescued, accepted); what a taken one paid, in money or gems.
    struct SeaEventTally {
        long long met = 0;
        long long taken = 0;
        long long money = 0;
        long long gems = 0;
    };
    static void Met(SeaEvent event);
    static void Taken(SeaEvent event);
    static void Paid(SeaEvent event, PriceType type, int amount);

    long long EarnedBy(MoneySource source) const { return earned[static_cast<size_t>(ToInt(source))]; }
    const SeaEventTally& Tally(SeaEvent event) const { return seaEvents[static_cast<size_t>(ToInt(event))]; }
    long long SpentOn(MoneySink sink) const { return spent[static_cast<size_t>(ToInt(sink))]; }
    long long TotalEarned() const;
    long long TotalSpent() const;

private:
    void Add(MoneySource source, int amount);
    void Add(MoneySink sink, int amount);

    std::array<long long, MoneySourceCount> earned{};
    std::array<long long, MoneySinkCount> spent{};
    std::array<SeaEventTally, SeaEventCount> seaEvents{};
};
