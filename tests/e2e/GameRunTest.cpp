// The real binary, run headless on fresh save folders, the way a player's machine or CI runs it.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "game/save/AES256Cipher.h"
#include "game/save/SaveSettings.h"
#include "tests/e2e/E2eSupport.h"

namespace fs = std::filesystem;
using namespace e2e;

namespace {

struct EventRowText {
    std::string kind, id, parameters;
};

std::vector<EventRowText> Events(const fs::path& file) {
    std::vector<EventRowText> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT kind, id, parameters FROM events ORDER BY rowid", -1, &stmt,
                           nullptr) == SQLITE_OK) {
        auto text = [stmt](int i) {
            const unsigned char* t = sqlite3_column_text(stmt, i);
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        while (sqlite3_step(stmt) == SQLITE_ROW) rows.push_back({text(0), text(1), text(2)});
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

class GameRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("reel_e2e_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "save");
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string GameArgs(const std::string& extra) const {
        return "--headless --save-dir '" + (dir / "save").string() +
               "' --assets '" REEL_SOURCE_DIR "/assets' " + extra;
    }
    fs::path dir;
};

}  // namespace

TEST_F(GameRunTest, StartsUpInOrderAndChecksTheGroupOnlyOnFirstInstall) {
    RunResult first = RunProgram("reelharbor", GameArgs("--seconds 3"), dir);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    std::vector<std::string> log = Lines(ReadFile(dir / "save" / "log.txt"));
    long start = IndexOf(log, "OnGameStart"), analytics = IndexOf(log, "Analytics Initialized"),
         initialize = IndexOf(log, "GameManager Initialize"), complete = IndexOf(log, "GameManager Complete");
    ASSERT_GE(start, 0);
    EXPECT_LT(start, analytics);
    EXPECT_LT(analytics, initialize);
    EXPECT_LT(initialize, complete);
    EXPECT_GE(IndexOf(log, "ABTest Check"), 0);

    RunResult second = RunProgram("reelharbor", GameArgs("--seconds 3"), dir);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    std::vector<std::string> both = Lines(ReadFile(dir / "save" / "log.txt"));
    std::vector<std::string> secondRun(both.begin() + static_cast<long>(log.size()), both.end());
    EXPECT_GE(IndexOf(secondRun, "GameManager Complete"), 0);
    EXPECT_EQ(IndexOf(secondRun, "ABTest Check"), -1);
}

TEST_F(GameRunTest, FirstStartWritesTheThreeRecordsInTheirStoredForm) {
    ASSERT_EQ(RunProgram("reelharbor", GameArgs("--seconds 3"), dir).exitCode, 0);
    fs::path prefs = dir / "save" / "prefs.sqlite3";
    SaveSettings keys;
    auto item = PrefValue(prefs, "ItemData");
    ASSERT_TRUE(item);
    EXPECT_EQ(AES256Cipher::AES_decrypt(*item, keys.itemKey).value_or("?"),
              R"({"boatList":[0],"rodList":[0],"characterList":[0],"unlockChacterList":[]})");
    auto upgrade = PrefValue(prefs, "UpgradeData");
    ASSERT_TRUE(upgrade);
    EXPECT_EQ(AES256Cipher::AES_decrypt(*upgrade, keys.commonKey).value_or("?"),
              R"({"rodCountLv":0,"rodPowerLv":0,"rodRangeLv":0,"boatSpeedLv":0,"boatCapacityLv":0,)"
              R"("aquariumCapacityLv":0,"aquariumAutoMaticLv":0})");
    auto game = PrefValue(prefs, "GameData");
    ASSERT_TRUE(game);
    std::string json = AES256Cipher::AES_decrypt(*game, keys.gameDataKey).value_or("");
    EXPECT_EQ(json.rfind(R"({"ABTest":1,"Review":false,"StageNo":0,"Attempt":1,)", 0), 0u) << json;
    EXPECT_NE(json.find(R"("CharacterRescueNo":1,)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("GoldenStageNo":-1,)"), std::string::npos) << json;

    RunResult inspect = RunProgram("save_viewer", "--save-dir '" + (dir / "save").string() + "'", dir);
    EXPECT_EQ(inspect.exitCode, 0) << inspect.err;
    EXPECT_NE(inspect.out.find("ItemData"), std::string::npos) << inspect.out;
    EXPECT_NE(inspect.out.find("boatList"), std::string::npos) << inspect.out;
}

TEST_F(GameRunTest, SendsTheFirstStageEventsOnceAndCountsAttempts) {
    ASSERT_EQ(RunProgram("reelharbor", GameArgs("--seconds 3"), dir).exitCode, 0);
    auto rows = Events(dir / "save" / "analytics.sqlite3");
    auto count = [&rows](const std::string& kind, const std::string& id, const std::string& fragment = "") {
        int n = 0;
        for (const auto& r : rows)
            if (r.kind == kind && r.id == id && r.parameters.find(fragment) != std::string::npos) ++n;
        return n;
    };
    EXPECT_EQ(count("publisher_game_start", "GameStart"), 1);
    EXPECT_EQ(count("progression", "Level001", "Start"), 1);
    EXPECT_EQ(count("publisher_event", "StageStart", "\"StageNo\":\"1\""), 1);
    EXPECT_EQ(count("publisher_level_start", "1", "\"attempt\":0,\"levelCollection\":\"Normal\""), 1);

    ASSERT_EQ(RunProgram("reelharbor", GameArgs("--seconds 3"), dir).exitCode, 0);
    rows = Events(dir / "save" / "analytics.sqlite3");
    EXPECT_EQ(count("progression", "Level001", "Start"), 1);  // not started again
    EXPECT_EQ(count("publisher_event", "StageStart"), 1);
    EXPECT_EQ(count("publisher_level_start", "1", "\"attempt\":1,"), 1);
}

TEST_F(GameRunTest, ScreenshotShowsTheSeaHeadless) {
    fs::path shot = dir / "out.png";
    RunResult run =
        RunProgram("reelharbor", GameArgs("--seconds 2 --screenshot '" + shot.string() + "'"), dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 1280);
    // Not a blank frame: the picture varies, and water blue dominates the lower half.
    double sum = 0, sumSquares = 0, blueBelow = 0;
    long n = static_cast<long>(w) * h;
    for (long i = 0; i < n; ++i) {
        double luminance = 0.3 * pixels[i * 3] + 0.59 * pixels[i * 3 + 1] + 0.11 * pixels[i * 3 + 2];
        sum += luminance;
        sumSquares += luminance * luminance;
        if (i >= n / 2 && pixels[i * 3 + 2] > pixels[i * 3] + 60) ++blueBelow;
    }
    double mean = sum / n;
    EXPECT_GT(std::sqrt(sumSquares / n - mean * mean), 10.0);
    EXPECT_GT(blueBelow / (n / 2.0), 0.6);
    stbi_image_free(pixels);
}

TEST_F(GameRunTest, BadCommandLineNamesTheOption) {
    RunResult run = RunProgram("reelharbor", "--bogus", dir);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("--bogus"), std::string::npos) << run.err;
}

TEST_F(GameRunTest, ABrokenTableStopsTheHeadlessRunNamingFileRowAndColumn) {
    fs::path assets = dir / "assets";
    fs::copy(REEL_SOURCE_DIR "/assets", assets, fs::copy_options::recursive);
    std::string fish = ReadFile(assets / "Table" / "Table_Fish.csv");
    size_t at = fish.find(",Fish_01,Fish_01,1,");
    ASSERT_NE(at, std::string::npos);
    fish.replace(at, 19, ",Fish_01,Fish_01,x1,");
    std::ofstream(assets / "Table" / "Table_Fish.csv", std::ios::binary) << fish;
    RunResult run = RunProgram("reelharbor",
                               "--headless --seconds 5 --save-dir '" + (dir / "save").string() +
                                   "' --assets '" + assets.string() + "'",
                               dir);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("Table/Table_Fish.csv"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("row 1"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("\"Power\""), std::string::npos) << run.err;
}

namespace {
float Member(const std::string& json, const std::string& object, const std::string& member) {
    size_t at = json.find("\"" + object + "\"");
    if (at == std::string::npos) return NAN;
    at = json.find("\"" + member + "\"", at);
    if (at == std::string::npos) return NAN;
    return std::stof(json.substr(json.find(':', at) + 1));
}
}  // namespace

TEST_F(GameRunTest, HoldingTheStickSailsToAFishZoneAndCatchesOnTheWay) {
    // Zone 1 of the first stage lies up and to the left of the start, at (-14, 22).
    std::ofstream(dir / "steer.txt") << "3.0 stick -0.54 0.84 4\n9.0 quit\n";
    fs::path dump = dir / "dump.json";
    RunResult run = RunProgram(
        "reelharbor",
        GameArgs("--script '" + (dir / "steer.txt").string() + "' --dump-state '" + dump.string() + "'"),
        dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string state = ReadFile(dump);
    float x = Member(state, "player", "x"), z = Member(state, "player", "z");
    EXPECT_LT(x, -6.0f) << state;
    EXPECT_GT(z, 12.0f) << state;
    EXPECT_GT(Member(state, "load", "FishCount"), 0.0f) << state;
}

TEST_F(GameRunTest, TheBoatNeverCrossesTheBuoyFenceWhenSteeredStraightAtIt) {
    // The first stage's fence runs along x = 46 on the right; full speed at it for a long time.
    std::ofstream(dir / "wall.txt") << "3.0 stick 1 0 30\n34.0 quit\n";
    fs::path dump = dir / "dump.json";
    RunResult run = RunProgram(
        "reelharbor",
        GameArgs("--script '" + (dir / "wall.txt").string() + "' --dump-state '" + dump.string() + "'"), dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string state = ReadFile(dump);
    float x = Member(state, "player", "x");
    EXPECT_GT(x, 30.0f) << state;  // it did sail all the way there
    EXPECT_LT(x, 46.0f) << state;  // and stopped at the buoys
}
