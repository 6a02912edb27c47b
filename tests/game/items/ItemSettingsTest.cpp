// The settings file of the power-up boxes: the shipped one, and each kind of bad value
// named with its file, record and member.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "game/items/ItemSettings.h"

namespace {
// Reads a file below the source tree's assets folder as one text. A file that cannot be opened
// gives an empty text, with no error raised here.
std::string Shipped(const std::string& relative) {
    std::ifstream in(std::string(REEL_SOURCE_DIR "/assets/") + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

TEST(ItemSettings, TheShippedBoxesGiveEveryTimedAbilityARecord) {
    ItemSettings settings;
    std::string error;
    ASSERT_TRUE(ItemSettings::FromJsonText(Shipped("Settings/items.json"), settings, error)) << error;
    for (ItemType type : {ItemType::CapacityInfinity, ItemType::FishingOverPower, ItemType::BoatSpeedUp,
                          ItemType::FishVauleUp}) {
        auto it = std::find_if(settings.itemRvDatas.begin(), settings.itemRvDatas.end(),
                               [type](const ItemRvData& d) { return d.ItemType == type; });
        // Stops the test before the iterator is read, since a missing record leaves it at the end
        // of the list.
        ASSERT_NE(it, settings.itemRvDatas.end()) << EnumName(type);
        EXPECT_GT(it->Time, 0);
    }
    EXPECT_GT(settings.boxRange, 0.0f);
}

// Each fragment is placed as the only record of a list, which is why the index in the first
// message is 0. Most fragments leave out other members as well, and the message must still name
// the bad one.
TEST(ItemSettings, ABadRecordIsRefusedNamingItsMember) {
    struct Case {
        const char* record;
        const char* named;
    } cases[] = {{R"({"ItemType": "Rocket"})", "itemRvDatas[0]: \"ItemType\""},
                 {R"({"ItemType": "Shark"})", "not a timed ability"},
                 {R"({"Time": 5})", "missing \"ItemType\""},
                 {R"({"ItemType": "BoatSpeedUp", "Time": 0})", "\"Time\""},
                 {R"({"ItemType": "BoatSpeedUp", "Time": 4294967297})", "\"Time\""},
                 {R"({"ItemType": "BoatSpeedUp", "PriceType": "Ads"})", "\"PriceType\""},
                 {R"({"ItemType": "BoatSpeedUp", "Price": -1})", "\"Price\""},
                 {R"({"ItemType": "BoatSpeedUp", "EnableStageProgressRatio": "half"})",
                  "\"EnableStageProgressRatio\""}};
    for (const Case& c : cases) {
        ItemSettings settings;
        std::string error;
        EXPECT_FALSE(ItemSettings::FromJsonText(std::string(R"({"itemRvDatas": [)") + c.record + "]}",
                                                settings, error))
            << c.record;
        EXPECT_NE(error.find("Settings/items.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
    ItemSettings settings;
    std::string error;
    // An object without the list is refused too, so a missing list is not taken as an empty one.
    // The second text is not complete JSON and must return false like any other bad input.
    EXPECT_FALSE(ItemSettings::FromJsonText("{}", settings, error));
    EXPECT_FALSE(ItemSettings::FromJsonText("[1, 2", settings, error));
}
