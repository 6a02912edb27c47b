// The dock's stores in the real binary, headless from fresh save folders: purchases kept
// across a restart, the boat's load gauge hidden under an open store, the three panels and a
// re-fitted boat as a player sees them, and the autopilot spending its money over half an hour.

#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/save/AES256Cipher.h"
#include "game/save/SaveSettings.h"
#include "tests/support/E2eSupport.h"

using namespace e2e;
using json = nlohmann::json;

namespace {

// The first stage's tutorial: a load caught, sold at the crane, then the upgrade store.
const char* kTutorial =
    "1.0 teleport 0 6\n"
    "20.0 teleport -10 -21\n"
    "27.0 teleport -4.5 -21\n";

// Fixture for the dock's stores: before each test it makes an asset copy whose boat, rod and rod
// upgrade prices are cut to 5, so a scripted run can buy within seconds of its first sale. Tests
// start the game through Args, then compare the state it dumped with its log, its save records or
// its screenshots.
class StoresRunTest : public RunFolderTest {
protected:
    StoresRunTest() : RunFolderTest("reel_stores_") {}
    // The base set-up and CopyAssets come first because the edits below read and rewrite files
    // under dir/assets. A failed ASSERT in here keeps the test body from running, so no test plays
    // with the full prices by mistake.
    void SetUp() override {
        RunFolderTest::SetUp();
        // Boats and rods at prices the tutorial's first sale can pay.
        CopyAssets();
        // Rows are found by their exact text, so a changed name or price in the shipped table
        // stops the set-up instead of leaving an item dear.
        std::string shop = ReadFile(dir / "assets" / "Table" / "Table_ShopItem.csv");
        for (const char* item :
             {"Skiff,Boat_01,Boat_02,Money,2000", "Fiberglass Rod,Rod_02,Rod_02,Money,1500"}) {
            const std::string row(item);
            const size_t at = shop.find(row);
            ASSERT_NE(at, std::string::npos) << row;
            // Everything up to the last comma is kept and the price after it replaced:
            // "Skiff,Boat_01,Boat_02,Money,2000" becomes "Skiff,Boat_01,Boat_02,Money,5".
            shop.replace(at, row.size(), row.substr(0, row.rfind(',')) + ",5");
        }
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a game run can read it.
        std::ofstream(dir / "assets" / "Table" / "Table_ShopItem.csv", std::ios::binary) << shop;
        // Rod upgrades at 5 a level, so the store shows what the first sales can buy.
        for (const char* table : {"Table_Upgrade_RodCount.csv", "Table_Upgrade_RodPower.csv"}) {
            const fs::path path = dir / "assets" / "Table" / table;
            std::stringstream rows(ReadFile(path));
            std::string line, cheap;
            // Rows 0 and 1 pass through untouched; prices are replaced from row 2 on.
            for (int row = 0; std::getline(rows, line); ++row) {
                // The price is the last column but one, between the last two commas: "3,120,4"
                // turns into "3,5,4". A line without commas, such as a blank one, gives npos for
                // both and stays as it is.
                const size_t priceEnd = line.rfind(','), priceStart = line.rfind(',', priceEnd - 1);
                if (row > 1 && priceStart != std::string::npos)
                    line = line.substr(0, priceStart + 1) + "5" + line.substr(priceEnd);
                cheap += line + "\n";
            }
            std::ofstream(path, std::ios::binary) << cheap;
        }
    }
    // With cheapShop false the run uses the shipped tables, for tests that need the real prices.
    // The seed is the same in each run.
    std::string Args(const std::string& extra, bool cheapShop = true) const {
        return HeadlessArgs(dir, cheapShop ? OwnAssets() : ShippedAssets(), "--seed 7 " + extra);
    }
    // The cipher key is picked by pointer to member from default-constructed settings, so a record
    // opens only if the caller pairs its name with the right member, such as GameData with
    // gameDataKey.
    json Saved(const char* key, std::string SaveSettings::*cipherKey) const {
        return SavedRecord(key, SaveSettings().*cipherKey);
    }
};

// The bounds rise from red to blue, so a slightly bluish white such as 230, 240, 250 passes along
// with pure white.
bool PanelWhite(int r, int g, int b) {
    return r > 225 && g > 235 && b > 240;
}
// Blue is bounded on both sides: 40, 200, 100 passes, while a cyan with blue 200 or a yellowish
// green with blue 20 does not.
bool Leaf(int r, int g, int b) {  // the money faces' green
    return r < 60 && g > 170 && b > 70 && b < 140;
}

}  // namespace

TEST_F(StoresRunTest, AnUpgradeAndABoatBoughtAtTheDockAreThereAfterARestart) {
    // The quit comes a tenth of a second after the skiff is tapped, which leaves little time for a
    // save that is put off.
    const std::string script = std::string(kTutorial) +
                               "30.0 tap UpgradeItem1Button\n"  // rod power, in the tutorial's store
                               "31.0 tap CloseButton\n"
                               "34.0 tap CloseButton\n"  // the day's missions, opened as the tutorial ends
                               "36.0 teleport 1 -21\n"
                               "41.0 tap ShopItem1Button\n"  // the skiff
                               "41.1 quit\n";
    RunResult run = RunProgram("reelharbor", Args(Script(script) + " " + DumpArg()), dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    json before = Dump();
    ASSERT_EQ(before["stores"]["upgrades"]["RodPower"], 1) << before.dump();
    ASSERT_EQ(before["stores"]["BoatNo"], 1) << before.dump();
    // The balance after both purchases, the reference for the save record and for the restarted
    // game.
    const int money = before["Money"].get<int>();
    std::string log = ReadFile(dir / "save" / "log.txt");
    EXPECT_NE(log.find("Ship:Skiff:Money"), std::string::npos);

    // Stored the moment they were bought.
    json user = Saved("GameData", &SaveSettings::gameDataKey);
    EXPECT_EQ(user["Money"], money);
    EXPECT_EQ(user["BoatNo"], 1);
    EXPECT_EQ(Saved("UpgradeData", &SaveSettings::commonKey)["rodPowerLv"], 1);
    // The comparison is exact: boat 1 joins boat 0 in the list, and a lost or doubled entry fails.
    EXPECT_EQ(Saved("ItemData", &SaveSettings::itemKey)["boatList"], json::array({0, 1}));

    // No script this time and the same save folder, so the purchases in the second dump can only
    // come from what the first run stored.
    RunResult again = RunProgram("reelharbor", Args("--seconds 3 " + DumpArg()), dir);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    json after = Dump();
    EXPECT_EQ(after["Money"], money);
    EXPECT_EQ(after["stores"]["upgrades"]["RodPower"], 1);
    EXPECT_EQ(after["stores"]["BoatNo"], 1);
    EXPECT_EQ(after["stores"]["CurBoatType"], 1) << "the skiff is the boat on the water";
}

TEST_F(StoresRunTest, TheLoadGaugeOverTheBoatHidesWhileAStoreIsOpenAndReturnsWhenItCloses) {
    struct Case {
        const char* moment;
        const char* script;  // after the tutorial's teleports
        bool gaugeShown;
    };
    // The first CloseButton tap shuts the upgrade store and the second the missions; only then can
    // the third case sail on to the shop.
    for (const Case& c : {
             Case{"the tutorial's upgrade store open", "30.5 quit\n", false},
             Case{"the store and the day's missions closed",
                  "31.0 tap CloseButton\n34.0 tap CloseButton\n35.0 quit\n", true},
             Case{"the shop open",
                  "31.0 tap CloseButton\n34.0 tap CloseButton\n36.0 teleport 1 -21\n41.0 quit\n", false},
         }) {
        SCOPED_TRACE(c.moment);
        // Each case needs an empty save folder: the script's times count on the tutorial being
        // played from its start.
        fs::remove_all(dir / "save");
        fs::create_directories(dir / "save");
        RunResult run =
            RunProgram("reelharbor", Args(Script(std::string(kTutorial) + c.script) + " " + DumpArg()), dir);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        json state = Dump();
        // Tells a dump without a HUD apart from a gauge in the wrong state.
        ASSERT_TRUE(state["hud"].is_object()) << state.dump();
        EXPECT_EQ(state["hud"]["loadGaugeShown"], c.gaugeShown) << state["hud"].dump();
    }
}

TEST_F(StoresRunTest, TheThreeStoresAndARefittedBoatAsAPlayerSeesThem) {
    const fs::path look = fs::current_path();
    const fs::path upgrade = look / "store_look_upgrade.png", shop = look / "store_look_shop.png",
                   costume = look / "store_look_costume.png", boat = look / "store_look_boat.png";
    // ShopItem1Button is tapped twice but buys different things: the skiff first, then, after
    // RodTab, the rod. ShopItem4 without "Button" taps the item itself, which only previews it.
    const std::string script = std::string(kTutorial) + "30.0 tap UpgradeItem1Button\n" + "31.0 screenshot " +
                               upgrade.string() + "\n" +
                               "31.5 tap CloseButton\n"
                               "34.0 tap CloseButton\n"  // the day's missions, opened as the tutorial ends
                               "36.0 teleport 1 -21\n"
                               "41.0 tap ShopItem1Button\n"  // the skiff, bought and equipped
                               "42.0 tap RodTab\n"
                               "42.5 tap ShopItem1Button\n"  // the fibreglass rod
                               "43.0 tap ShopItem4\n"        // a preview of the surf rod
                               "43.5 screenshot " +
                               shop.string() + "\n" +
                               "44.0 tap CloseButton\n"
                               "49.0 teleport 6.5 -21\n"
                               "55.0 screenshot " +
                               costume.string() + "\n" +
                               "55.5 tap CloseButton\n"
                               "60.0 teleport 0 6\n"
                               "64.0 screenshot " +
                               boat.string() + "\n" + "64.1 quit\n";
    RunResult run = RunProgram("reelharbor", Args(Script(script) + " " + DumpArg()), dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    json state = Dump();
    EXPECT_EQ(state["stores"]["CurBoatType"], 1) << state.dump();
    EXPECT_EQ(state["stores"]["RodNo"], 1) << "the surf rod was only previewed";

    // Both limits scale with the width. In a picture 720 x 1280, more than 74880 of the 374400
    // pixels below y 760 must be panel white, a fifth.
    for (const fs::path& panel : {upgrade, shop, costume}) {
        SCOPED_TRACE(panel.filename().string());
        Picture p;
        ASSERT_TRUE(p.Load(panel));
        // The sheet covers the lower half; the docked boat stays in view above it.
        EXPECT_GT(p.Count(0, 760, p.w, p.h, PanelWhite), p.w * (p.h - 760) / 5);
        // The band from y 200 to 500 must stay under a quarter white, 54000 of 216000 pixels at
        // width 720, or the sheet has spread over the view.
        EXPECT_LT(p.Count(0, 200, p.w, 500, PanelWhite), p.w * 300 / 4);
    }
    Picture u;
    ASSERT_TRUE(u.Load(upgrade));
    EXPECT_GT(u.Count(0, 760, u.w, u.h, Leaf), 3000) << "green price buttons and gauges";
    Picture b;
    ASSERT_TRUE(b.Load(boat));
    // The upper bound on green keeps out cyan, such as 50, 220, 230.
    auto skiffBlue = [](int r, int g, int bl) { return r < 110 && g > 120 && g < 190 && bl > 200; };
    // The searched box is 320 x 500 pixels, so 800 is half a percent of it.
    EXPECT_GT(b.Count(200, 500, 520, 1000, skiffBlue), 800) << "the blue skiff sails in the middle";
}

// Runs without a script and at the shipped prices, so the bot has to earn what it spends. Three
// sources must agree on at least six purchases: the dumped levels, the bot's own log lines and the
// analytics lines.
TEST_F(StoresRunTest, TheAutopilotRaisesUpgradesAndSpendsItsMoneyInHalfAnHour) {
    RunResult run = RunProgram("reelharbor", Args("--bot --seconds 1800 " + DumpArg(), false), dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    json state = Dump();
    int levels = 0;
    // Levels are summed over all upgrades, so any mix reaching six will do, such as 3 + 2 + 1.
    for (const auto& [name, level] : state["stores"]["upgrades"].items()) levels += level.get<int>();
    EXPECT_GE(levels, 6) << state.dump();
    std::string log = ReadFile(dir / "save" / "log.txt");
    int bought = 0;
    for (size_t at = log.find("Autopilot bought "); at != std::string::npos;
         at = log.find("Autopilot bought ", at + 1))
        ++bought;
    EXPECT_GE(bought, 6);
    // Paid with money, not with ads.
    int paid = 0;
    // A line counts when it starts with the upgrade prefix and also holds ":Normal:"; upgrades
    // logged with another kind of payment are left out.
    for (const std::string& line : Lines(log))
        if (line.rfind("[Analytics] design Upgrade:", 0) == 0 && line.find(":Normal:") != std::string::npos)
            ++paid;
    EXPECT_GE(paid, 6);
    EXPECT_EQ(Saved("UpgradeData", &SaveSettings::commonKey)["boatCapacityLv"],
              state["stores"]["upgrades"]["BoatCapacity"]);
}
