/*
 * Runs the start-up chain from a new session to play, using the log as a trace of what happened
 * and in what order. Each test builds a GameSession on its own save folder, advances it by frames
 * or seconds, then looks up exact log lines and reads the managers' singletons. A session that
 * opens the same folder again sees what the earlier one saved, which is how a second launch is
 * imitated. The clock source and the asset root are shared global state, so a test sets them at a
 * fixed point in relation to the session and its frames.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Engine.h"
#include "engine/sdk/Sdk.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameScene.h"
#include "game/save/LocalClock.h"
#include "game/save/UserDataManager.h"
#include "game/ui/UIManager.h"
#include "tests/support/GameSession.h"

namespace fs = std::filesystem;

namespace {

// Gives the position of the first line that equals the text exactly, or npos. As npos is the
// largest size_t, a missing line compares as later than any found one, so an order check needs a
// separate check that the last line exists.
size_t IndexOf(const std::string& line) {
    const auto& lines = engine::Log::Lines();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == line) return i;
    return std::string::npos;
}

// The folder name holds the process id and the test name, so tests running at the same time in
// different processes do not share saves.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        saveDir =
            fs::temp_directory_path() / ("reel_startup_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(saveDir);
        fs::create_directories(saveDir);
    }
    void TearDown() override {
        // The source outlives the test that installed it, so it is taken off here. The test body's
        // sessions are already destroyed by now, and the folder goes after them.
        LocalClock::SetNowSource(nullptr);
        fs::remove_all(saveDir);
    }
    fs::path saveDir;
};

}  // namespace

TEST_F(StartupTest, RunsTheSequenceInOrderAndEntersPlay) {
    GameSession game(saveDir);
    GameManager* manager = GameManager::instance();
    EXPECT_EQ(manager->CurrentGameStep(), GameStep::Loading);
    // Building the session only begins the chain; this step comes during the frames run below.
    EXPECT_EQ(IndexOf("GameManager Initialize"), std::string::npos);
    game.engine.RunSeconds(3.0f);
    size_t start = IndexOf("OnGameStart"), analytics = IndexOf("Analytics Initialized"),
           initialize = IndexOf("GameManager Initialize"), complete = IndexOf("GameManager Complete");
    // With the last line known to exist, the strict chain of comparisons below also proves that
    // the three earlier ones were logged, since a missing one would be npos and break it.
    ASSERT_NE(complete, std::string::npos);
    EXPECT_LT(start, analytics);
    EXPECT_LT(analytics, initialize);
    EXPECT_LT(initialize, complete);
    EXPECT_NE(IndexOf("ABTest Check"), std::string::npos);
    EXPECT_EQ(manager->CurrentGameStep(), GameStep::InGame);
    EXPECT_FLOAT_EQ(manager->LoadProgress(), 1.0f);
    // The in-game screen is the one shown.
    UIManager* ui = UIManager::instance();
    EXPECT_TRUE(ui->uis[ToInt(GameStep::InGame)]->gameObject().activeSelf());
    EXPECT_FALSE(ui->uis[ToInt(GameStep::Loading)]->gameObject().activeSelf());
}

TEST_F(StartupTest, TheLoadChainWaitsHalfASecondAfterAnalytics) {
    GameSession game(saveDir);
    // The time limits end the loops if a line never comes. The wait then measures about a second
    // or more, and the check below fails instead of the test hanging.
    while (IndexOf("Analytics Initialized") == std::string::npos && engine::Time::time() < 5.0f)
        game.engine.RunFrame();
    float readyAt = engine::Time::time();
    while (IndexOf("GameManager Initialize") == std::string::npos && engine::Time::time() < 6.0f)
        game.engine.RunFrame();
    // The loops notice a line only after a whole frame, so the tolerance is one and a half frames,
    // 0.025 s.
    EXPECT_NEAR(engine::Time::time() - readyAt, 0.5f, 1.5f / 60.0f);
}

TEST_F(StartupTest, FirstInstallSetsTheGroupAndYesterdayOnlyOnce) {
    // The wall clock stands a second before midnight: the run on the game clock must not
    // carry the comparison into the next day.
    const DateTime now = *LocalClock::FromLocal(2026, 3, 14, 23, 59, 59);
    LocalClock::SetNowSource([now] { return now; });
    {
        // The inner scope destroys the first session before the second one opens the same folder.
        GameSession first(saveDir);
        first.engine.RunSeconds(3.0f);
        UserDataManager* user = UserDataManager::instance();
        EXPECT_EQ(user->ABTest(), 1);
        const UserData& data = user->GetUserData();
        EXPECT_EQ(data.LastPlayYear, 2026);
        EXPECT_EQ(data.LastPlayMonth, 3);
        // Yesterday of the pinned 14 March, so a fresh save counts as last played on the 13th.
        EXPECT_EQ(data.LastPlayDay, 13);
        EXPECT_FALSE(GameManager::instance()->IsFirstInstall());
    }
    {
        GameSession second(saveDir);
        second.engine.RunSeconds(3.0f);
        // The group is kept from the save, so the check that ran in a first launch is not logged
        // again.
        EXPECT_EQ(IndexOf("ABTest Check"), std::string::npos);
        EXPECT_NE(IndexOf("GameManager Complete"), std::string::npos);
        EXPECT_EQ(UserDataManager::instance()->ABTest(), 1);
    }
}

TEST_F(StartupTest, ABrokenTableStopsStartUpWithTheReason) {
    fs::path assets = saveDir / "assets";
    fs::copy(REEL_SOURCE_DIR "/assets", assets, fs::copy_options::recursive);
    {
        engine::Assets::SetRoot(REEL_SOURCE_DIR "/assets");
        std::string original = engine::Assets::ReadBytes("Table/Table_Fish.csv").value_or("");
        ASSERT_FALSE(original.empty());
        // The first fish's power becomes text.
        const std::string power = ",Fish_01,Fish_01,1,";
        // The match includes the neighbouring columns, so only this fish's power is changed. If
        // the shipped row is ever edited, the assertion below stops the test before it runs on an
        // unbroken table.
        size_t at = original.find(power);
        ASSERT_NE(at, std::string::npos);
        std::string broken = original;
        broken.replace(at, power.size(), ",Fish_01,Fish_01,strong,");
        std::FILE* f = std::fopen((assets / "Table" / "Table_Fish.csv").c_str(), "wb");
        std::fwrite(broken.data(), 1, broken.size(), f);
        std::fclose(f);
    }
    GameSession game(saveDir);
    // Must come after the session is built and before its first frames, so that the load chain
    // picks up the broken copy.
    engine::Assets::SetRoot(assets);  // the tables are read after the SDKs have started
    game.engine.RunSeconds(3.0f);
    GameManager* manager = GameManager::instance();
    ASSERT_TRUE(manager->FatalError().has_value());
    const std::string& reason = *manager->FatalError();
    // The reason has to lead to the bad cell: it names both the table and the column.
    EXPECT_NE(reason.find("Table_Fish"), std::string::npos) << reason;
    EXPECT_NE(reason.find("Power"), std::string::npos) << reason;
    EXPECT_EQ(manager->CurrentGameStep(), GameStep::Loading);
    EXPECT_EQ(IndexOf("GameManager Complete"), std::string::npos);
}
