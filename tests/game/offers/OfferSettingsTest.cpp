// The settings file of the instant offers: the shipped one, and each kind of bad value
// named with its file and member.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/offers/OfferSettings.h"

namespace {
// Reads from the source tree, not from a test's own asset folder. A file that cannot be opened
// gives empty text instead of an error here, so it shows up only when the caller parses it.
std::string Shipped(const std::string& relative) {
    std::ifstream in(std::string(REEL_SOURCE_DIR "/assets/") + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

TEST(OfferSettings, TheShippedOffersHaveWeightsAndAFishValueRange) {
    OfferSettings settings;
    std::string error;
    ASSERT_TRUE(OfferSettings::FromJsonText(Shipped("Settings/offers.json"), settings, error)) << error;
    int total = 0, fishValue = 0;
    for (const InstanceRVData& data : settings.instanceRVDatas) {
        total += data.Probability;
        if (data.InstanceRvType == InstanceRvType::FishValueUp) ++fishValue;
    }
    // With a total weight of 0 the weighted pick finds no record, and no offer would ever appear.
    EXPECT_GT(total, 0);
    EXPECT_GE(fishValue, 1);
    // x is the shortest wait and y the longest; equal values are allowed and give a fixed wait.
    EXPECT_LE(settings.instanceRVInterval.x, settings.instanceRVInterval.y);
}

TEST(OfferSettings, ABadValueIsRefusedNamingItsMember) {
    struct Case {
        const char* text;
        // The quotes are part of the searched text, so the message has to quote the member's name.
        const char* named;
    } cases[] = {
        {R"({"instanceRVInterval": [120, 60], "instanceRVDatas": []})", "\"instanceRVInterval\""},
        {R"({"instanceRVInterval": [0, 0], "instanceRVDatas": []})", "\"instanceRVInterval\""},
        {R"({"instanceRVInterval": 60, "instanceRVDatas": []})", "\"instanceRVInterval\""},
        {R"({"instanceRVMinimumStageNo": -2, "instanceRVDatas": []})", "\"instanceRVMinimumStageNo\""},
        {R"({"instanceRVDatas": [{"InstanceRvType": "Diamonds"}]})",
         "instanceRVDatas[0]: \"InstanceRvType\""},
        {R"({"instanceRVDatas": [{"InstanceRvType": "Gem", "Probability": -1}]})", "\"Probability\""},
        {R"({"instanceRVDatas": [{"InstanceRvType": "Gem", "RewardAmount": [9, 3]}]})", "\"RewardAmount\""},
        {R"({"instanceRVDatas": [{"InstanceRvType": "Gem", "RewardTime": 0}]})", "\"RewardTime\""},
    };
    for (const Case& c : cases) {
        // New for each case, so a message left by an earlier one cannot satisfy the checks.
        OfferSettings settings;
        std::string error;
        EXPECT_FALSE(OfferSettings::FromJsonText(c.text, settings, error)) << c.text;
        // Only the text is passed in, so the file name in the message comes from the parser
        // itself.
        EXPECT_NE(error.find("Settings/offers.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}
