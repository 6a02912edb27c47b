// What happens to saves when the store fails or a saved value is out of its bounds: the
// game either writes a change or stops and says why, and nothing saved is overwritten.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/FolderLock.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Engine.h"
#include "game/flow/GameManager.h"
#include "game/save/AES256Cipher.h"
#include "game/save/LocalClock.h"
#include "game/save/RecordJson.h"
#include "game/save/UserDataManager.h"
#include "game/sea/Boat.h"
#include "game/sea/FishZone.h"
#include "game/sea/FishingLoad.h"
#include "game/sea/PlayerController.h"
#include "game/sea/Stage.h"
#include "tests/support/GameSession.h"
#include "tests/support/StoreFaults.h"

namespace fs = std::filesystem;
using engine::Prefs;

namespace {

// A second connection to the store, as another program would hold it.
class OtherConnection {
public:
    // sqlite3_open creates the database when the file is missing, so a test can lay out a store
    // before the game has ever opened it.
    explicit OtherConnection(const fs::path& file) { sqlite3_open(file.c_str(), &db); }
    // Closing rolls back a transaction still open, which frees the write lock. Tests rely on this:
    // the end of the scope around an OtherConnection is the moment the lock goes away.
    ~OtherConnection() { sqlite3_close(db); }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;
    // Runs several statements split by semicolons in one call and stops at the first that fails,
    // so true means the whole script ran.
    bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

private:
    sqlite3* db = nullptr;
};

// Gives each test its own save folder and at most one running game. Tests prepare records while no
// game runs, start the game, and read the store afterwards; ending the session counts as an
// orderly quit, which can itself write to the store.
class SaveSafetyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Singletons outlive a test within the process, so they are dropped before the new test
        // can meet state of the last one.
        ServiceSingletonRegistry::ResetAll();
        // The process id and the test name together keep test processes running side by side out
        // of each other's folder.
        dir = fs::temp_directory_path() / ("reel_safety_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Cleared so that a later Log::Contains cannot be satisfied by a line from an earlier
        // test.
        engine::Log::ClearLines();
    }
    // The order matters: ending the session can still write saves, so it comes before the store is
    // closed, and the folder is removed last, when nothing is using it.
    void TearDown() override {
        session.reset();
        Prefs::Close();
        ServiceSingletonRegistry::ResetAll();
        fs::remove_all(dir);
    }
    fs::path Store() const { return dir / "prefs.sqlite3"; }
    // The assignment builds the new GameSession before it destroys the old one. A test that starts
    // the game a second time must therefore reset the session first, or two games would overlap on
    // one folder.
    bool StartGame() {
        session = std::make_unique<GameSession>(dir);
        return session->RunUntilPlaying();
    }
    // Reads a record back as plain JSON, using the key that belongs to that record's name. Needs
    // the store open. Text that does not decrypt gives an empty string, so a comparison with real
    // JSON then fails instead of crashing.
    std::string StoredJson(std::string_view key) {
        std::string stored = Prefs::GetString(std::string(key), "");
        return AES256Cipher::AES_decrypt(stored, keys.KeyFor(key)).value_or("");
    }
    // Plants a record in the encrypted form the game reads, then leaves the store closed for the
    // session to open. A failing ASSERT in here returns from this helper only; the test is marked
    // failed but runs on.
    void StoreJson(std::string_view key, std::string_view json) {
        ASSERT_TRUE(Prefs::Open(Store()));
        ASSERT_TRUE(
            Prefs::SetString(std::string(key), AES256Cipher::AES_encrypt(json, keys.KeyFor(key)).value()));
        Prefs::Close();
    }

    fs::path dir;
    // Must derive the same keys as the running game does, otherwise planted records would count as
    // unreadable and StoredJson would return nothing.
    SaveSettings keys;
    std::unique_ptr<GameSession> session;
};

}  // namespace

// Both stores can be opened by SQLite itself; what fails is using them for writing. The refusal
// has to come at Prefs::Open, before play begins, and has to leave no half-open store behind.
TEST_F(SaveSafetyTest, StoresThatCannotBeWrittenAreRefusedAtOpenNamingTheFile) {
    struct Case {
        const char* what;
        // Null picks the branch that takes the write lock instead.
        const char* setup;  // run on the store before the game opens it
        const char* mentions;
    };
    const Case cases[] = {
        {"another program's table",
         "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('a', 'b');",
         "no column named key"},
        {"a write lock held elsewhere", nullptr, "locked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Declared inside the loop so that its connection, and with it any lock, is gone before
        // the next case deletes the folder.
        OtherConnection other(Store());
        if (c.setup) {
            ASSERT_TRUE(other.Exec(c.setup));
        } else {
            // The table has the right columns and already holds a record, so the lock is the one
            // thing left to object to. In WAL mode reading goes on beside a writer, so an open
            // that merely read would succeed here; the refusal shows that writing is tried too.
            ASSERT_TRUE(
                other.Exec("PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT "
                           "NULL); INSERT INTO prefs VALUES('GameData', 'kept');"));
            // IMMEDIATE takes the write lock at once; a plain BEGIN would wait until the first
            // write and lock nothing yet.
            ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE;"));
        }
        std::string error;
        EXPECT_FALSE(Prefs::Open(Store(), &error));
        // The message needs both parts: which file is affected, and the cause as SQLite words it.
        EXPECT_NE(error.find(Store().string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_FALSE(Prefs::IsOpen());
    }
}

TEST_F(SaveSafetyTest, AFailedWriteStopsPlayAndNothingIsWrittenAfterIt) {
    ASSERT_TRUE(StartGame());
    UserDataManager* user = UserDataManager::instance();
    user->SetMoney(120);
    // Kept as stored text, still encrypted, so the comparison at the end shows that the record was
    // not rewritten at all.
    const std::string savedGame = Prefs::GetString("GameData", "");
    {
        OtherConnection other(Store());
        ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE;"));
        user->SetMoney(999);  // cannot commit while the other program holds the write lock
    }
    // The failure is remembered past the end of the lock, and its text names the record that could
    // not be written.
    ASSERT_TRUE(user->StoreFailure().has_value());
    EXPECT_NE(user->StoreFailure()->find("\"GameData\""), std::string::npos) << *user->StoreFailure();
    GameManager* game = GameManager::instance();
    ASSERT_TRUE(game->FatalError().has_value());
    EXPECT_EQ(game->FatalKind(), GameManager::FatalErrorKind::SaveFailed);
    EXPECT_EQ(game->CurrentGameStep(), GameStep::Loading);  // the error screen is shown
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The lock is gone, but no later change is written: the store keeps the last good save.
    user->SetMoney(5);
    // Touches a record that never failed. Its level staying at 0 below shows that one failed write
    // stops saving for the whole store, not just for \"GameData\".
    user->SetUpgradeLv(UpgradeType::RodPower, 3);
    // Ended before the store is read, so the check also covers whatever the quit might have
    // written.
    session.reset();
    ASSERT_TRUE(Prefs::Open(Store()));
    EXPECT_EQ(Prefs::GetString("GameData", ""), savedGame);
    EXPECT_NE(StoredJson("UpgradeData").find("\"rodPowerLv\":0"), std::string::npos)
        << StoredJson("UpgradeData");
}

// A read that fails must not be taken for a record that does not exist. If it were, the game would
// treat the player as new and save defaults over StageNo 4 and Money 700.
TEST_F(SaveSafetyTest, AFailedReadStopsTheLoadWithoutWritingDefaultsOverTheRecords) {
    StoreJson("GameData", R"({"ABTest":1,"StageNo":4,"Money":700})");
    // Only constructed, not run: the records are loaded in the frames that follow, which leaves
    // room to break the table in between.
    session = std::make_unique<GameSession>(dir);
    {
        // The store stops answering reads of its table before the saves are loaded.
        OtherConnection other(Store());
        // With the table renamed, reads fail with an error while the data itself stays intact and
        // can be brought back later.
        ASSERT_TRUE(other.Exec("ALTER TABLE prefs RENAME TO prefs_kept;"));
    }
    // Runs for a fixed time because this game is expected to stop in loading and never reach play.
    session->engine.RunSeconds(3.0f);
    GameManager* game = GameManager::instance();
    ASSERT_TRUE(game->FatalError().has_value());
    EXPECT_EQ(game->FatalKind(), GameManager::FatalErrorKind::SaveFailed);
    EXPECT_NE(game->FatalError()->find("GameData"), std::string::npos) << *game->FatalError();
    EXPECT_FALSE(game->IsLoadComplete());
    session.reset();
    OtherConnection other(Store());
    // Puts the table back under its own name so that the record can be read and compared to the
    // text planted at the start.
    ASSERT_TRUE(other.Exec("ALTER TABLE prefs_kept RENAME TO prefs;"));
    ASSERT_TRUE(Prefs::Open(Store()));
    EXPECT_EQ(StoredJson("GameData"), R"({"ABTest":1,"StageNo":4,"Money":700})");  // untouched
}

// The lock is held by the FolderLock object: while the first lives, a second Acquire returns null
// and fills in the error, and destroying the first frees the folder.
TEST_F(SaveSafetyTest, ASecondGameOnTheSameSaveFolderIsRefusedNamingTheFolder) {
    std::string error;
    std::unique_ptr<engine::FolderLock> first = engine::FolderLock::Acquire(dir, error);
    ASSERT_TRUE(first) << error;
    std::unique_ptr<engine::FolderLock> second = engine::FolderLock::Acquire(dir, error);
    EXPECT_FALSE(second);
    EXPECT_NE(error.find("\"" + dir.string() + "\""), std::string::npos) << error;
    EXPECT_NE(error.find("in use by another running game"), std::string::npos) << error;
    first.reset();
    EXPECT_TRUE(engine::FolderLock::Acquire(dir, error)) << error;  // free again once the first ends
}

// Each case plants one bad record in a fresh folder and starts the game on it. Four things must
// hold: play begins, the values in use are sound, the log names the bad field, and the original
// text survives under the record's name with \".corrupt\" added.
TEST_F(SaveSafetyTest, SavedValuesPastTheirBoundsStartFromSoundValuesAndKeepTheText) {
    struct Case {
        const char* key;
        std::string json;
        const char* named;  // the field the log names
        // Checked while the game runs, after the load has replaced or cut the bad value.
        std::function<bool()> sound;
    };
    // These look the managers up at each call, because the table is built before any game runs and
    // its checks must reach the session of their own case.
    auto user = [] { return UserDataManager::instance(); };
    auto game = [] { return GameManager::instance(); };
    // Grows the list until the JSON passes 1 MiB, 1048576 characters. The record is then refused
    // whole for its length, which is why Money is expected to be 0 and not the 300 written here.
    std::string manyRewardDays = R"({"ABTest":1,"Money":300,"GetRewardDays":[1)";
    while (manyRewardDays.size() < (1u << 20) + 10) manyRewardDays += ",1";
    manyRewardDays += "]}";
    // The first count is 7 and the other 49 are 1, so reading 7 at index 0 shows that the front of
    // an overlong list is what stays.
    std::string fiftyCounts = R"({"DailyMission":[7)";
    for (int i = 1; i < 50; ++i) fiftyCounts += ",1";
    fiftyCounts += "]}";
    // Forty counts of -5 beside two valid fish: the bad zone counts are put right while both fish
    // of the load must remain.
    std::string fortyZones = R"({"stageNo":1,"fishZoneData":[-5)";
    for (int i = 1; i < 40; ++i) fortyZones += ",-5";
    fortyZones += R"(],"loadFishData":[1,1]})";
    // Lists longer than the tables allow, each well inside the stored-text bound.
    auto longList = [](const std::string& before, const char* entry, int count, const std::string& after) {
        // For example, 200000 one-digit entries with their commas make 399999 characters, far
        // below the 1 MiB at which a record is refused unread. These cases therefore reach the
        // limits on the number of entries.
        std::string json = before;
        for (int i = 0; i < count; ++i) json += (i ? "," : "") + std::string(entry);
        return json + after;
    };
    const std::string manyBoats = longList(R"({"boatList":[)", "1", 200000, R"(],"rodList":[0]})");
    const std::string manyClaims = longList(R"({"ABTest":1,"Money":40,"GetRewardDays":[)", "1", 150000, "]}");
    const std::string manyCoins =
        longList(R"({"aquariumFishDatas":[{"fishNo":0,"fishLv":1}],"aquariumCoinDatas":[)", "9", 5000, "]}");
    // How a value is mended depends on its kind. Amounts and levels go to the nearest bound: Money
    // 2147483647 becomes 1000000000, Gem -20 becomes 0. Choices from a table fall back to a
    // default: BoatNo 77 and RodNo -4 become 0, GoldenStageNo 7 becomes -1. Impossible dates must
    // not count as a new day.
    const Case cases[] = {
        {"ItemData", manyBoats, "\"boatList\" has 200000 entries, more than the 8 it may hold",
         [&] { return user()->GetItemUserData().boatList == std::vector<int>{1}; }},
        {"GameData", manyClaims, "\"GetRewardDays\" has 150000 entries, more than the 100000 it may hold",
         [&] { return user()->Money() == 40 && user()->IsGetRewardDay(1); }},
        {"AquariumData", manyCoins, "\"aquariumCoinDatas\" has 5000 entries, more than the 83 it may hold",
         [&] {
             // 83 is the limit the log message gives; the fish in the same record keeps its level
             // although the coin list was too long.
             return user()->GetAquariumFishData(0)->fishLv == 1 && user()->GetAquariumCoins().size() <= 83;
         }},
        {"GameData", R"({"ABTest":1,"StageNo":2147483647})", "StageNo 2147483647",
         [&] {
             // StageNo counts from 0 and the real number is one higher, so the cut to 999999
             // leaves room for that step, where 2147483647 plus one would overflow an int.
             return user()->StageNo() == 999999 && GameManager::instance()->CurrentStageNo_Real() == 1000000;
         }},
        {"GameData", R"({"ABTest":1,"Attempt":2147483647})", "Attempt 2147483647",
         [&] { return user()->Attempt() == 1; }},  // started again, then this start counted
        {"GameData", R"({"ABTest":1,"CharacterRescueNo":2147483647})", "CharacterRescueNo 2147483647",
         [&] { return user()->CharacterRescueNo() == 1; }},
        {"GameData", R"({"ABTest":1,"BoatNo":77})", "BoatNo 77",
         [&] { return user()->BoatNo() == 0 && PlayerController::instance()->CurBoat() != nullptr; }},
        {"GameData", R"({"ABTest":1,"RodNo":-4})", "RodNo -4", [&] { return user()->RodNo() == 0; }},
        {"GameData", R"({"ABTest":1,"CharacterSelectNo":500})", "CharacterSelectNo 500",
         [&] { return user()->CharacterSelectNo() == 0; }},
        {"GameData", R"({"ABTest":1,"Money":2147483647,"Gem":-20})", "Money 2147483647, Gem -20",
         [&] { return user()->Money() == 1000000000 && user()->Gem() == 0; }},
        {"GameData", R"({"ABTest":1,"AquariumStackMoney":2147483647})", "AquariumStackMoney 2147483647",
         [&] { return user()->AquariumStackMoney() == 1000000000; }},
        {"UpgradeData", R"({"aquariumCapacityLv":-3,"rodPowerLv":40000})", "aquariumCapacityLv -3",
         [&] {
             // Two bad levels in one record are mended apart from each other: -3 rises to 0 and
             // 40000 drops to 10000.
             return user()->GetUpgradeLv(UpgradeType::AquariumCapacity) == 0 &&
                    user()->GetUpgradeLv(UpgradeType::RodPower) == 10000;
         }},
        {"AquariumData", R"({"aquariumFishDatas":[{"fishNo":0,"fishLv":-9}],"aquariumCoinDatas":[]})",
         "fishLv -9", [&] { return user()->GetAquariumFishData(0)->fishLv == 0; }},
        {"GameData", R"({"ABTest":1,"StageNo":-1})", "StageNo -1", [&] { return user()->StageNo() == 0; }},
        {"GameData", R"({"ABTest":1,"GoldenStageNo":7})", "GoldenStageNo 7",
         [&] { return user()->GoldenStage() == -1 && game()->CurrentGoldStageNo() == -1; }},
        {"GameData", R"({"ABTest":1,"Day":2147483647})", "Day 2147483647",
         [&] { return user()->Day() == 100000; }},
        {"GameData", R"({"ABTest":1,"LastPlayYear":2024,"LastPlayMonth":13,"LastPlayDay":99})",
         "LastPlay 2024-13-99, not a date", [&] { return !user()->IsNewDay(); }},
        {"GameData", R"({"ABTest":1,"LastPlayYear":9999,"LastPlayMonth":12,"LastPlayDay":31})",
         "LastPlay 9999-12-31, not a date", [&] { return !user()->IsNewDay(); }},
        {"GameData",
         R"({"ABTest":1,"AutoCollectYear":2024,"AutoCollectMonth":3,"AutoCollectDay":1,"AutoCollectHour":-5})",
         "AutoCollect 2024-3-1 -5:", [&] { return user()->GetUserData().AutoCollectHour == -5; }},
        // One field of the wrong kind starts anew; the rest of the record is kept.
        {"GameData", R"({"ABTest":1,"StageNo":4,"Money":"900"})", "\"Money\" is not a 32-bit integer",
         [&] { return user()->StageNo() == 4 && user()->Money() == 0; }},
        {"GameData", R"({"ABTest":1,"Money":5,"Money":7})", "\"Money\" is given twice",
         [&] { return user()->Money() == 7; }},
        {"GameData", manyRewardDays, "more than any record can be", [&] { return user()->Money() == 0; }},
        {"ItemData", R"({"boatList":[0,-7,99999,2147483647],"rodList":[0,2,2]})", "boatList with 3 entries",
         [&] {
             // Of the boats 0, -7, 99999 and 2147483647 the last three are the 3 entries the log
             // counts. In the rod list the repeated 2 collapses to one.
             return !user()->IsContainsShopItem(ShopItemType::Ship, -7) &&
                    user()->GetItemUserData().rodList == std::vector<int>{0, 2};
         }},
        {"UpgradeData", R"({"rodPowerLv":-2,"boatSpeedLv":3})", "rodPowerLv -2",
         [&] {
             // The good boatSpeedLv of 3 must survive beside the bad rodPowerLv.
             return user()->GetUpgradeLv(UpgradeType::RodPower) == 0 &&
                    user()->GetUpgradeLv(UpgradeType::BoatSpeed) == 3;
         }},
        {"AquariumData",
         R"({"aquariumFishDatas":[{"fishNo":0,"fishLv":2},{"fishNo":1,"fishLv":1}],"aquariumCoinDatas":[5,"x"]})",
         "\"aquariumCoinDatas\" has 1 entry that is not a 32-bit integer; it is dropped",
         [&] {
             // Just the entry \"x\" is dropped; the coin 5 before it and both fish stay.
             return user()->GetAquariumFishData(0)->fishLv == 2 && user()->GetAquariumFishData(1) &&
                    user()->GetAquariumCoins() == std::vector<int>{5};
         }},
        {"DailyMissionData", fiftyCounts, "\"DailyMission\" has 50 entries",
         [&] { return user()->GetDailyMissionCount(0) == 7; }},
        {"StageSaveData", R"({"stageNo":2147483647,"fishZoneData":[1],"loadFishData":[1]})",
         "stageNo 2147483647", [&] { return game()->SavedLoadFishData().size() == 1; }},
        {"StageSaveData", fortyZones, "fishZoneData with a count below zero",
         [&] { return game()->SavedLoadFishData().size() == 2; }},
        {"StageSaveData", R"({"stageNo":1,"fishZoneData":[],"loadFishData":[1,555,1]})",
         "fish the tables do not have (555)", [&] { return game()->SavedLoadFishData().size() == 2; }},
    };
    for (const Case& c : cases) {
        // Cut to 120 characters because some of these records run to a megabyte and would flood
        // the failure output.
        SCOPED_TRACE(c.json.substr(0, 120));
        // The old game has to end before its folder is deleted, or its last save could land in the
        // folder of this case.
        session.reset();
        Prefs::Close();
        fs::remove_all(dir);
        fs::create_directories(dir);
        StoreJson(c.key, c.json);
        ASSERT_TRUE(StartGame());
        EXPECT_TRUE(c.sound());
        EXPECT_TRUE(engine::Log::Contains(c.named));
        // The copy opens with the key of the original record name, not of the \".corrupt\" name,
        // because the stored text is moved over as it was and not encrypted again.
        EXPECT_EQ(AES256Cipher::AES_decrypt(Prefs::GetString(std::string(c.key) + ".corrupt", ""),
                                            keys.KeyFor(c.key))
                      .value_or(""),
                  c.json);
    }
}

// The first pose is finite but far off any stage. The other two stand at an ordinary place but
// have rotations of length 3 and 0, while a rotation quaternion must have length 1.
TEST_F(SaveSafetyTest, ABoatPoseOffTheStageOrWithABadRotationStartsAtTheStageStart) {
    const char* poses[] = {
        R"({"playerPosition":{"x":1e30,"y":0,"z":0},"playerRotation":{"x":0,"y":0,"z":0,"w":1}})",
        R"({"playerPosition":{"x":3,"y":0,"z":4},"playerRotation":{"x":0,"y":0,"z":0,"w":3}})",
        R"({"playerPosition":{"x":3,"y":0,"z":4},"playerRotation":{"x":0,"y":0,"z":0,"w":0}})",
    };
    for (const char* pose : poses) {
        SCOPED_TRACE(pose);
        session.reset();
        fs::remove_all(dir);
        fs::create_directories(dir);
        StoreJson("GameData", R"({"ABTest":1})");
        StoreJson("PlayerSaveData", pose);
        ASSERT_TRUE(StartGame());
        const engine::Vector3 at = PlayerController::instance()->transform().position();
        EXPECT_TRUE(std::isfinite(at.x) && std::fabs(at.x) < 100.0f) << at.x;
        // The rejected pose is kept aside, even though the boat simply starts at the stage start.
        EXPECT_TRUE(Prefs::HasKey("PlayerSaveData.corrupt"));
    }
}

// All 100000 fish are of a valid kind, so the length of the list is the one thing wrong with it.
TEST_F(SaveSafetyTest, ASavedLoadPastTheBoatsFishSlotsIsCutToThem) {
    std::string load;
    for (int i = 0; i < 100000; ++i) load += (i ? ",0" : "0");
    StoreJson("GameData", R"({"ABTest":1})");
    StoreJson("StageSaveData", R"({"stageNo":1,"fishZoneData":[],"loadFishData":[)" + load + "]}");
    ASSERT_TRUE(StartGame());
    // Asked of the boat actually in play, so the test follows the boat's own slot count and needs
    // no fixed number.
    const int slots = PlayerController::instance()->CurBoat()->FishingLoad()->SettingCount();
    EXPECT_EQ(GameManager::instance()->SavedLoadFishData().size(), static_cast<size_t>(slots));
    EXPECT_TRUE(Prefs::HasKey("StageSaveData.corrupt"));
}

// Losing \"GameData\" puts the selected boat back to 0, whose 12 slots would cut a good load of
// 16. The game instead sails the smallest owned boat with room: boat 1 with 18 slots, or boat 2
// with 27 when boat 1 is not owned. A load of 12 fits boat 0, so nothing changes there.
TEST_F(SaveSafetyTest, AGoodLoadOutlivesAnUnreadableGameRecordThatPutTheSmallestBoatBack) {
    struct Case {
        std::vector<int> ownedBoats;
        size_t fish;
        int sailedBoat;   // the boat the next start sails
        size_t keptFish;  // of the saved load
    };
    // Boat 0 has 12 fish slots, boat 1 18, boat 2 27.
    const Case cases[] = {
        {{0, 1}, 16, 1, 16},
        {{0, 1, 2}, 16, 1, 16},
        {{0, 2}, 16, 2, 16},
        {{0, 1}, 12, 0, 12},
        // More than any owned boat holds cannot come from play: cut to the selected boat.
        {{0, 1}, 40, 0, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fish) + " fish, " + std::to_string(c.ownedBoats.size()) + " boats");
        session.reset();
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::string boats, load;
        for (int no : c.ownedBoats) boats += (boats.empty() ? "" : ",") + std::to_string(no);
        for (size_t i = 0; i < c.fish; ++i) load += (i ? ",1" : "1");
        StoreJson("ItemData", R"({"boatList":[)" + boats + R"(],"rodList":[0]})");
        StoreJson("StageSaveData", R"({"stageNo":1,"fishZoneData":[],"loadFishData":[)" + load + "]}");
        ASSERT_TRUE(Prefs::Open(Store()));
        // Written straight to the store, since StoreJson would encrypt it into something that
        // decrypts.
        ASSERT_TRUE(Prefs::SetString("GameData", "not a stored record"));
        Prefs::Close();
        ASSERT_TRUE(StartGame());
        EXPECT_TRUE(Prefs::HasKey("GameData.corrupt"));
        EXPECT_EQ(UserDataManager::instance()->BoatNo(), c.sailedBoat);
        EXPECT_EQ(PlayerController::instance()->CurBoat()->FishingLoad()->FishCount(),
                  static_cast<int>(c.keptFish));
        EXPECT_EQ(GameManager::instance()->SavedLoadFishData().size(), c.keptFish);
        // The load is put aside only if fish were lost: 40 cut to 12 leaves a copy, 16 kept as 16
        // does not.
        EXPECT_EQ(Prefs::HasKey("StageSaveData.corrupt"), c.keptFish < c.fish);
    }
}

// Two limits are in play: the capacity that ends a normal catch, and the larger number of fish
// slots on the boat. A saved load is measured against the slots, so one between the two limits is
// valid and must not be cut.
TEST_F(SaveSafetyTest, ALoadThatOutgrewTheCapacityUnderABottomlessHoldIsRestoredWhole) {
    StoreJson("GameData", R"({"ABTest":1})");
    ASSERT_TRUE(StartGame());
    const int capacity = GameManager::instance()->GetBoatCapacity();
    const int slots = PlayerController::instance()->CurBoat()->FishingLoad()->SettingCount();
    ASSERT_GT(slots, capacity) << "the boat has room past its capacity";
    // The first start served to learn the two limits; it ends here so that the load can be planted
    // for the second.
    session.reset();
    std::string load;
    for (int i = 0; i < slots; ++i) load += (i ? ",1" : "1");
    StoreJson("StageSaveData", R"({"stageNo":0,"fishZoneData":[],"loadFishData":[)" + load + "]}");
    ASSERT_TRUE(StartGame());
    EXPECT_EQ(GameManager::instance()->SavedLoadFishData().size(), static_cast<size_t>(slots));
    EXPECT_EQ(PlayerController::instance()->CurBoat()->FishingLoad()->FishCount(), slots);
    EXPECT_FALSE(Prefs::HasKey("StageSaveData.corrupt"));
}

TEST_F(SaveSafetyTest, AFirstStartCutShortBeforeItsSetupGetsTheSetupOnTheNextStart) {
    // What a first start killed between writing its record and its setup leaves behind.
    StoreJson("GameData", R"({"ABTest":0,"LastPlayYear":2000,"LastPlayMonth":1,"LastPlayDay":1})");
    ASSERT_TRUE(StartGame());
    UserDataManager* user = UserDataManager::instance();
    // The planted record has ABTest 0 and a last play in the year 2000. Both must have changed,
    // which shows that an existing record alone does not make the game skip its first setup.
    EXPECT_EQ(user->ABTest(), 1);
    EXPECT_NE(user->GetUserData().LastPlayYear, 2000);
}

TEST_F(SaveSafetyTest, ACatchInsideTheSaveIntervalIsWrittenWhenTheIntervalEnds) {
    ASSERT_TRUE(StartGame());
    GameManager* game = GameManager::instance();
    // Writes the current counts now, so the catch that follows falls inside a fresh interval.
    game->StageSave(true, false);
    FishZone* zone = game->CurrentStage()->GetFishZone(0);
    const int before = zone->RemainFishCount();
    zone->CatchFish();  // inside the interval: not written yet
    auto storedZone0 = [] {
        // Reads the saved stage, not the live zone. With no saved zones it gives -1, so a missing
        // record cannot pass for the count before the catch.
        std::optional<StageSaveData> stage = UserDataManager::instance()->GetStageSaveData();
        return stage && !stage->fishZoneData.empty() ? stage->fishZoneData[0] : -1;
    };
    EXPECT_EQ(storedZone0(), before);
    // The extra 0.2 seconds carry the run safely past the end of the interval.
    session->engine.RunSeconds(game->stageSaveTimeInterval + 0.2f);
    // At most, not exactly, one fewer: the game keeps running during the wait and may take more
    // fish from the zone.
    EXPECT_LE(storedZone0(), before - 1);
}

TEST_F(SaveSafetyTest, AQuitWritesTheChangesTheLastIntervalLeftUnsaved) {
    ASSERT_TRUE(StartGame());
    GameManager* game = GameManager::instance();
    game->StageSave(true, false);
    FishZone* zone = game->CurrentStage()->GetFishZone(0);
    zone->CatchFish();
    // Taken from the live stage before the quit, because the stage goes away with the session.
    const std::vector<int> expected = game->CurrentStage()->GetStageSaveData();
    session.reset();  // an orderly quit at once, inside the interval
    ASSERT_TRUE(Prefs::Open(Store()));
    StageSaveData stage;
    ASSERT_TRUE(FromJson(StoredJson("StageSaveData"), stage));
    EXPECT_EQ(stage.fishZoneData, expected);
}

TEST_F(SaveSafetyTest, APoseOnTheWayToTheNextStageIsNotSavedAndTheNextStartBeginsOnThatStage) {
    ASSERT_TRUE(StartGame());
    GameManager* game = GameManager::instance();
    PlayerController* player = PlayerController::instance();
    game->Next();  // the stage is cleared: the boat sails on to the next one
    // Between the two stages, where a save falls during the passage: on neither stage.
    const engine::Vector3 between(17.6f, 0.0f, -381.0f);
    // Guards the test itself: if the stages moved and this point lay on one of them, the pose
    // would rightly be saved and the checks below would mean nothing.
    ASSERT_FALSE(game->IsInsideStage(between));
    player->transform().SetPosition(between);
    game->PlayerSave(true);
    // Nothing is written at all. A saved pose between stages would be judged out of bounds at the
    // next start and put aside as damaged.
    EXPECT_FALSE(Prefs::HasKey("PlayerSaveData"));
    // The game ends there; the next start is on the new stage, with nothing put aside.
    session.reset();
    ASSERT_TRUE(StartGame());
    // The move from stage 0 to 1 was saved although the pose was not, so the next start uses the
    // new stage's own starting place.
    EXPECT_EQ(UserDataManager::instance()->StageNo(), 1);
    EXPECT_FALSE(Prefs::HasKey("PlayerSaveData.corrupt"));
    EXPECT_FALSE(engine::Log::Contains("PlayerSaveData\" holds values out of their bounds"));
    const engine::Vector3 start = PlayerController::instance()->transform().position();
    EXPECT_TRUE(GameManager::instance()->IsInsideStage(start)) << start.x << ", " << start.z;
    // On the stage the pose is written as before.
    PlayerController::instance()->transform().SetPosition(start + engine::Vector3(1.0f, 0.0f, 1.0f));
    GameManager::instance()->PlayerSave(true);
    EXPECT_TRUE(Prefs::HasKey("PlayerSaveData"));
}

// A bad record may be replaced only once its text is safely copied. Here that copy fails, both for
// text that cannot be decoded and for a record that decodes but is out of its bounds, and the game
// must stop with the original in place.
TEST_F(SaveSafetyTest, ARecordWhoseTextCannotBeCopiedAsideStaysInPlaceAndTheGameStops) {
    struct Case {
        const char* what;
        std::string stored;  // the text of "GameData"
    };
    const Case cases[] = {
        {"unreadable", "this is not Base64 at all"},
        {"out of its bounds",
         AES256Cipher::AES_encrypt(R"({"ABTest":1,"StageNo":2147483647})", keys.KeyFor("GameData")).value()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_TRUE(Prefs::Open(Store()));
        ASSERT_TRUE(Prefs::SetString("GameData", c.stored));
        Prefs::Close();
        {
            // Lives only for the run of the game, so the store works normally again when it is
            // opened for the checks.
            StoreFaults store;
            store.FailWhenAllWritten({"GameData.corrupt"});
            session = std::make_unique<GameSession>(dir);
            session->engine.RunSeconds(3.0f);
            EXPECT_TRUE(store.Failed());
        }
        ASSERT_TRUE(UserDataManager::instance()->StoreFailure().has_value());
        EXPECT_EQ(GameManager::instance()->FatalKind(), GameManager::FatalErrorKind::SaveFailed);
        // The quit happens with writes working again, so the record is spared because the game
        // remembers the failure, not because the store still refuses.
        session.reset();
        ASSERT_TRUE(Prefs::Open(Store()));
        EXPECT_EQ(Prefs::GetString("GameData", ""), c.stored);
        Prefs::Close();
    }
}

// Earnings are capped at the highest balance a load accepts. If play could go even one past it,
// the next start would cut the balance and put a good record aside as damaged.
TEST_F(SaveSafetyTest, EarningsStopAtTheBoundALoadAcceptsSoTheNextStartKeepsThem) {
    struct Case {
        const char* what;
        std::function<void(UserDataManager&)> nearBound;
        std::function<void(UserDataManager&)> earn;
        std::function<int(UserDataManager&)> balance;
    };
    // Being constexpr, it can be used inside the lambdas below without a capture.
    constexpr int bound = UserDataManager::MaxBalance;
    const Case cases[] = {
        {"money from a sale", [](UserDataManager& u) { u.SetMoney(bound - 10); },
         [](UserDataManager&) {
             // With a bound of 1000000000, the value a load cuts money to, 10 below it plus
             // 2000000000 makes 2999999990, past the 2147483647 an int can hold. The cap must
             // therefore work without first overflowing the sum.
             GameManager::instance()->GetResource(PriceType::Money, 2000000000, EffectType::None, nullptr,
                                                  true, true, 0.0f);
         },
         [](UserDataManager& u) { return u.Money(); }},
        {"gems from a reward", [](UserDataManager& u) { u.SetGem(bound - 10); },
         [](UserDataManager&) {
             // A small overshoot: 100 gems from 10 below the bound would end 90 above it.
             GameManager::instance()->GetResource(PriceType::Gem, 100, EffectType::None, nullptr, true, true,
                                                  0.0f);
         },
         [](UserDataManager& u) { return u.Gem(); }},
        {"aquarium money stacked", [](UserDataManager& u) { u.SetAquariumStackMoney(bound - 10); },
         [](UserDataManager& u) { u.SetAquariumStackMoney(u.AquariumStackMoney() + 100); },
         [](UserDataManager& u) { return u.AquariumStackMoney(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session.reset();
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_TRUE(StartGame());
        UserDataManager* user = UserDataManager::instance();
        c.nearBound(*user);
        c.earn(*user);
        EXPECT_EQ(c.balance(*user), bound);
        session.reset();
        ASSERT_TRUE(StartGame());
        // Looked up anew because the pointer above belongs to the session that has ended. The
        // balance sits exactly on the bound, so the load has to accept the bound itself and not
        // just values below it.
        EXPECT_EQ(c.balance(*UserDataManager::instance()), bound);
        EXPECT_FALSE(Prefs::HasKey("GameData.corrupt")) << "a balance play reached was refused at the load";
    }
}
