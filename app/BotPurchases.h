#pragma once
// What the autopilot could buy next and what each purchase is worth to it. Worth is the
// money per minute a purchase is expected to add; the rule is value for money: the best
// purchase adds the most money per minute for each coin of its price. An ad costs no coins,
// but the player's time: it is reckoned as half a minute of the boat's earnings.
//
// The reckoning is rough on purpose, a player's rule of thumb: a sea upgrade raises the
// boat's earnings by the share its stat grows, weighed by how much that stat limits a trip;
// a boat is worth the rod mounts and fish slots it adds once the equipped boat's are all in
// use; a rod only changes the look (a small treat); an aquarium fish level adds its coins
// per minute, as far as the tank's capacity lets them be collected between two visits; a
// bigger tank adds the coins a full one loses.

#include <optional>
#include <string>
#include <vector>

#include "game/core/Enums.h"

struct BotPurchase {
    enum class Kind { Upgrade, Boat, Rod, FishLevel, TankCapacity };
    Kind kind = Kind::Upgrade;
    UpgradeType upgrade = UpgradeType::RodCount;  // Upgrade; AquariumCapacity for TankCapacity
    int itemNo = -1;                              // Boat, Rod: the shop item number
    FishType fish = FishType::Fish_01;            // FishLevel
    int level = 0;                                // Upgrade, FishLevel, TankCapacity: the level bought
    PriceType priceType = PriceType::Money;       // Money, Gem or Ads
    int price = 0;
    float addedPerMinute = 0.0f;  // money per minute it is expected to add

    std::string Name() const;         // for the log: "RodPower Lv 5", "Ship 1", "Fish_03 Lv 2"
    std::string AdPlacement() const;  // the placement its ad is shown under
    // Added money per minute for each coin it costs (gems counted as coins of their own).
    float Value(float seaPerMinute) const;
};

// What the reckoning needs to know of the game so far.
struct BotEarnings {
    float seaPerMinute = 0.0f;      // the boat's earnings per minute (sales)
    float tankVisitMinutes = 1.5f;  // game minutes between two collections in the aquarium
};

namespace BotPurchases {
// Every purchase the game offers next, whatever the balance and whatever it is worth (0 when
// it adds nothing now, such as a bigger boat while the equipped one has room left).
std::vector<BotPurchase> Candidates(const BotEarnings& earnings);
// The balance of its currency covers the price (an ad is never "affordable": it is watched).
bool IsAffordable(const BotPurchase& purchase);
// Purchases the money would pay for now (the report's "a purchase is possible").
int AffordableCount();
// The money price of the best purchase on offer by the value-for-money rule (the report's
// "something worth saving for"), 0 when nothing is sold for money.
int BestMoneyPrice(float seaPerMinute);
}  // namespace BotPurchases
