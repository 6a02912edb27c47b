// The merchant ship in the real binary, headless from a fresh save folder: the autopilot
// sells its loads to a free ship at sea, the ship sails to the dock where the crane unloads
// it, and the money and the daily mission count are in the save; and the ship as a player
// sees it, waiting at its spot beside the boat.

#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "game/save/AES256Cipher.h"
#include "game/save/SaveSettings.h"
#include "tests/support/E2eSupport.h"

using namespace e2e;
using json = nlohmann::json;

namespace {

// One crane stage: the fish far out by a free merchant-ship spot, the dock far behind.
const char* kMerchantStage = R"({"kind":"Normal","rewardTwoStar":{"type":"Money","amount":0},
 "rewardThreeStar":{"type":"Money","amount":0},
 "dockZones":{"sell":{"kind":"Crane","x":-10,"z":3}},
 "zones":[{"fishType":"Fish_01","count":60,"x":-30,"z":44,"range":6}],
 "bouyLines":[{"name":"Fence","close":true,"corners":[[-50,-34],[-50,70],[40,70],[40,-34]],"spacing":6}],
 "seaItems":[{"kind":"MerchantShip","x":-30,"z":20,"heading":180,"price":{"type":"Free","amount":0},
              "route":[[-24,4],[-12,-6],[-10,-10]]}]})";

class MerchantRunTest : public RunFolderTest {
protected:
    MerchantRunTest() : RunFolderTest("reel_merchant_") {}
    void SetUp() override {
        RunFolderTest::SetUp();
        CopyAssets();
        std::ofstream(dir / "assets" / "Stages" / "T_Merchant.json") << kMerchantStage;
        std::ofstream(dir / "assets" / "Stages" / "StageList.json")
            << R"({"stages":["T_Merchant","Stage_02"]})";
        // Every day's first mission is the merchant ship's, so its count is kept.
        std::ofstream(dir / "assets" / "Table" / "Table_DailyMission.csv")
            << "MissionType,Goal,RewardType,Reward\n"
               "Mission_MerchantShip,5,Gem,1\nMission_CatchFish,500,Money,100\nMission_ViewRV,5,Gem,1\n";
    }
    std::string Args(const std::string& extra) const {
        return HeadlessArgs(dir, OwnAssets(), "--seed 7 " + extra);
    }
};

}  // namespace

TEST_F(MerchantRunTest, TheAutopilotSellsItsLoadsToTheShipWhichTheCraneUnloadsAndTheSaveKeepsTheMoney) {
    RunResult run = RunProgram("reelharbor", Args("--bot --seconds 100 " + DumpArg()), dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> log = Lines(ReadFile(dir / "save" / "log.txt"));
    const long took = IndexOf(log, "Autopilot takes the free MerchantShip");
    const long departed = IndexOf(log, "MerchantShip Departure");
    const long unloaded = IndexOf(log, "MerchantShip End");
    ASSERT_GE(took, 0);
    EXPECT_LT(took, departed) << "the ship leaves after buying";
    EXPECT_LT(departed, unloaded) << "and is unloaded at the dock's crane";

    json state = Dump();
    ASSERT_TRUE(state["items"]["merchant"].is_array()) << state.dump();
    ASSERT_EQ(state["items"]["merchant"].size(), 1u);
    const json& spot = state["items"]["merchant"][0];
    EXPECT_TRUE(spot["state"] == "ActiveEnter" || spot["state"] == "ActiveExit") << spot.dump();
    EXPECT_GT(state["Money"].get<int>(), 0) << "the ship paid";
    EXPECT_EQ(state["Money"], SavedRecord("GameData", SaveSettings().gameDataKey)["Money"]);
    EXPECT_EQ(SavedRecord("DailyMissionData", SaveSettings().commonKey)["DailyMission"][0], 1)
        << "one purchase of the service, saved";
}

TEST_F(MerchantRunTest, TheShipWaitsAtItsSpotAsAPlayerSeesIt) {
    const fs::path shot = dir / "merchant.png";
    RunResult run =
        RunProgram("reelharbor",
                   Args(Script("1.0 teleport -24 4\n3.0 screenshot " + shot.string() + "\n3.1 quit\n")), dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    // The freighter's red hull stands out against the blue sea.
    int red = 0;
    for (int i = 0; i < w * h; ++i) {
        const unsigned char* p = pixels + static_cast<size_t>(i) * 3;
        red += p[0] > 150 && p[1] < 80 && p[2] < 80;
    }
    stbi_image_free(pixels);
    EXPECT_GT(red, w * h / 300) << "the red hull covers a good part of the picture";
}
