// Sections: fixture - Load and first start - recovery - on-demand records - calendar -
// aquarium - shop, characters, upgrades, missions - properties and settings.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Engine.h"
#include "game/core/Feature.h"
#include "game/save/AES256Cipher.h"
#include "game/save/StoredRecord.h"
#include "game/save/UserDataManager.h"

namespace fs = std::filesystem;
using engine::Prefs;

namespace {

// Local time, noon unless told otherwise: At(2024, 3, 15) is 12:00:00 on that day. The expected
// values below count on this, such as 13:30 for noon plus 90 minutes.
DateTime At(int year, int month, int day, int hour = 12, int min = 0, int sec = 0) {
    return LocalClock::FromLocal(year, month, day, hour, min, sec).value();
}

// Runs the real manager on a real store in a directory of its own, with the clock standing still.
// Tests act through the manager and then read the store directly with StoredJson or
// StoredRecordOf, so that a value changed in memory but not written is noticed.
class UserDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ServiceSingletonRegistry::ResetAll();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep tests that run side by side apart. Whatever an earlier
        // process with the same id left there is removed first, because a first start needs an
        // empty store.
        dir = fs::temp_directory_path() /
              ("reel_save_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The assets root is the same empty directory, so there is no Settings/save.json and the
        // manager uses the built-in key strings, the ones that `keys` holds. Root, store and clock
        // are all in place before the engine is made.
        engine::Assets::SetRoot(dir);
        ASSERT_TRUE(Prefs::Open(dir / "prefs.sqlite3"));
        SetNow(At(2024, 3, 15));
        engine::Log::ClearLines();
        game = std::make_unique<engine::Engine>();
    }

    void TearDown() override {
        // The engine and the singletons go while the store is still open, and the files are
        // deleted once it is closed.
        game.reset();
        ServiceSingletonRegistry::ResetAll();
        Prefs::Close();
        LocalClock::SetNowSource({});
        fs::remove_all(dir);
    }

    // The time is copied into the source, so the clock stands still until the next call. Code that
    // asks for the time twice gets the same answer.
    void SetNow(DateTime now) {
        LocalClock::SetNowSource([now] { return now; });
    }

    UserDataManager* Manager() { return UserDataManager::instance(); }

    // The count is checked as soon as Load returns, so the callback must run exactly once and
    // before that. It refers to a local variable and could not be called later.
    UserDataManager* Loaded() {
        int completions = 0;
        Manager()->Load([&completions] { ++completions; });
        EXPECT_EQ(completions, 1);
        return Manager();
    }

    // A new process: the scene and the store are closed and opened again.
    void Restart() {
        // The directory and the clock source stay as they are, so the next Loaded() reads what was
        // written before. Manager pointers obtained earlier must be fetched again afterwards, as
        // the tests do.
        game.reset();
        ServiceSingletonRegistry::ResetAll();
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(dir / "prefs.sqlite3"));
        game = std::make_unique<engine::Engine>();
    }

    // A value that cannot be deciphered comes back as a marker with the stored text in it, so a
    // failed comparison shows what was in the store.
    std::string StoredJson(std::string_view key) {
        std::string stored = Prefs::GetString(std::string(key), "");
        return AES256Cipher::AES_decrypt(stored, keys.KeyFor(key)).value_or("<unreadable: " + stored + ">");
    }
    // Enciphers with the key string belonging to that record, so that Load accepts the text. Call
    // it before Loaded() or Restart(): a manager that has loaded keeps working on its records in
    // memory.
    void StoreJson(std::string_view key, std::string_view json) {
        ASSERT_TRUE(
            Prefs::SetString(std::string(key), AES256Cipher::AES_encrypt(json, keys.KeyFor(key)).value()));
    }
    // Parses what is in the store, not what the manager holds. A parse failure is reported with
    // its key, but the test goes on with whatever the record then contains.
    template <class Record>
    Record StoredRecordOf(std::string_view key) {
        Record record;
        std::string error;
        EXPECT_TRUE(FromJson(StoredJson(key), record, &error)) << key << ": " << error;
        return record;
    }
    bool Stored(std::string_view key) { return Prefs::HasKey(std::string(key)); }

    fs::path dir;
    // Default-constructed, hence the built-in key strings. They match the manager's as long as the
    // test puts no settings file under the assets root.
    SaveSettings keys;
    std::unique_ptr<engine::Engine> game;
};

}  // namespace

// ---- Load and first start.

TEST_F(UserDataManagerTest, FirstStartWritesTheThreeKeptRecordsWithTheirCorrectedDefaults) {
    Loaded();
    // Boat, rod and character 0 are owned from the start, so none of these three lists begins
    // empty.
    EXPECT_EQ(StoredJson("ItemData"),
              R"({"boatList":[0],"rodList":[0],"characterList":[0],"unlockChacterList":[]})");
    EXPECT_EQ(StoredJson("UpgradeData"),
              R"({"rodCountLv":0,"rodPowerLv":0,"rodRangeLv":0,"boatSpeedLv":0,"boatCapacityLv":0,)"
              R"("aquariumCapacityLv":0,"aquariumAutoMaticLv":0})");
    // The stored text itself, as `openssl enc -aes-256-cbc -K <key> -iv 0 -base64 -A` makes it.
    EXPECT_EQ(Prefs::GetString("GameData", ""),
              "2Lg50hU7elYFM2TWNfIXZYl/GxRGMqcNmQwgGGvxo56ICZF3Yip39K/sSGxS4OnzNX5UG08ZKeOj3+h7HeT6e5I18/"
              "HA5DJqnzETAAxaTp8"
              "goWLjBWeYgLxF6EAoYL64a42/"
              "PupEmd1bfZ3WIaUiXYPlQQFEFjETycd+XVA6bfisUDAouDNLxptWOhqyTD0Eo6yKlo2w8k8wDr3lQNaolX"
              "qSpBWMOtfYZYvuRxcGlWutQrHxTEWUIqv98uJT+5fOdmhrSeUynm6G2De0y69P6dHpozkmuIstwc5/"
              "K7f5nydRYQOUFXwn3GW5CPkx5Y0Sq"
              "R5IyT4YXolueSBYj/CmsWRQpCABcy2pVHEP6Ap3Fk3wM88jhff3y/"
              "A4uR+YLkJBzWtwmF0lHoEuwVxRIMrteDWmXJDjq4J1DbBeRueXkbkR"
              "rx/YJxfAZ9pnQcDUNM1PQ7GCPDJGwUbgR1UDW8VCaUnj0kRc/8qV06/ftgqPaY9vpjkSSLiTqLSx16VWfqk0nQTUsL/"
              "o+4pTonXRGo49YNlT"
              "Y28wrTS5wO2Doy/"
              "Lx+adidHSzXXfoXSr9TA+JpmglVoCiLLNB17Yb4APFRTCCnIroZEhVzDDEMNbEPNmCBMD5yxUD0EMcbuDhVKXR+OXpWHZ"
              "VW8xl7dE9q7d5iiOUBOKdj5vqSKuWTcA3JEoiSi2Sq/K7QnoPc/9w+oeB5VpaObIKEIFBODWDYZ1QjruRQ==");
    UserData user = StoredRecordOf<UserData>("GameData");
    // Character 0 is already owned, so the first one to rescue is 1. The last play date of 1
    // January 2000 lies far enough back for a first start to count as a new day.
    EXPECT_EQ(user.CharacterRescueNo, 1);
    EXPECT_EQ(user.GoldenStageNo, -1);
    EXPECT_TRUE(user.Haptic && user.StageRewardTwoStar && user.StageRewardThreeStar);
    EXPECT_EQ(std::tie(user.LastPlayYear, user.LastPlayMonth, user.LastPlayDay), std::make_tuple(2000, 1, 1));
    // Writing the same record again gives the same stored text, byte for byte.
    std::string firstWrite = Prefs::GetString("GameData", "");
    ASSERT_TRUE(Manager()->Save());
    EXPECT_EQ(Prefs::GetString("GameData", ""), firstWrite);
    // These four records are not created by Load; they appear when something first changes them.
    for (const char* later : {"AquariumData", "DailyMissionData", "PlayerSaveData", "StageSaveData"})
        EXPECT_FALSE(Stored(later)) << later;
    EXPECT_FALSE(engine::Log::Contains("UserDataManager Load"));  // nothing to complain about
}

TEST_F(UserDataManagerTest, LoadCorrectsOutOfRangeValuesAndWritesThemBack) {
    // Negative numbers are raised to the lowest valid value, which is 0 for the stage but 1 for
    // the character to rescue. Money of 40 is in range and must come through untouched.
    StoreJson("GameData", R"({"StageNo":-3,"CharacterRescueNo":0,"Money":40})");
    // An empty rodList and a missing characterList both come back as [0]. boatList already has an
    // entry and stays [2], without a 0 being added.
    StoreJson("ItemData", R"({"boatList":[2],"rodList":[]})");
    StoreJson("UpgradeData",
              R"({"rodCountLv":-1,"rodPowerLv":-2,"rodRangeLv":-3,"boatSpeedLv":-4,"boatCapacityLv":-5,)"
              R"("aquariumCapacityLv":-6,"aquariumAutoMaticLv":-7})");
    UserDataManager* m = Loaded();
    EXPECT_EQ(m->StageNo(), 0);
    UserData user = StoredRecordOf<UserData>("GameData");
    EXPECT_EQ(user.StageNo, 0);
    EXPECT_EQ(user.CharacterRescueNo, 1);
    EXPECT_EQ(user.Money, 40);
    EXPECT_EQ(StoredJson("ItemData"),
              R"({"boatList":[2],"rodList":[0],"characterList":[0],"unlockChacterList":[]})");
    // The aquarium levels are raised too (a negative level made the first purchases buy
    // nothing), and the text that held them is kept aside.
    EXPECT_EQ(StoredJson("UpgradeData"),
              R"({"rodCountLv":0,"rodPowerLv":0,"rodRangeLv":0,"boatSpeedLv":0,"boatCapacityLv":0,)"
              R"("aquariumCapacityLv":0,"aquariumAutoMaticLv":0})");
    EXPECT_TRUE(Stored("UpgradeData.corrupt"));
}

TEST_F(UserDataManagerTest, ProgressSurvivesClosingAndReopeningTheStore) {
    UserDataManager* m = Loaded();
    // No Save() follows these calls: each one has to write its own record, or its change would be
    // gone after Restart.
    m->SetMoney(500);
    m->AddShopItem(ShopItemType::Rod, 3);
    m->NewAquariumFishData(FishType::Fish_05);
    m->AddAquariumCoinData(std::vector<int>{50, 20});
    m->AddDailyMissionCount(1, 4);
    m->SetUpgradeLv(UpgradeType::RodPower, 6);

    Restart();
    m = Loaded();
    EXPECT_EQ(m->Money(), 500);
    EXPECT_TRUE(m->IsContainsShopItem(ShopItemType::Rod, 3));
    EXPECT_TRUE(m->IsContainsAquariumFish(FishType::Fish_05));
    EXPECT_EQ(m->GetAquariumCoins(), (std::vector<int>{50, 20}));
    EXPECT_EQ(m->GetDailyMissionCount(1), 4);
    EXPECT_EQ(m->GetUpgradeLv(UpgradeType::RodPower), 6);
    // Not set directly above: NewAquariumFishData raises this flag in GameData in addition to
    // storing the fish in AquariumData.
    EXPECT_TRUE(m->NotiNewFish());
}

// ---- Recovery from unreadable stored values.

TEST_F(UserDataManagerTest, AnUnreadableRecordFallsBackToDefaultsAndKeepsTheText) {
    struct Case {
        const char* name;
        std::string stored;
        const char* reason;
    };
    // Each text fails one stage later than the one before: decoding, deciphering, parsing, and
    // finally fitting the record, where [900] is valid JSON but not an object. The reason in the
    // log tells which stage gave up.
    const Case cases[] = {
        {"not Base64", "%%% not base64 %%%", "not valid Base64"},
        {"another key", AES256Cipher::AES_encrypt(R"({"Money":900})", keys.itemKey).value(),
         "does not decipher"},
        {"not JSON", AES256Cipher::AES_encrypt(R"({"Money":9)", keys.gameDataKey).value(), "not valid JSON"},
        {"not an object", AES256Cipher::AES_encrypt(R"([900])", keys.gameDataKey).value(),
         "not valid for its record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The manager of the previous case is closed before the store is emptied and damaged, so
        // it cannot carry records over. Clearing the log keeps an earlier case's messages from
        // satisfying the checks below.
        Restart();
        Prefs::DeleteAll();
        ASSERT_TRUE(Prefs::SetString("GameData", c.stored));
        // The same damage goes into a record that Load writes back and into one that it does not,
        // because the two are repaired at different times.
        ASSERT_TRUE(Prefs::SetString("DailyMissionData", c.stored));
        engine::Log::ClearLines();

        UserDataManager* m = Loaded();
        EXPECT_EQ(m->Money(), 0);
        EXPECT_EQ(m->CharacterRescueNo(), 1);
        EXPECT_EQ(m->GetDailyMissionCount(0), 0);
        EXPECT_TRUE(engine::Log::Contains(std::string("\"GameData\" cannot be read: ") + c.reason))
            << c.reason;
        // No reason is compared here, as c.reason describes the text when it is read as GameData.
        EXPECT_TRUE(engine::Log::Contains("\"DailyMissionData\" cannot be read"));
        EXPECT_EQ(Prefs::GetString("GameData.corrupt", ""), c.stored);
        EXPECT_EQ(Prefs::GetString("DailyMissionData.corrupt", ""), c.stored);
        // The record that is written back is readable again; the other is left until it changes.
        EXPECT_EQ(StoredRecordOf<UserData>("GameData").CharacterRescueNo, 1);
        EXPECT_EQ(Prefs::GetString("DailyMissionData", ""), c.stored);
        // The following operations work on the defaults.
        m->AddDailyMissionCount(2, 1);
        EXPECT_EQ(StoredRecordOf<DailyMissionSaveData>("DailyMissionData").DailyMission[2], 1);
    }
}

TEST_F(UserDataManagerTest, AnEarlierCorruptCopyIsNeverOverwritten) {
    // The name GameData.corrupt is taken by a different text, so the new damage has to move on to
    // GameData.corrupt.1. Overwriting would lose the older copy for good.
    ASSERT_TRUE(Prefs::SetString("GameData.corrupt", "older damage"));
    ASSERT_TRUE(Prefs::SetString("GameData", "newer damage"));
    ASSERT_TRUE(Prefs::SetString("AquariumData", "aquarium damage"));
    Loaded();
    EXPECT_EQ(Prefs::GetString("GameData.corrupt", ""), "older damage");
    EXPECT_EQ(Prefs::GetString("GameData.corrupt.1", ""), "newer damage");

    // The aquarium is not written back at load, so the next start meets the same text:
    // it is kept once, not once per start.
    Restart();
    Loaded();
    Restart();
    Loaded();
    EXPECT_EQ(Prefs::GetString("AquariumData.corrupt", ""), "aquarium damage");
    // The second and third start find the text equal to the copy already kept. Without that
    // comparison each start would add another numbered copy.
    EXPECT_FALSE(Stored("AquariumData.corrupt.1"));
}

TEST_F(UserDataManagerTest, DuplicateAquariumEntriesKeepTheFirst) {
    StoreJson(
        "AquariumData",
        R"({"aquariumFishDatas":[{"fishNo":3,"fishLv":1},{"fishNo":5,"fishLv":2},{"fishNo":3,"fishLv":9}],)"
        R"("aquariumCoinDatas":[10]})");
    // Read before Load, to compare with the copy kept aside: dropping the second entry for fish 3
    // loses its level 9, so the whole text is preserved.
    std::string original = Prefs::GetString("AquariumData", "");
    UserDataManager* m = Loaded();
    EXPECT_EQ(m->GetAquariumFishType(), (std::vector<int>{3, 5}));
    EXPECT_EQ(m->GetAquariumFishData(3)->fishLv, 1);
    // Fish are looked up by number, and leaving out a duplicate must not make the lookup of
    // another fish return the wrong entry.
    EXPECT_EQ(m->GetAquariumFishData(5)->fishNo, 5);
    EXPECT_EQ(m->GetAquariumCoins(), std::vector<int>{10});
    EXPECT_TRUE(engine::Log::Contains("\"AquariumData\" lists fish 3 more than once"));
    EXPECT_EQ(Prefs::GetString("AquariumData.corrupt", ""), original);
    // The next change writes the list without the duplicate: three entries were stored, two
    // remain.
    m->SetUpgradeAquariumFishData(5);
    EXPECT_EQ(StoredRecordOf<AquariumUserData>("AquariumData").aquariumFishDatas.size(), 2u);
}

// ---- On-demand records.

TEST_F(UserDataManagerTest, StageAndPlayerRecordsAreWrittenAndReadOnDemand) {
    UserDataManager* m = Loaded();
    // Neither record exists after a first start, and that reads as empty, not as a record full of
    // defaults.
    EXPECT_FALSE(m->GetStageSaveData());
    EXPECT_FALSE(m->GetPlayerSaveData());

    m->StageSave(3, {}, {1, 4});
    EXPECT_EQ(StoredJson("StageSaveData"), R"({"stageNo":3,"fishZoneData":[],"loadFishData":[1,4]})");
    std::optional<StageSaveData> stage = m->GetStageSaveData();
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->stageNo, 3);
    EXPECT_TRUE(stage->fishZoneData.empty());
    EXPECT_EQ(stage->loadFishData, (std::vector<int>{1, 4}));

    engine::Vector3 position{12.5f, 0.0f, -3.25f};
    // A rotation of 73 degrees gives components that are not round numbers, unlike the position,
    // so the comparison also covers how fractions are written and read back.
    engine::Quaternion rotation = engine::Quat::Euler(0, 73.0f, 0);
    m->PlayerSave(position, rotation);
    std::optional<PlayerSaveData> pose = m->GetPlayerSaveData();
    ASSERT_TRUE(pose);
    EXPECT_EQ(pose->playerPosition, position);
    EXPECT_EQ(pose->playerRotation, rotation);

    // Deletes the two on-demand records and leaves the player's progress in GameData alone.
    m->ClearSave();
    EXPECT_FALSE(m->GetStageSaveData());
    EXPECT_FALSE(m->GetPlayerSaveData());
    EXPECT_TRUE(Stored("GameData"));

    // An empty or unreadable value reads as no record; the unreadable one is kept.
    ASSERT_TRUE(Prefs::SetString("StageSaveData", ""));
    EXPECT_FALSE(m->GetStageSaveData());
    ASSERT_TRUE(Prefs::SetString("StageSaveData", "garbage"));
    EXPECT_FALSE(m->GetStageSaveData());
    EXPECT_EQ(Prefs::GetString("StageSaveData.corrupt", ""), "garbage");
}

TEST_F(UserDataManagerTest, ResetDataDeletesTheSevenRecordsOnly) {
    UserDataManager* m = Loaded();
    m->SetMoney(70);
    m->AddAquariumCoinData(5);
    m->ClearDailyMissionCount();
    m->StageSave(1, {2}, {});
    m->PlayerSave({}, engine::Quat::Identity);
    // Neither of these keys is one of the seven in SaveKey::All, so a reset that emptied the whole
    // store would be caught.
    ASSERT_TRUE(Prefs::SetString("GameData.corrupt", "kept for support"));
    ASSERT_TRUE(Prefs::SetString("SomeoneElse", "x"));
    // Static, and works on the store alone. A loaded manager still holds its old records, and its
    // next setter would write them back whole.
    UserDataManager::ResetData();
    for (std::string_view key : SaveKey::All) EXPECT_FALSE(Stored(key)) << key;
    EXPECT_TRUE(Stored("GameData.corrupt"));
    EXPECT_TRUE(Stored("SomeoneElse"));
    EXPECT_EQ(m->Money(), 70);  // the in-memory records are untouched
}

// ---- Calendar.

TEST_F(UserDataManagerTest, SetYesterDayStoresTheDayBeforeAndTheFirstOfAMonthReadsAsNow) {
    UserDataManager* m = Loaded();
    m->SetYesterDay();
    UserData user = StoredRecordOf<UserData>("GameData");
    EXPECT_EQ(std::tie(user.LastPlayYear, user.LastPlayMonth, user.LastPlayDay),
              std::make_tuple(2024, 3, 14));
    // Only the date is stored, so it reads back as midnight at the start of that day.
    EXPECT_EQ(m->GetDay(), At(2024, 3, 14, 0, 0, 0));
    EXPECT_TRUE(m->IsNewDay());

    // The day number is lowered by one without borrowing from the month, so on 1 March the stored
    // day is 1 - 1 = 0. No such date exists, and GetDay answers with the current time instead.
    SetNow(At(2024, 3, 1, 8, 30, 0));
    m->SetYesterDay();
    EXPECT_EQ(StoredRecordOf<UserData>("GameData").LastPlayDay, 0);
    EXPECT_EQ(m->GetDay(), At(2024, 3, 1, 8, 30, 0));
    EXPECT_FALSE(m->IsNewDay());
    SetNow(At(2024, 3, 2, 0, 0, 1));
    EXPECT_FALSE(m->IsNewDay());  // day 0 still reads as "now"
}

TEST_F(UserDataManagerTest, ANewDayBeginsWithTheDateNotAfter24Hours) {
    UserDataManager* m = Loaded();
    // The two times are two seconds apart but on different dates, so a rule that measured elapsed
    // hours would fail here.
    SetNow(At(2024, 3, 14, 23, 59, 59));
    m->SetDay();
    SetNow(At(2024, 3, 15, 0, 0, 1));
    EXPECT_TRUE(m->IsNewDay());
    m->SetDay();
    // From 00:59:59 to 23:59:59 the date is the one just stored, so the hour makes no difference.
    for (int hour : {0, 12, 23}) {
        SetNow(At(2024, 3, 15, hour, 59, 59));
        EXPECT_FALSE(m->IsNewDay()) << hour;
    }
    // A clock set back never counts as a new day.
    SetNow(At(2024, 3, 10));
    EXPECT_FALSE(m->IsNewDay());
}

TEST_F(UserDataManagerTest, AutoCollectTimeIsNowPlusMinutesAndAnInvalidOneReadsAsNow) {
    UserDataManager* m = Loaded();
    // The value of a new save, in the distant past and not an empty one.
    EXPECT_EQ(m->GetAutoCollectTime(), At(2000, 1, 1, 1, 1, 1));
    // Noon plus 90 minutes is 13:30 on the same day. The sum is stored, so moving the clock later
    // does not move the collect time.
    m->SetAutoCollectTime(90);
    UserData user = StoredRecordOf<UserData>("GameData");
    EXPECT_EQ(std::tie(user.AutoCollectDay, user.AutoCollectHour, user.AutoCollectMin),
              std::make_tuple(15, 13, 30));
    EXPECT_EQ(m->GetAutoCollectTime(), At(2024, 3, 15, 13, 30, 0));

    // 30 February is missing even in the leap year 2024. The text is stored before Restart,
    // because the running manager has its own GameData in memory and would not look at it.
    StoreJson("GameData", R"({"AutoCollectYear":2024,"AutoCollectMonth":2,"AutoCollectDay":30})");
    Restart();
    m = Loaded();
    EXPECT_EQ(m->GetAutoCollectTime(), At(2024, 3, 15));
    // Reading falls back to now without correcting the record, unlike a fish date, which is
    // rewritten when it is read.
    EXPECT_EQ(m->GetUserData().AutoCollectDay, 30);  // left as it is
}

TEST_F(UserDataManagerTest, RewardDaysAreListedAsOftenAsAdded) {
    UserDataManager* m = Loaded();
    // Unlike characters and shop items, reward days are not a set: adding 3 twice stores it twice,
    // while the question whether it was claimed has the same answer.
    m->AddRewardDay(3);
    m->AddRewardDay(3);
    EXPECT_TRUE(m->IsGetRewardDay(3));
    EXPECT_FALSE(m->IsGetRewardDay(4));
    EXPECT_EQ(StoredRecordOf<UserData>("GameData").GetRewardDays, (std::vector<int>{3, 3}));
}

// ---- Aquarium.

TEST_F(UserDataManagerTest, ANewAquariumFishIsSavedAnnouncedAndPlaced) {
    UserDataManager* m = Loaded();
    // No aquarium in this scene: each new fish is still handed on to it, and its absence said once.
    auto placed = [] { return Feature::AbsentCalls("AquariumManager", "AddFish"); };
    // Fish_03 has the number 2, as the log text and the stored list show. The other overload takes
    // that number directly, so 7 below is stored as 7.
    m->NewAquariumFishData(FishType::Fish_03);
    EXPECT_EQ(placed(), 1);
    EXPECT_TRUE(engine::Log::Contains("AddFish(2)"));
    m->NewAquariumFishData(7);
    EXPECT_EQ(placed(), 2);
    m->NewAquariumFishData(FishType::Fish_03);  // already kept: refused, not duplicated

    // Still 2: a refused fish is not handed to the aquarium again, which would otherwise show one
    // more than is saved.
    EXPECT_EQ(placed(), 2);
    EXPECT_EQ(m->GetAquariumFishType(), (std::vector<int>{2, 7}));
    EXPECT_TRUE(StoredRecordOf<UserData>("GameData").NotiNewFish);
    AquariumUserData stored = StoredRecordOf<AquariumUserData>("AquariumData");
    ASSERT_EQ(stored.aquariumFishDatas.size(), 2u);
    const AquariumFishData& first = stored.aquariumFishDatas[0];
    EXPECT_EQ(first.fishLv, 0);
    // A new fish starts at level 0 with the current time as its date.
    EXPECT_EQ(first.StoredDateTime(), At(2024, 3, 15));
    EXPECT_TRUE(engine::Log::Contains("fish 2 is already in the aquarium"));

    // Raises the level by one, from 0 to 1, and writes the record.
    m->SetUpgradeAquariumFishData(FishType::Fish_03);
    EXPECT_EQ(StoredRecordOf<AquariumUserData>("AquariumData").aquariumFishDatas[0].fishLv, 1);
    EXPECT_FALSE(m->GetAquariumFishData(FishType::Fish_01));
}

TEST_F(UserDataManagerTest, AnInvalidFishDateReadsAsNowAndIsRewritten) {
    StoreJson(
        "AquariumData",
        R"({"aquariumFishDatas":[{"fishNo":4,"fishLv":2,"year":2024,"month":13,"day":1,"hour":0,"min":0,)"
        R"("sec":0}]})");
    UserDataManager* m = Loaded();
    // The clock is moved after loading. The stored time below is 09:41:07 and not noon, so the
    // date is corrected when the fish is read and not during Load.
    SetNow(At(2024, 3, 15, 9, 41, 7));
    EXPECT_EQ(m->GetAquariumFishData(4)->GetDateTime(), At(2024, 3, 15, 9, 41, 7));
    AquariumFishData stored = StoredRecordOf<AquariumUserData>("AquariumData").aquariumFishDatas.at(0);
    EXPECT_EQ(std::tie(stored.month, stored.hour, stored.min, stored.sec), std::make_tuple(3, 9, 41, 7));
    // The correction replaces the date and leaves the level alone.
    EXPECT_EQ(stored.fishLv, 2);
}

TEST_F(UserDataManagerTest, FishTimersFromSecondsKeepTheFractions) {
    UserDataManager* m = Loaded();
    m->NewAquariumFishData(FishType::Fish_01);
    m->NewAquariumFishData(FishType::Fish_02);
    // With the clock at 12:00:00.6, adding 0.5 seconds gives 1.1 and is stored as second 1;
    // dropping the clock's fraction first would give 0. Adding 90.25 gives 90.85, stored as
    // 12:01:30, so the fraction is cut off after the sum and not rounded up.
    SetNow(At(2024, 3, 15, 12, 0, 0) + std::chrono::milliseconds(600));
    m->SetDateTimeAquariumFishData({{FishType::Fish_01, 0.5f}, {FishType::Fish_02, 90.25f}});
    AquariumUserData stored = StoredRecordOf<AquariumUserData>("AquariumData");
    EXPECT_EQ(stored.aquariumFishDatas[0].StoredDateTime(), At(2024, 3, 15, 12, 0, 1));
    EXPECT_EQ(stored.aquariumFishDatas[1].StoredDateTime(), At(2024, 3, 15, 12, 1, 30));

    // This overload takes the finished time and not a number of seconds, and accepts one that lies
    // before the fish's present date.
    m->SetDateTimeAquariumFishData(FishType::Fish_02, At(2023, 12, 31, 23, 59, 59));
    EXPECT_EQ(StoredRecordOf<AquariumUserData>("AquariumData").aquariumFishDatas[1].StoredDateTime(),
              At(2023, 12, 31, 23, 59, 59));
}

TEST_F(UserDataManagerTest, RemovingACoinTakesTheFirstOfThatValueAndAlwaysWrites) {
    UserDataManager* m = Loaded();
    m->AddAquariumCoinData(std::vector<int>{50, 20, 50});
    // The list holds 50 twice. The first one goes and the rest keep their order, so {50, 20, 50}
    // becomes {20, 50} and not {50, 20}.
    m->RemoveAquariumCoinData(50);
    EXPECT_EQ(m->GetAquariumCoins(), (std::vector<int>{20, 50}));
    EXPECT_EQ(StoredRecordOf<AquariumUserData>("AquariumData").aquariumCoinDatas, (std::vector<int>{20, 50}));
    // With the record deleted, finding it again proves a write, although there is no coin of 99 to
    // remove.
    Prefs::DeleteKey("AquariumData");
    m->RemoveAquariumCoinData(99);
    EXPECT_TRUE(Stored("AquariumData"));
}

// ---- Shop, characters, upgrades, missions.

TEST_F(UserDataManagerTest, AddingAnOwnedShopItemChangesAndWritesNothing) {
    UserDataManager* m = Loaded();
    m->AddShopItem(ShopItemType::Rod, 3);
    EXPECT_EQ(StoredRecordOf<ItemUserData>("ItemData").rodList, (std::vector<int>{0, 3}));
    // Deleting the record makes a write visible: had adding the owned rod saved anything, the key
    // would be back.
    Prefs::DeleteKey("ItemData");
    m->AddShopItem(ShopItemType::Rod, 3);
    EXPECT_FALSE(Stored("ItemData"));
    EXPECT_EQ(m->GetItemUserData().rodList, (std::vector<int>{0, 3}));

    // This one is new, so the whole record is written again, including rod 3 from memory.
    m->AddShopItem(ShopItemType::Ship, 2);
    // The selection is kept in GameData as BoatNo, apart from the list of owned boats in ItemData.
    m->SetSelectShopItem(ShopItemType::Ship, 2);
    EXPECT_EQ(StoredRecordOf<UserData>("GameData").BoatNo, 2);
    EXPECT_EQ(m->GetSelectShopItem(ShopItemType::Ship), 2);
    EXPECT_EQ(m->GetSelectShopItem(ShopItemType::Rod), 0);
    // A number outside the known item types: the selection reads as -1, nothing counts as owned,
    // and adding to it leaves all four lists as they were.
    auto unknown = static_cast<ShopItemType>(7);
    EXPECT_EQ(m->GetSelectShopItem(unknown), -1);
    EXPECT_FALSE(m->IsContainsShopItem(unknown, 0));
    m->AddShopItem(unknown, 5);
    EXPECT_EQ(StoredJson("ItemData"),
              R"({"boatList":[0,2],"rodList":[0,3],"characterList":[0],"unlockChacterList":[]})");
}

TEST_F(UserDataManagerTest, TheNextCharacterToRescueSkipsOwnedOnesAndNeverPicksZero) {
    struct Case {
        std::vector<int> extraOwned;  // besides 0
        int rescueNo;
        int tableCount;
        int expected;
    };
    // The search starts after the current number. In the first case it goes from 4 to 5, which is
    // free. In the second it goes from 5 past the end of a table of 6, passes 0, finds 1 and 2
    // owned and stops at 3.
    const Case cases[] = {
        {{1, 2}, 4, 6, 5},
        {{1, 2, 5}, 5, 6, 3},        // wraps past the end and passes 0 without considering it
        {{1, 2, 3, 4, 5}, 2, 6, 2},  // all owned: nothing left, nothing changes
        {{}, 0, 1, 0},               // a table of one: only character 0 exists
    };
    for (const Case& c : cases) {
        Restart();
        Prefs::DeleteAll();
        UserDataManager* m = Loaded();
        // Restart has made another manager, so the provider must be set again for each case. It
        // supplies the size of the table, the number at which the search wraps.
        m->CharacterCountProvider = [count = c.tableCount] { return count; };
        for (int no : c.extraOwned) m->AddCharacter(no);
        m->SetCharacterRescueNo(c.rescueNo);
        m->SetNextRescueCharacter();
        EXPECT_EQ(m->CharacterRescueNo(), c.expected) << "from " << c.rescueNo;
        EXPECT_EQ(StoredRecordOf<UserData>("GameData").CharacterRescueNo, c.expected);
    }
    // Without the table nobody is left to rescue.
    Manager()->CharacterCountProvider = nullptr;
    // Without a provider the size of the table is unknown, so no search is made and the current
    // number 4 stays.
    Manager()->SetCharacterRescueNo(4);
    EXPECT_FALSE(Manager()->IsRemainRescueCharacter());
    Manager()->SetNextRescueCharacter();
    EXPECT_EQ(Manager()->CharacterRescueNo(), 4);
}

TEST_F(UserDataManagerTest, CharactersAndUnlocksAreSets) {
    UserDataManager* m = Loaded();
    m->AddCharacter(4);
    m->AddCharacter(4);
    // Character 0, owned from the start, and 4, which is counted once although it was added twice.
    EXPECT_EQ(m->GetCharacterCount(), 2);
    EXPECT_TRUE(m->IsContainsCharacter(4));
    m->AddUnlockCharacter(6);
    m->AddUnlockCharacter(6);
    EXPECT_TRUE(m->IsContainsUnlockCharacter(6));
    m->RemoveUnlockCharacter(6);
    // Number 8 was never unlocked; removing it has no effect.
    m->RemoveUnlockCharacter(8);
    EXPECT_FALSE(m->IsContainsUnlockCharacter(6));
    EXPECT_EQ(StoredJson("ItemData"),
              R"({"boatList":[0],"rodList":[0],"characterList":[0,4],"unlockChacterList":[]})");
}

TEST_F(UserDataManagerTest, UpgradeLevelsMapToTheirFields) {
    struct Case {
        UpgradeType type;
        const char* member;
    };
    // The names do not all correspond: BoatFishingRange is stored as rodRangeLv.
    const Case cases[] = {
        {UpgradeType::RodCount, "rodCountLv"},         {UpgradeType::RodPower, "rodPowerLv"},
        {UpgradeType::BoatSpeed, "boatSpeedLv"},       {UpgradeType::BoatCapacity, "boatCapacityLv"},
        {UpgradeType::BoatFishingRange, "rodRangeLv"}, {UpgradeType::AquariumCapacity, "aquariumCapacityLv"},
    };
    UserDataManager* m = Loaded();
    int level = 10;
    for (const Case& c : cases) {
        // The first overload sets the level and the second raises it by one, so RodCount goes to
        // 10 and then 11. Every type ends at a different level, from 11 to 16, which exposes two
        // types that share a field.
        m->SetUpgradeLv(c.type, level);
        m->SetUpgradeLv(c.type);
        EXPECT_EQ(m->GetUpgradeLv(c.type), level + 1) << c.member;
        EXPECT_NE(
            StoredJson("UpgradeData").find("\"" + std::string(c.member) + "\":" + std::to_string(level + 1)),
            std::string::npos)
            << c.member;
        ++level;
    }
    m->SetAquariumAutomaticLv(3);
    EXPECT_EQ(StoredRecordOf<UpgradeUserData>("UpgradeData").aquariumAutoMaticLv, 3);

    auto unknown = static_cast<UpgradeType>(42);
    EXPECT_EQ(m->GetUpgradeLv(unknown), -1);
    std::string before = StoredJson("UpgradeData");
    // The record is deleted to show whether a write happens. For an unknown type the level is
    // dropped, but the record is still written, unlike the shop items, where an unknown type
    // leaves the store alone.
    Prefs::DeleteKey("UpgradeData");
    m->SetUpgradeLv(unknown, 9);
    EXPECT_EQ(StoredJson("UpgradeData"), before);  // written, unchanged
}

TEST_F(UserDataManagerTest, DailyMissionCountsAndRewards) {
    UserDataManager* m = Loaded();
    m->AddDailyMissionCount(0, 2);
    // Counts add up, 2 + 3 = 5, and are not replaced by the later value.
    m->AddDailyMissionCount(0, 3);
    m->SetDailyMissionReward(2, true);
    EXPECT_EQ(m->GetDailyMissionCount(0), 5);
    EXPECT_TRUE(m->IsGetDailyMissionReward(2));
    EXPECT_EQ(StoredJson("DailyMissionData"),
              R"({"DailyMission":[5,0,0],"DailyMissionReward":[false,false,true]})");
    // A mission number that does not exist is logged and changes nothing.
    m->AddDailyMissionCount(3, 1);
    m->SetDailyMissionReward(-1, true);
    // Asking for a mission that does not exist gives 0, so the caller cannot tell it from one
    // without progress.
    EXPECT_EQ(m->GetDailyMissionCount(3), 0);
    EXPECT_TRUE(engine::Log::Contains("there is no daily mission 3"));
    // Clears the reward flags together with the counts; mission 2 was claimed above and can be
    // claimed again.
    m->ClearDailyMissionCount();
    EXPECT_EQ(StoredJson("DailyMissionData"),
              R"({"DailyMission":[0,0,0],"DailyMissionReward":[false,false,false]})");
}

// ---- Properties and settings.

TEST_F(UserDataManagerTest, EveryPropertySetterWritesGameData) {
    struct Case {
        std::function<void(UserDataManager&)> set;
        const char* member;  // as stored afterwards
    };
    // Where a setting starts out true, as with Haptic and the two star rewards, the case sets it
    // to false, so that a match cannot come from the default.
    const Case cases[] = {
        {[](UserDataManager& m) { m.SetABTest(1); }, R"("ABTest":1)"},
        {[](UserDataManager& m) { m.SetReview(true); }, R"("Review":true)"},
        {[](UserDataManager& m) { m.SetStageNo(7); }, R"("StageNo":7)"},
        {[](UserDataManager& m) { m.SetAttempt(2); }, R"("Attempt":2)"},
        {[](UserDataManager& m) { m.SetCharacterSelectNo(3); }, R"("CharacterSelectNo":3)"},
        {[](UserDataManager& m) { m.SetEnableRescue(true); }, R"("EnableRescue":true)"},
        {[](UserDataManager& m) { m.SetNotiNewFish(true); }, R"("NotiNewFish":true)"},
        {[](UserDataManager& m) { m.SetMoney(1234567); }, R"("Money":1234567)"},
        {[](UserDataManager& m) { m.SetGem(45); }, R"("Gem":45)"},
        {[](UserDataManager& m) { m.SetAquariumStackMoney(88); }, R"("AquariumStackMoney":88)"},
        {[](UserDataManager& m) { m.SetBoatNo(4); }, R"("BoatNo":4)"},
        {[](UserDataManager& m) { m.SetRodNo(5); }, R"("RodNo":5)"},
        {[](UserDataManager& m) { m.SetHaptic(false); }, R"("Haptic":false)"},
        {[](UserDataManager& m) { m.SetTutorial(true); }, R"("Tutorial":true)"},
        {[](UserDataManager& m) { m.SetTutorialAquarium(true); }, R"("TutorialAquarium":true)"},
        {[](UserDataManager& m) { m.SetStageRewardTwoStar(false); }, R"("StageRewardTwoStar":false)"},
        {[](UserDataManager& m) { m.SetStageRewardThreeStar(false); }, R"("StageRewardThreeStar":false)"},
        {[](UserDataManager& m) { m.SetGoldenStage(2); }, R"("GoldenStageNo":2)"},
        {[](UserDataManager& m) { m.SetDay(9); }, R"("Day":9)"},
    };
    UserDataManager* m = Loaded();
    for (const Case& c : cases) {
        // Deleting the record before each setter ties the write to that setter; otherwise the text
        // left by the previous one could hide a setter that saves nothing.
        Prefs::DeleteKey("GameData");
        c.set(*m);
        EXPECT_NE(StoredJson("GameData").find(c.member), std::string::npos) << c.member;
    }
    // Sets both star rewards at once. The table left both false, so finding them true shows that
    // each was changed.
    m->SetStageRewardStar(true);
    UserData user = StoredRecordOf<UserData>("GameData");
    EXPECT_TRUE(user.StageRewardTwoStar && user.StageRewardThreeStar);
    // The values from the earlier cases are still there: a setter changes its own field and writes
    // the rest of the record as it is in memory.
    EXPECT_EQ(m->Money(), 1234567);
    EXPECT_EQ(m->GoldenStage(), 2);
}

TEST_F(UserDataManagerTest, KeyStringsComeFromTheAssetsSettings) {
    const std::string otherKey = "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ";
    fs::create_directories(dir / "Settings");
    // The file names one key string and leaves out the others, so just the records using commonKey
    // may change. It is written before Restart, because the settings have to be there when the new
    // manager loads.
    std::ofstream(dir / "Settings" / "save.json") << R"({"commonKey":")" << otherKey << R"("})";
    Restart();
    Loaded();
    std::string stored = Prefs::GetString("UpgradeData", "");
    // Had the setting been ignored, the built-in string would still decipher this record.
    // GameData, checked below, stays with its built-in string.
    EXPECT_FALSE(AES256Cipher::AES_decrypt(stored, keys.commonKey));
    EXPECT_TRUE(AES256Cipher::AES_decrypt(stored, otherKey));
    EXPECT_TRUE(AES256Cipher::AES_decrypt(Prefs::GetString("GameData", ""), keys.gameDataKey));
}

// Needs no store or engine, so it stands outside the fixture, and it reads the settings file from
// the source tree, not from a test directory.
TEST(SaveSettingsFile, TheShippedKeyStringsAreTheBuiltInOnes) {
    // Saves made with one must stay readable with the other.
    std::ifstream file(fs::path(REEL_SOURCE_DIR) / "assets" / "Settings" / "save.json");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that cannot be opened yields an empty text, and the test stops here instead of
    // comparing strings that were never read.
    ASSERT_FALSE(text.empty());
    std::string error;
    SaveSettings shipped = SaveSettings::FromJsonText(text, &error);
    EXPECT_EQ(error, "");
    SaveSettings builtIn;
    EXPECT_EQ(shipped.gameDataKey, builtIn.gameDataKey);
    EXPECT_EQ(shipped.itemKey, builtIn.itemKey);
    EXPECT_EQ(shipped.commonKey, builtIn.commonKey);
}
