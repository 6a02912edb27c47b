// The real binary, run headless on fresh save folders, the way a player's machine or CI runs it.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/save/AES256Cipher.h"
#include "game/save/LocalClock.h"
#include "game/save/SaveRecords.h"
#include "game/save/SaveSettings.h"
#include "game/save/StoredRecord.h"
#include "tests/support/E2eSupport.h"

namespace fs = std::filesystem;
using namespace e2e;

namespace {

// Upserts one text value into the `prefs` table of an existing store. It creates no table, so a
// run of the game must have made the store first. Without the table the prepare fails and leaves
// `stmt` null, the step then reports misuse instead of SQLITE_DONE, and the result is false.
bool WritePref(const fs::path& file, const std::string& key, const std::string& value) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and that handle still has to
        // be closed. Closing a null one does nothing.
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, value.c_str(), -1, SQLITE_TRANSIENT);
    // An INSERT returns no rows, so SQLITE_DONE on the first step means it went through. A locked
    // store or a broken constraint gives another code and makes the result false.
    const bool done = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return done;
}

// A saved record of the save folder, changed by `change` and stored again.
template <class Record, class Change>
bool ChangeRecord(const fs::path& prefs, const std::string& key, const std::string& cipherKey,
                  Change change) {
    // With no record under the key, `change` starts from a default-constructed one, so a test can
    // create a record the game has not written yet. A stored record that does not decode ends in
    // false and stays as it was, instead of being overwritten with defaults.
    Record record;
    if (auto stored = PrefValue(prefs, key)) {
        auto read = StoredRecord::Decode<Record>(*stored, cipherKey);
        if (!read.record) return false;
        record = *read.record;
    }
    change(record);
    auto text = StoredRecord::Encode(record, cipherKey);
    return text && WritePref(prefs, key, *text);
}

// Reads a stored record, lets `change` edit its JSON, and stores it back enciphered.
bool EditRecord(const fs::path& prefs, const std::string& key, const std::string& cipherKey,
                const std::function<void(nlohmann::ordered_json&)>& change) {
    // Unlike ChangeRecord, this needs the record to exist already and works on its JSON members by
    // name, without going through the record's struct.
    auto stored = PrefValue(prefs, key);
    if (!stored) return false;
    auto plain = AES256Cipher::AES_decrypt(*stored, cipherKey);
    if (!plain) return false;
    // The ordered JSON type keeps the members in their stored order, so an edit changes values and
    // leaves the layout of the text alone. Text that is not JSON throws here, which fails the
    // calling test.
    auto record = nlohmann::ordered_json::parse(*plain);
    change(record);
    auto enciphered = AES256Cipher::AES_encrypt(record.dump(), cipherKey);
    return enciphered && WritePref(prefs, key, *enciphered);
}

// One row of the `events` table as plain text. `parameters` stays unparsed, so tests look for
// fragments in it.
struct EventRowText {
    std::string kind, id, parameters;
};

// Returns the rows in rowid order. A file that cannot be opened or a missing table gives an empty
// list, which a caller sees as a count of 0. Opening read-only also keeps a missing file from
// being created by the check itself.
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
        // The column pointer is valid just until the next step, so the text is copied into a
        // string at once. An SQL NULL comes back as a null pointer and becomes an empty string.
        auto text = [stmt](int i) {
            const unsigned char* t = sqlite3_column_text(stmt, i);
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        while (sqlite3_step(stmt) == SQLITE_ROW) rows.push_back({text(0), text(1), text(2)});
    }
    // Runs on both paths: after a failed prepare `stmt` is null, and finalizing null does nothing.
    // The statement has to go before the database is closed.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

class GameRunTest : public RunFolderTest {
protected:
    GameRunTest() : RunFolderTest("reel_e2e_") {}
    // Adds the headless options for this test's folder and the shipped assets in front of `extra`.
    // Tests that need altered assets write out the whole command line themselves.
    std::string GameArgs(const std::string& extra) const { return HeadlessArgs(dir, ShippedAssets(), extra); }
};

}  // namespace

TEST_F(GameRunTest, StartsUpInOrderAndChecksTheGroupOnlyOnFirstInstall) {
    RunResult first = RunProgram("reelharbor", GameArgs("--seconds 3"), dir);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    std::vector<std::string> log = Lines(ReadFile(dir / "save" / "log.txt"));
    long start = IndexOf(log, "OnGameStart"), analytics = IndexOf(log, "Analytics Initialized"),
         initialize = IndexOf(log, "GameManager Initialize"), complete = IndexOf(log, "GameManager Complete");
    // IndexOf gives -1 for a line that is not there. Once `start` is known to be 0 or more, the
    // rising chain of comparisons below also proves that the other three lines exist.
    ASSERT_GE(start, 0);
    EXPECT_LT(start, analytics);
    EXPECT_LT(analytics, initialize);
    EXPECT_LT(initialize, complete);
    EXPECT_GE(IndexOf(log, "ABTest Check"), 0);

    RunResult second = RunProgram("reelharbor", GameArgs("--seconds 3"), dir);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // The second run appends to the same log, so its own lines begin where the first run's ended:
    // with 40 lines after the first run, the second starts at index 40. Searching the whole log
    // would find the first run's group check again.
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
    // The whole text is compared, so the order and exact spelling of the members count as part of
    // the stored form. If decryption fails, the "?" stands in and shows up in the failure message.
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
    // `rfind` with position 0 can match at the very start and nowhere else, so this is a prefix
    // test. It fixes the first four members and their order, and leaves later ones free to vary.
    EXPECT_EQ(json.rfind(R"({"ABTest":1,"Review":false,"StageNo":0,"Attempt":1,)", 0), 0u) << json;
    EXPECT_NE(json.find(R"("CharacterRescueNo":1,)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("GoldenStageNo":-1,)"), std::string::npos) << json;

    // A second program reads the same folder, which shows that the records can be read outside the
    // game's own process.
    RunResult inspect = RunProgram("save_viewer", "--save-dir '" + (dir / "save").string() + "'", dir);
    EXPECT_EQ(inspect.exitCode, 0) << inspect.err;
    EXPECT_NE(inspect.out.find("ItemData"), std::string::npos) << inspect.out;
    EXPECT_NE(inspect.out.find("boatList"), std::string::npos) << inspect.out;
}

TEST_F(GameRunTest, SendsTheFirstStageEventsOnceAndCountsAttempts) {
    ASSERT_EQ(RunProgram("reelharbor", GameArgs("--seconds 3"), dir).exitCode, 0);
    auto rows = Events(dir / "save" / "analytics.sqlite3");
    // `rows` is captured by reference, so the same counter works on the second run's rows once
    // `rows` is assigned again below. The default empty fragment is found in any text, so leaving
    // it out counts by kind and id alone.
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
    // The event store keeps the first run's rows, so these counts cover both runs. A stage start
    // that is still 1 means the second run added none.
    rows = Events(dir / "save" / "analytics.sqlite3");
    EXPECT_EQ(count("progression", "Level001", "Start"), 1);  // not started again
    EXPECT_EQ(count("publisher_event", "StageStart"), 1);
    // The attempt goes from 0 in the first run to 1 in the second. The comma after the number
    // keeps "1" from also matching 10 or 11.
    EXPECT_EQ(count("publisher_level_start", "1", "\"attempt\":1,"), 1);
}

TEST_F(GameRunTest, ScreenshotShowsTheSeaHeadless) {
    fs::path shot = dir / "out.png";
    RunResult run =
        RunProgram("reelharbor", GameArgs("--seconds 2 --screenshot '" + shot.string() + "'"), dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int w = 0, h = 0, channels = 0;
    // The last argument asks for three channels whatever the file holds, so pixel i starts at byte
    // i * 3. `channels` receives the file's own count and is not used for indexing.
    unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 1280);
    // Not a blank frame: the picture varies, and water blue dominates the lower half.
    double sum = 0, sumSquares = 0, blueBelow = 0;
    long n = static_cast<long>(w) * h;
    // Pixels run row by row from the top. With 720 x 1280 = 921600 pixels, index 460800 is the
    // start of row 640, so `i >= n / 2` is exactly the lower half.
    for (long i = 0; i < n; ++i) {
        double luminance = 0.3 * pixels[i * 3] + 0.59 * pixels[i * 3 + 1] + 0.11 * pixels[i * 3 + 2];
        sum += luminance;
        sumSquares += luminance * luminance;
        if (i >= n / 2 && pixels[i * 3 + 2] > pixels[i * 3] + 60) ++blueBelow;
    }
    double mean = sum / n;
    // The mean of the squares minus the square of the mean is the variance, and its root is the
    // spread of brightness. A frame of one flat colour gives about 0 and fails.
    EXPECT_GT(std::sqrt(sumSquares / n - mean * mean), 10.0);
    // The share is taken of the lower half alone: more than 0.6 of 460800, so at least 276481
    // pixels whose blue exceeds their red by more than 60.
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
    // The edit is made in a copy inside the test's folder, so the source tree's tables stay
    // untouched for other tests.
    fs::copy(REEL_SOURCE_DIR "/assets", assets, fs::copy_options::recursive);
    std::string fish = ReadFile(assets / "Table" / "Table_Fish.csv");
    size_t at = fish.find(",Fish_01,Fish_01,1,");
    ASSERT_NE(at, std::string::npos);
    // 19 is the length of the text being replaced. The new text puts a letter in front of the
    // number, so the row keeps its columns and a single cell stops being numeric.
    fish.replace(at, 19, ",Fish_01,Fish_01,x1,");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the game starts and reads the table.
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
// A plain text search: it finds the quoted object name, then the next quoted member name after it,
// and reads the number behind the colon. The wanted member must therefore be the first of that
// name after the object. A missing name gives NAN, and since comparisons such as less-than are
// false for NAN, the caller's expectation fails.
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
    // The limits stop well short of the zone's centre. They prove the heading and a good part of
    // the distance without depending on the exact stopping point.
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

namespace {
// The member `object` of the dump (null when absent).
nlohmann::json DumpMember(const std::string& dump, const std::string& object) {
    // With exceptions turned off, bad text parses to a discarded value, which is no object, so the
    // result is null just as for an absent member. Calling `get<int>()` on that null throws and
    // fails the test.
    nlohmann::json json = nlohmann::json::parse(dump, nullptr, false);
    return json.is_object() && json.contains(object) ? json[object] : nlohmann::json();
}
}  // namespace

TEST_F(GameRunTest, TimeTheGameWasClosedBecomesAquariumCoinsThatTheBotCollects) {
    // This first run creates the store and its `prefs` table, which the record edits below need.
    ASSERT_EQ(RunProgram("reelharbor", GameArgs("--seconds 3"), dir).exitCode, 0);
    fs::path prefs = dir / "save" / "prefs.sqlite3";
    SaveSettings keys;
    // Stage 2 (where the aquarium opens), with a 60-second fish kept just now...
    ASSERT_TRUE(
        ChangeRecord<UserData>(prefs, "GameData", keys.gameDataKey, [](UserData& r) { r.StageNo = 1; }));
    // If the game has not written an aquarium record yet, ChangeRecord supplies a default one.
    // Assigning the list replaces any fish already there, so exactly one fish earns coins.
    ASSERT_TRUE(
        ChangeRecord<AquariumUserData>(prefs, "AquariumData", keys.commonKey, [](AquariumUserData& r) {
            AquariumFishData fish;
            fish.fishNo = 3;  // Fish_04
            fish.SetDateTime(LocalClock::Now());
            r.aquariumFishDatas = {fish};
        }));
    // ...whose saved time then moves back by three minutes, as if the game had been closed.
    static constexpr int minutes = 3;  // used inside the record-changing lambda
    ASSERT_TRUE(
        ChangeRecord<AquariumUserData>(prefs, "AquariumData", keys.commonKey, [&](AquariumUserData& r) {
            // The stored date fields are turned into a time point, moved and split up again,
            // because taking 3 off the minute field alone would break across an hour or a day:
            // 10:01 has to become 09:58.
            for (AquariumFishData& fish : r.aquariumFishDatas) {
                auto at =
                    LocalClock::FromLocal(fish.year, fish.month, fish.day, fish.hour, fish.min, fish.sec);
                fish.SetDateTime(*at - std::chrono::minutes(minutes));
            }
        }));
    fs::path dump = dir / "dump.json";
    RunResult start =
        RunProgram("reelharbor", GameArgs("--seconds 2 --dump-state '" + dump.string() + "'"), dir);
    ASSERT_EQ(start.exitCode, 0) << start.err;
    std::string state = ReadFile(dump);
    nlohmann::json aquarium = DumpMember(state, "aquarium");
    ASSERT_TRUE(aquarium.is_object()) << state;
    // Three minutes at one coin per 60 seconds make 3 coins. The few seconds the runs themselves
    // take are far below the minute a fourth coin would need.
    EXPECT_EQ(aquarium["CurCoinCount"], minutes) << state;
    ASSERT_EQ(aquarium["coins"].size(), static_cast<size_t>(minutes)) << state;
    EXPECT_EQ(aquarium["fish"][0]["fishType"], "Fish_04");
    EXPECT_EQ(aquarium["fish"][0]["fishLv"], 0);
    // The coins' values are summed, not counted, and both this sum and the money are taken now
    // because the autopilot's run writes its dump over the same file.
    int coins = 0;
    for (const auto& coin : aquarium["coins"]) coins += coin.get<int>();
    const int money = DumpMember(state, "Money").get<int>();

    // The autopilot goes into the aquarium first and taps every coin; the run ends before it
    // can sell a load, so the coins and the day's reward it claims are the only money made.
    RunResult bot =
        RunProgram("reelharbor", GameArgs("--bot --seconds 8 --dump-state '" + dump.string() + "'"), dir);
    ASSERT_EQ(bot.exitCode, 0) << bot.err;
    const std::string log = ReadFile(dir / "save" / "log.txt");
    EXPECT_NE(log.find("Aquarium:Exit"), std::string::npos) << log;
    state = ReadFile(dump);
    EXPECT_EQ(DumpMember(state, "aquarium")["CurCoinCount"], 0) << state;
    // The earnings are split by source, so the coins can be checked apart from the mission
    // rewards. The total must then equal the starting money plus both, which rules out income from
    // anywhere else.
    const nlohmann::json earned = DumpMember(state, "economy")["earned"];
    EXPECT_EQ(earned["Aquarium"].get<int>(), coins) << state;
    const int rewards = earned["Missions"].get<int>();
    EXPECT_EQ(DumpMember(state, "Money").get<int>(), money + coins + rewards) << state;
    auto saved = PrefValue(prefs, "GameData");
    ASSERT_TRUE(saved);
    // The same sum is checked in the stored record, which shows that the collected coins reached
    // the save as well as the running game's state.
    auto game = StoredRecord::Decode<UserData>(*saved, keys.gameDataKey);
    ASSERT_TRUE(game.record);
    EXPECT_EQ(game.record->Money, money + coins + rewards);
}

TEST_F(GameRunTest, BadInputsStopTheRunWithTheirExitCodeAndAMessageNamingWhatIsWrong) {
    // `setUp` is a function, not a ready string, because it also writes files. It must run inside
    // the loop, after the save folder has been emptied, or its files would be deleted before the
    // game sees them.
    struct Case {
        std::string what;
        std::function<std::string()> setUp;  // returns the game's arguments
        int exitCode;
        std::string mentions;
    };
    const fs::path save = dir / "save";
    auto script = [this](const std::string& text) {
        std::ofstream(dir / "s.txt") << text;
        return "--script '" + (dir / "s.txt").string() + "'";
    };
    // Starts from a new copy of the assets each time, so one case's damage does not carry over to
    // the next. The first occurrence of `from` is replaced; if it is not found, the assets stay
    // intact and the case fails on its exit code.
    auto assetsWith = [this](const std::string& relative, const std::string& from, const std::string& to) {
        fs::path assets = dir / "assets";
        fs::remove_all(assets);
        fs::copy(REEL_SOURCE_DIR "/assets", assets, fs::copy_options::recursive);
        std::string text = ReadFile(assets / relative);
        size_t at = text.find(from);
        if (at != std::string::npos) text.replace(at, from.size(), to);
        std::ofstream(assets / relative, std::ios::binary) << text;
        return "--headless --seconds 5 --save-dir '" + (dir / "save").string() + "' --assets '" +
               assets.string() + "'";
    };
    // The expected codes group the causes: 2 for options and scripts that are refused, 3 for the
    // save store, 4 for asset data, and 5 for a tap that finds no element. In the fish count case
    // the digits land in front of the existing number, so 8 would become 1000008, and the expected
    // text matches as a prefix.
    const std::vector<Case> cases = {
        {"an empty save folder", [] { return std::string("--headless --save-dir ''"); }, 2, "--save-dir"},
        {"a script time of nan", [&] { return GameArgs(script("nan stick 0 1 1\n1 quit\n")); }, 2, "s.txt:1"},
        {"a nan direction", [&] { return GameArgs(script("0.5 quit\n1 stick nan 0 1\n")); }, 2, "s.txt:2"},
        {"an infinite duration", [&] { return GameArgs(script("1 key W inf\n")); }, 2, "s.txt:1"},
        {"a teleport far off", [&] { return GameArgs(script("1 teleport 1e30 0\n")); }, 2, "s.txt:1"},
        {"a teleport off the stage", [&] { return GameArgs(script("3 teleport 2000 0\n6 quit\n")); }, 2,
         "s.txt:1: teleport to (2000.000000, 0.000000), off the stage"},
        {"a tap on no element", [&] { return GameArgs(script("3 tap NoSuchButton\n6 quit\n")); }, 5,
         "s.txt:1"},
        {"a script that is a folder",
         [&] {
             fs::create_directories(dir / "folder");
             return GameArgs("--script '" + (dir / "folder").string() + "'");
         },
         2, "folder"},
        {"a store of another program",
         [&] {
             // Opening creates the file in the emptied folder. The table has the name the game
             // uses but other columns, so the file is a valid database that does not fit.
             sqlite3* db = nullptr;
             sqlite3_open((save / "prefs.sqlite3").c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, data BLOB)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
             return GameArgs("--seconds 3");
         },
         3, "prefs.sqlite3"},
        {"an empty fish table",
         [&] {
             // The table's entire text is passed as the part to replace, so nothing but the
             // one-word header line remains.
             return assetsWith("Table/Table_Fish.csv",
                               ReadFile(REEL_SOURCE_DIR "/assets/Table/Table_Fish.csv"), "No\n");
         },
         4, "Table/Table_Fish.csv"},
        {"a price below zero",
         [&] { return assetsWith("Table/Table_Fish.csv", ",10,0,2,30", ",-10,0,2,30"); }, 4,
         "column \"Price\""},
        {"a zone of 100000 fish",
         [&] { return assetsWith("Stages/Stage_01.json", "\"count\": ", "\"count\": 100000"); }, 4,
         "\"count\" 100000"},
        {"a fence far out", [&] { return assetsWith("Stages/Stage_01.json", "-46", "-100000"); }, 4,
         "Stage_01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is made anew before `setUp` runs, since one case puts a database into it and
        // a leftover store would change the outcome of the cases after it.
        fs::remove_all(save);
        fs::create_directories(save);
        RunResult run = RunProgram("reelharbor", c.setUp(), dir);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
    }
}

TEST_F(GameRunTest, ASecondGameOnTheSameSaveFolderExitsNamingTheFolder) {
    // The first game holds the folder for a while; the second must not run beside it.
    std::string first = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + std::string(REEL_BINARY_DIR) +
                        "/reelharbor' " + GameArgs("--seconds 100000") + " >/dev/null 2>&1 & echo $! > '" +
                        (dir / "pid").string() + "'";
    // The trailing `&` puts the game in the background, so the shell returns at once. A result of
    // 0 therefore says that the shell ran, not that the game started, which is why the log is
    // polled next.
    ASSERT_EQ(std::system(first.c_str()), 0);
    // Polls every 50 ms, at most 1200 times, so about 60 seconds. Without the wait the second game
    // could reach the folder first and the roles would be swapped.
    for (int i = 0; i < 1200 && ReadFile(dir / "save" / "log.txt").find("OnGameStart") == std::string::npos;
         ++i)
        usleep(50000);
    RunResult second = RunProgram("reelharbor", GameArgs("--seconds 3"), dir);
    const std::string pid = ReadFile(dir / "pid");
    std::system(
        ("kill -TERM " + pid + "; while kill -0 " + pid + " 2>/dev/null; do sleep 0.05; done").c_str());
    EXPECT_EQ(second.exitCode, 3) << second.err;
    EXPECT_NE(second.err.find("\"" + (dir / "save").string() + "\""), std::string::npos) << second.err;
    EXPECT_NE(second.err.find("in use by another running game"), std::string::npos) << second.err;
}

TEST_F(GameRunTest, TheBoatsLoadAtTheEndOfARunIsTheSavedLoad) {
    // The boat fishes in the first zone and the run ends while it is still catching, so the
    // last catches land inside the save interval.
    fs::path dump = dir / "dump.json", script = dir / "fish.txt";
    // The script has no quit, so `--seconds 7` ends the run while the boat is still in the zone.
    std::ofstream(script) << "1.0 teleport 0 6\n";
    RunResult run = RunProgram(
        "reelharbor",
        GameArgs("--script '" + script.string() + "' --seconds 7 --dump-state '" + dump.string() + "'"), dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const float onBoard = Member(ReadFile(dump), "load", "FishCount");
    // Rules out an empty boat, for which the comparison at the end would hold without proving
    // anything.
    ASSERT_GT(onBoard, 0.0f);
    SaveSettings keys;
    auto stage = PrefValue(dir / "save" / "prefs.sqlite3", "StageSaveData");
    ASSERT_TRUE(stage);
    std::string json = AES256Cipher::AES_decrypt(*stage, keys.commonKey).value_or("");
    // 16 is the length of the searched text `"loadFishData":[`, so `list` begins at the first
    // element.
    const std::string list = json.substr(json.find("\"loadFishData\":[") + 16);
    // Elements are counted by their commas: "0,0,2]" has two commas and so three fish. An empty
    // list starts with the closing bracket and needs its own case, because adding 1 to its zero
    // commas would report one fish.
    const long saved =
        list.rfind(']', 0) == 0 ? 0 : 1 + std::count(list.begin(), list.begin() + list.find(']'), ',');
    EXPECT_EQ(saved, static_cast<long>(onBoard)) << json;
}

TEST_F(GameRunTest, SigtermEndsTheRunLikeAQuitAndSaves) {
    // The shell writes the game's process id first, then waits for it and stores its exit code. A
    // process ended by the signal itself would leave 128 + 15 = 143 there, so a 0 shows that the
    // game handled the signal and finished normally.
    std::string start = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + std::string(REEL_BINARY_DIR) +
                        "/reelharbor' " + GameArgs("--bot --seconds 100000") +
                        " >/dev/null 2>&1 & echo $! > '" + (dir / "pid").string() +
                        "'; wait $!; echo $? > '" + (dir / "status").string() + "'";
    // `system` blocks until the game has ended, so it needs its own thread while this one watches
    // the log and sends the signal.
    std::thread game([&start] { std::system(start.c_str()); });
    for (int i = 0;
         i < 1200 && ReadFile(dir / "save" / "log.txt").find("GameManager Complete") == std::string::npos;
         ++i)
        usleep(50000);
    // The autopilot's first catch, mid-stage: after a fixed wait a fast run had cleared the
    // stage, which clears the stage's save, before the signal came.
    for (int i = 0;
         i < 1200 && ReadFile(dir / "save" / "log.txt").find("Tutorial:Step1:1") == std::string::npos; ++i)
        usleep(10000);
    std::system(("kill -TERM " + ReadFile(dir / "pid")).c_str());
    // The status file is complete once the shell has returned, so the join has to come before it
    // is read.
    game.join();
    EXPECT_EQ(ReadFile(dir / "status"), "0\n");
    EXPECT_NE(ReadFile(dir / "save" / "log.txt").find("Quit on signal 15"), std::string::npos);
    EXPECT_TRUE(PrefValue(dir / "save" / "prefs.sqlite3", "StageSaveData").has_value());
}

TEST_F(GameRunTest, AHeadlessScriptedRunDrawsOnlyTheFramesItCaptures) {
    // Cases: one script screenshot; the end-of-run screenshot only; both.
    struct Case {
        // `framesDrawn` is the number of pictures asked for: with a script shot at 1.5 seconds and
        // one at the end, the run draws 2 frames.
        bool scriptShot, endShot;
        int framesDrawn;
    };
    for (Case c : {Case{true, false, 1}, Case{false, true, 1}, Case{true, true, 2}}) {
        // A new folder gives each case its own log, so the count found below cannot come from an
        // earlier run.
        fs::remove_all(dir / "save");
        fs::create_directories(dir / "save");
        fs::path script = dir / "shots.txt";
        std::ofstream(script) << (c.scriptShot ? "1.5 screenshot " + (dir / "mid.png").string() + "\n" : "")
                              << "3.0 quit\n";
        // The 4 seconds are just an upper limit, since the script quits at 3.0. The end picture
        // must therefore also be taken when a script ends the run.
        std::string extra = "--seconds 4 --script '" + script.string() + "'";
        if (c.endShot) extra += " --screenshot '" + (dir / "end.png").string() + "'";
        RunResult run = RunProgram("reelharbor", GameArgs(extra), dir);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(fs::exists(dir / "mid.png"), c.scriptShot);
        EXPECT_EQ(fs::exists(dir / "end.png"), c.endShot);
        std::string log = ReadFile(dir / "save" / "log.txt");
        // The newline is part of the searched text, so an expected 1 does not match a log that
        // says 10 or 12.
        EXPECT_NE(log.find("frames drawn: " + std::to_string(c.framesDrawn) + "\n"), std::string::npos)
            << log;
        // The pictures lie outside the save folder and would survive into the next case, where the
        // check that a picture is absent would then fail.
        fs::remove(dir / "mid.png");
        fs::remove(dir / "end.png");
    }
}

TEST_F(GameRunTest, ASaveLastAdvancedYesterdayStartsOnTheNextDayAndAClaimStaysClaimed) {
    ASSERT_EQ(RunProgram("reelharbor", GameArgs("--seconds 2"), dir).exitCode, 0);
    const fs::path prefs = dir / "save" / "prefs.sqlite3";
    const SaveSettings keys;
    // A player on stage 3, on day 3 of the calendar, last advanced yesterday, with progress.
    const LocalDateTime yesterday = LocalClock::ToLocal(LocalClock::Now() - std::chrono::hours(24));
    // StageNo counts from 0, so 2 is stage 3. Both tutorial flags are set so that the save looks
    // like that of a player past those steps.
    ASSERT_TRUE(EditRecord(prefs, "GameData", keys.gameDataKey, [&](nlohmann::ordered_json& data) {
        data["StageNo"] = 2;
        data["Tutorial"] = true;
        data["TutorialAquarium"] = true;
        data["Day"] = 3;
        data["LastPlayYear"] = yesterday.year;
        data["LastPlayMonth"] = yesterday.month;
        data["LastPlayDay"] = yesterday.day;
    }));
    // Yesterday's missions carry counts, and the first is already claimed. The zero counts and
    // unclaimed rewards expected below can then only come from a reset on the new day.
    ASSERT_TRUE(WritePref(
        prefs, "DailyMissionData",
        *AES256Cipher::AES_encrypt(R"({"DailyMission":[7,2,1],"DailyMissionReward":[true,false,false]})",
                                   keys.commonKey)));

    // The day advances at the stage start; a later run claims day 4 from the popup.
    std::ofstream(dir / "claim.txt") << "3.0 popup Mission\n4.0 tap DayMission4\n5.0 quit\n";
    const fs::path first = dir / "first.json", second = dir / "second.json";
    RunResult run =
        RunProgram("reelharbor", GameArgs("--seconds 2.5 --dump-state '" + first.string() + "'"), dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto state = nlohmann::json::parse(ReadFile(first));
    // Day 3 becomes 4 because the saved date is not today's, and the mission popup opens with it.
    // No day has been claimed yet, so GetRewardDays is still empty.
    EXPECT_EQ(state["Day"], 4) << state.dump(2);
    EXPECT_EQ(state["popup"], "Mission");
    ASSERT_EQ(state["dailyMissions"].size(), 3u);
    for (const auto& mission : state["dailyMissions"]) {
        EXPECT_EQ(mission["claimed"], false);
        // Only the play-time timer may have counted since the start.
        if (mission["MissionType"] != "Mission_PlayTime") {
            EXPECT_EQ(mission["count"], 0) << mission.dump();
        }
    }
    EXPECT_EQ(state["GetRewardDays"], nlohmann::json::array());

    run = RunProgram("reelharbor", GameArgs("--script '" + (dir / "claim.txt").string() + "'"), dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The claim was made in the run before, and this is a new process. What it dumps was read back
    // from the save, so the claim is shown to outlast the game that made it.
    run = RunProgram("reelharbor", GameArgs("--seconds 2.5 --dump-state '" + second.string() + "'"), dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    state = nlohmann::json::parse(ReadFile(second));
    EXPECT_EQ(state["Day"], 4) << state.dump(2);  // the same date: no second advance
    EXPECT_EQ(state["popup"], "None");
    EXPECT_EQ(state["GetRewardDays"], nlohmann::json::array({4}));
    // At least, not exactly, because the claim need not be the sole income in these runs.
    EXPECT_GE(state["Money"], 520);  // day 4 pays 520
}
