#pragma once
// Whether a power-up box is worth taking, and how to pay for it. A box's boost is worth the
// money it is expected to add while it runs, reckoned from the boat's earnings as a player
// would guess it:
//   - an unlimited hold pays when the hold would fill while the zones still have fish: the
//     trip back to sell between loads is saved;
//   - top speed pays on a long trip, as the share of the boost's time spent sailing;
//   - overpowered rods pay when a catch takes long, as the share of that time saved;
//   - a fish-value boost pays on the fish sold while it runs.
// The price is then weighed against that worth (value for money): money pays when the boost
// is worth at least its price, gems when it is worth at least the gems' money value; an ad,
// when the ad policy says yes, when it is worth more than the half minute the ad takes.

#include "game/core/Enums.h"

struct BoxSituation {
    ItemType type = ItemType::CapacityInfinity;
    float boostSeconds = 60.0f;  // how long the boost runs
    float seaPerMinute = 0.0f;   // the boat's earnings per minute
    int roomLeft = 0;            // fish the hold still takes
    int fishLeft = 0;            // fish left in the zones within reach
    float tripSeconds = 0.0f;    // sailing time to the goal and back to the dock
    float catchSeconds = 0.0f;   // time one catch takes with the rods as they are
};

struct BoxPrice {
    bool free = false;
    PriceType priceType = PriceType::Gem;
    int price = 0;
};

enum class BoxAnswer { Leave, Free, Ad, Price };

namespace BotBoxes {
// A gem's worth in money: the instant offers weigh them so (a money offer of about 225 against
// a gem offer of about 5.5).
constexpr float GemWorth = 40.0f;
constexpr float AdMinutes = 0.5f;  // an ad costs half a minute of the boat's earnings

// The money the boost is expected to add while it runs; 0 when it is of no use now.
float Worth(const BoxSituation& situation);
// How to take the box: `adAccepted` is the ad policy's answer to its ad.
BoxAnswer Answer(float worth, float seaPerMinute, const BoxPrice& price, bool adAccepted, int money,
                 int gems);
}  // namespace BotBoxes
