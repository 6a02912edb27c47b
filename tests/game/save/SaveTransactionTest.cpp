// Operations that change several saved records keep them whole: every record they change
// goes to the store in one batch, and a fault inside that batch (where a kill would land)
// leaves all of them as they were.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "game/flow/GameManager.h"
#include "game/missions/MissionManager.h"
#include "game/save/LocalClock.h"
#include "game/save/SaveRecords.h"
#include "game/save/UserDataManager.h"
#include "tests/support/GameSession.h"
#include "tests/support/StoreFaults.h"

namespace fs = std::filesystem;
using engine::Prefs;

namespace {

// Fixture that gives every run a whole game on an empty store. StartFresh builds the session and
// plays it up to the point where operations can run, and Stored takes the snapshots that are
// compared before and after an operation.
class SaveTransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ServiceSingletonRegistry::ResetAll();
        dir = fs::temp_directory_path() / ("reel_transaction_" + std::to_string(::getpid()));
    }
    void TearDown() override {
        // The time source and the singletons are static and would outlast the test. The session
        // goes before the store it saves to is closed, and the directory goes last.
        LocalClock::SetNowSource({});
        session.reset();
        Prefs::Close();
        ServiceSingletonRegistry::ResetAll();
        fs::remove_all(dir);
    }
    bool StartFresh() {
        // The running session must be gone before its directory is deleted under it.
        session.reset();
        fs::remove_all(dir);
        fs::create_directories(dir);
        session = std::make_unique<GameSession>(dir);
        return session->RunUntilPlaying();
    }
    // Raw values in the order of SaveKey::All, so two snapshots compare position by position, and
    // a record that appears or disappears counts as a difference too.
    static std::vector<std::optional<std::string>> Stored() {
        std::vector<std::optional<std::string>> values;
        for (std::string_view key : SaveKey::All) values.push_back(Prefs::Read(std::string(key)).value);
        return values;
    }
    UserDataManager* User() const { return UserDataManager::instance(); }
    GameManager* Game() const { return GameManager::instance(); }

    fs::path dir;
    std::unique_ptr<GameSession> session;
};

}  // namespace

TEST_F(SaveTransactionTest, EveryRecordAnOperationChangesIsSavedTogetherOrNotAtAll) {
    struct Case {
        const char* what;
        std::function<void()> setup;   // at sea, before the records are watched
        std::function<void()> action;  // the operation
        std::vector<std::string> records;
        std::function<bool()> done;  // the operation's effect, in memory
    };
    // The lambdas look the managers up when they run: no session exists yet while this table is
    // built, and each run starts another one.
    const Case cases[] = {
        {"an upgrade paid with money",
         [&] { User()->SetMoney(100000); },
         [&] { Game()->Upgrade(UpgradeType::BoatSpeed); },
         {"GameData", "UpgradeData"},
         [&] { return User()->GetUpgradeLv(UpgradeType::BoatSpeed) == 1 && User()->Money() < 100000; }},
        {"a stage passed",
         [&] {
             User()->SetTutorial(true);
             Game()->StageSave(true, false);
             Game()->PlayerSave(true);
         },
         [&] { Game()->Next(); },
         {"GameData", "StageSaveData", "PlayerSaveData"},
         [&] { return User()->StageNo() == 1; }},
        {"a new day",
         [&] {
             // SetDay() marks today as played and SetDay(3) sets the day counter. With the clock
             // 24 hours ahead the refresh meets a new date, and the counter goes from 3 to 4.
             User()->SetDay();
             User()->SetDay(3);
             LocalClock::SetNowSource(
                 [] { return std::chrono::system_clock::now() + std::chrono::hours(24); });
         },
         [&] { MissionManager::instance()->RefreshMission(); },
         {"GameData", "DailyMissionData"},
         [&] { return User()->Day() == 4; }},
        {"a day's boat reward claimed",
         [&] { User()->SetDay(7); },
         [&] { MissionManager::instance()->Claim(7, nullptr, {}); },
         {"GameData", "ItemData"},
         [&] { return User()->IsGetRewardDay(7) && User()->IsContainsShopItem(ShopItemType::Ship, 2); }},
        {"a daily mission claimed",
         [&] { User()->AddDailyMissionCount(0, 1000); },
         [&] {
             MissionManager::instance()->ClaimDailyMission(0, nullptr, ExplainType::Mission_CatchFish, {});
         },
         {"GameData", "DailyMissionData"},
         [&] { return User()->IsGetDailyMissionReward(0); }},
    };
    for (const Case& c : cases) {
        for (bool fault : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (fault ? ", a fault inside its batch" : ""));
            ASSERT_TRUE(StartFresh());
            c.setup();
            // Taken after setup, so that setup's own writes belong to the state a failed batch
            // must leave.
            const auto before = Stored();
            {
                StoreFaults store;
                if (fault) store.FailWhenAllWritten(c.records);
                c.action();
                // Checked in both runs: the operation takes effect in memory even when its batch
                // fails.
                EXPECT_TRUE(c.done());
                EXPECT_TRUE(store.OneBatchHolds(c.records));
                // Also shows that the fault was really met; otherwise the faulty run could pass
                // without testing anything.
                EXPECT_EQ(store.Failed(), fault);
            }
            // The new-day case moved the clock, and StartFresh does not set it back.
            LocalClock::SetNowSource({});
            EXPECT_EQ(User()->StoreFailure().has_value(), fault);
            if (fault) {
                EXPECT_EQ(Stored(), before) << "a record of the operation was saved without the others";
            } else {
                // An operation that wrote nothing would satisfy the comparison above, so the run
                // without a fault must show a change.
                EXPECT_NE(Stored(), before);
            }
        }
    }
}
