// What the autopilot reckons a power-up box's boost is worth, and how it answers its offer.

#include <gtest/gtest.h>

#include "app/BotBoxes.h"

namespace {

// Fixes the boost at 60 seconds and the earnings at 1000 a minute, so an expected worth reads as a
// share of 1000: 500 is half of what the boost touches, 200 a fifth.
BoxSituation At(ItemType type, int roomLeft, int fishLeft, float tripSeconds, float catchSeconds) {
    BoxSituation s;
    s.type = type;
    s.boostSeconds = 60.0f;
    s.seaPerMinute = 1000.0f;  // a minute of boost touches 1000 of earnings
    s.roomLeft = roomLeft;
    s.fishLeft = fishLeft;
    s.tripSeconds = tripSeconds;
    s.catchSeconds = catchSeconds;
    return s;
}

}  // namespace

TEST(BotBoxes, ABoostIsWorthSomethingOnlyWhereItHelpsTheTripAtHand) {
    // The cases sit on both sides of each limit. Room for exactly the 10 fish left makes a bigger
    // hold worth nothing. Speed is worth 400 on a 60-second trip and 200 on a 30-second one, but a
    // 10-second trip gives 0 and not the 67 that the same proportion would.
    struct Case {
        const char* what;
        BoxSituation situation;
        float worth;
    } cases[] = {
        {"a hold that fills while fish are left", At(ItemType::CapacityInfinity, 2, 10, 30, 1), 500.0f},
        {"a hold with room for every fish left", At(ItemType::CapacityInfinity, 10, 10, 30, 1), 0.0f},
        {"top speed on a long trip", At(ItemType::BoatSpeedUp, 2, 10, 60, 1), 400.0f},
        {"top speed on half the boost's time", At(ItemType::BoatSpeedUp, 2, 10, 30, 1), 200.0f},
        {"top speed by the dock", At(ItemType::BoatSpeedUp, 2, 10, 10, 1), 0.0f},
        {"strong rods on slow fish", At(ItemType::FishingOverPower, 2, 10, 30, 2), 570.0f},
        {"strong rods on quick fish", At(ItemType::FishingOverPower, 2, 10, 30, 0.5f), 0.0f},
        {"strong rods with no fish left", At(ItemType::FishingOverPower, 2, 0, 30, 2), 0.0f},
        {"fish value with fish to sell", At(ItemType::FishVauleUp, 2, 10, 30, 1), 200.0f},
        {"fish value with none", At(ItemType::FishVauleUp, 2, 0, 30, 1), 0.0f},
    };
    // The tolerance of half a coin lets the table hold round figures.
    for (const Case& c : cases) EXPECT_NEAR(BotBoxes::Worth(c.situation), c.worth, 0.5f) << c.what;
}

TEST(BotBoxes, APaidBoxIsTakenOnlyWhenItsBoostPaysForItsPrice) {
    const BoxPrice gems{false, PriceType::Gem, 10};  // worth 10 x 40 = 400 in money
    // A price is met when the worth equals it: 800 buys and 799 does not, just as 400 and 399 do
    // for the ten gems.
    const BoxPrice money{false, PriceType::Money, 800};
    struct Case {
        const char* what;
        float worth;
        BoxPrice price;
        bool adAccepted;
        int money, gems;
        BoxAnswer answer;
    } cases[] = {
        {"a free box, even if of no use", 0.0f, {true, PriceType::Gem, 10}, false, 0, 0, BoxAnswer::Free},
        {"a useless box is left", 0.0f, gems, true, 99999, 999, BoxAnswer::Leave},
        {"an ad when the policy says yes", 600.0f, gems, true, 0, 0, BoxAnswer::Ad},
        {"an ad not worth its half minute", 400.0f, gems, true, 0, 0, BoxAnswer::Leave},
        {"gems that the boost pays back", 400.0f, gems, false, 0, 10, BoxAnswer::Price},
        {"gems worth more than the boost", 399.0f, gems, false, 0, 10, BoxAnswer::Leave},
        {"too few gems", 1000.0f, gems, false, 99999, 9, BoxAnswer::Leave},
        {"money that the boost pays back", 800.0f, money, false, 800, 0, BoxAnswer::Price},
        {"money worth more than the boost", 799.0f, money, false, 800, 0, BoxAnswer::Leave},
        {"too little money", 5000.0f, money, false, 799, 0, BoxAnswer::Leave},
    };
    // The 1000 is the earnings per minute, which sets what an ad costs: half a minute is 500, so a
    // worth of 600 accepts the ad and 400 does not. The purse must cover the price too, so 9 gems
    // or 799 coins leave the box however much it is worth.
    for (const Case& c : cases)
        EXPECT_EQ(BotBoxes::Answer(c.worth, 1000.0f, c.price, c.adAccepted, c.money, c.gems), c.answer)
            << c.what;
}
