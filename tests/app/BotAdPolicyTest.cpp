/*
 * Checks how the autopilot answers offers of rewarded ads. A policy is given a mode and a seed,
 * then asked with a placement name and the current time in seconds. Two modes give a fixed answer;
 * the third tosses for it and keeps the result for a while for that placement. Time is passed in
 * by the caller, so minutes of play are tested without waiting.
 */
#include <gtest/gtest.h>

#include "app/BotAdPolicy.h"

// Five placements are asked in turn every 30 s, so each comes back after 150 s, well past the time
// an answer is held.
TEST(BotAdPolicy, NeverAndAlwaysAnswerEveryOfferTheSameWay) {
    BotAdPolicy never, always;
    never.Set(BotAds::Never, 3);
    always.Set(BotAds::Always, 3);
    for (int i = 0; i < 50; ++i) {
        const std::string placement = "RV_Upgrade_" + std::to_string(i % 5);
        EXPECT_FALSE(never.Accepts(placement, static_cast<float>(i) * 30.0f));
        EXPECT_TRUE(always.Accepts(placement, static_cast<float>(i) * 30.0f));
    }
}

TEST(BotAdPolicy, SometimesHoldsItsAnswerToAPlacementForAMinuteThenAsksAgain) {
    BotAdPolicy policy;
    policy.Set(BotAds::Sometimes, 11);
    // Asked every frame for a minute: one answer.
    const bool first = policy.Accepts("RV_AquariumCapacity", 0.0f);
    // The hold ends exactly at `AnswerHoldSeconds`: every earlier moment must repeat the first
    // answer, and the next loop asks from that moment on.
    for (float t = 0.0f; t < BotAdPolicy::AnswerHoldSeconds; t += 1.0f / 60.0f)
        ASSERT_EQ(policy.Accepts("RV_AquariumCapacity", t), first) << t;
    // Later tosses give both answers over time.
    int yes = 0, no = 0;
    // Forty questions, each one full hold after the last, so each gets a new toss. More than 5 of
    // either answer is a loose bound, and the fixed seed makes the count repeatable.
    for (int minute = 1; minute <= 40; ++minute)
        (policy.Accepts("RV_AquariumCapacity", minute * BotAdPolicy::AnswerHoldSeconds) ? yes : no) += 1;
    EXPECT_GT(yes, 5);
    EXPECT_GT(no, 5);
}

TEST(BotAdPolicy, SometimesAnswersTheSameOnTheSameSeed) {
    auto answers = [](uint64_t seed) {
        BotAdPolicy policy;
        policy.Set(BotAds::Sometimes, seed);
        std::string out;
        // Each placement has its own toss, so 32 names asked at the same moment give a string of
        // 32 letters to compare.
        for (int i = 0; i < 32; ++i) out += policy.Accepts("RV_" + std::to_string(i), 0.0f) ? 'y' : 'n';
        return out;
    };
    EXPECT_EQ(answers(5), answers(5));
    EXPECT_NE(answers(5), answers(6));
}

TEST(BotAdPolicy, ReadsTheCommandLineWords) {
    EXPECT_EQ(ParseBotAds("never"), BotAds::Never);
    EXPECT_EQ(ParseBotAds("always"), BotAds::Always);
    EXPECT_EQ(ParseBotAds("sometimes"), BotAds::Sometimes);
    // The words are matched with their case, and an unknown one gives no value instead of a
    // default mode.
    EXPECT_FALSE(ParseBotAds("Always").has_value());
    EXPECT_FALSE(ParseBotAds("").has_value());
}
