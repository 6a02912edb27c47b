// The mission popup, the options popup and the developer panel as a player sees them: the
// whole game rendered off-screen, each picture written to the build folder for a look by
// eye, and a few pixels checked where the states must read differently.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Engine.h"
#include "engine/sdk/Sdk.h"
#include "game/core/ServiceSingleton.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameScene.h"
#include "game/missions/MissionManager.h"
#include "game/missions/UIPopup_Mission.h"
#include "game/options/UIPopup_Option.h"
#include "game/save/LocalClock.h"
#include "game/save/UserDataManager.h"
#include "game/ui/UIDebug.h"
#include "game/ui/UIManager.h"
#include "tests/support/LookShot.h"

namespace {

class PopupLook : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        ServiceSingletonRegistry::ResetAll();
        saveDir =
            fs::temp_directory_path() / ("reel_look_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(saveDir);
        fs::create_directories(saveDir);
        const DateTime noon = LocalClock::FromLocal(2026, 3, 10, 12, 0, 0).value();
        LocalClock::SetNowSource([noon] { return noon; });
        engine::EngineOptions options;
        options.display.mode = engine::DisplayMode::Offscreen;
        options.display.width = 720;
        options.display.height = 1280;
        options.virtualFrameSeconds = 0.02f;
        game = std::make_unique<engine::Engine>(options);
        std::string error;
        ASSERT_TRUE(game->Init(&error)) << "no off-screen GL context: " << error;
        engine::Log::ClearLines();
        engine::Assets::SetRoot(REEL_SOURCE_DIR "/assets");
        engine::Prefs::Open(saveDir / "prefs.sqlite3");
        GameScene::Build(GameScene::Settings{saveDir.string(), true});
        GameManager::OnGameStart();
        for (int i = 0; i < 1000 && GameManager::instance()->CurrentGameStep() != GameStep::InGame; ++i)
            game->RunFrame();
        ASSERT_EQ(GameManager::instance()->CurrentGameStep(), GameStep::InGame);
        game->RunFrames(10);
    }
    void TearDown() override {
        if (game) {
            game->scene().ApplicationQuit();
            game->scene().Clear();
        }
        engine::sdk::Sdk::Shutdown();
        engine::Prefs::Close();
        game.reset();
        ServiceSingletonRegistry::ResetAll();
        LocalClock::SetNowSource({});
        std::filesystem::remove_all(saveDir);
    }

    std::shared_ptr<engine::Texture> Shoot(const std::string& name) {
        return ShootLook(*game, "look_" + name);
    }
    // The pixel at the middle of a UI element (UI world positions are screen pixels).
    static engine::Color At(const engine::Texture& picture, const engine::Transform& element) {
        engine::Vector3 p = element.position();
        return picture.GetPixel(static_cast<int>(p.x), picture.height() - 1 - static_cast<int>(p.y));
    }
    // The pixel `dx`, `dy` screen pixels away from an element's pivot.
    static engine::Color Near(const engine::Texture& picture, const engine::Transform& element, float dx,
                              float dy) {
        engine::Vector3 p = element.position();
        return picture.GetPixel(static_cast<int>(p.x + dx),
                                picture.height() - 1 - static_cast<int>(p.y + dy));
    }
    static float Brightness(const engine::Color& c) { return (c.r + c.g + c.b) / 3.0f; }

    UIManager* UI() const { return UIManager::instance(); }
    UserDataManager* User() const { return UserDataManager::instance(); }

    std::filesystem::path saveDir;
    std::unique_ptr<engine::Engine> game;
};

}  // namespace

TEST_F(PopupLook, TheMissionPopupTellsClaimedClaimableAndLockedDaysAndFinishedFromRunningMissions) {
    // Day 2: day 1 claimed, day 2 free to claim, days 3 to 5 locked; the catch mission done,
    // the play-time mission running.
    User()->SetDay();
    User()->SetDay(2);
    User()->ClearDailyMissionCount();
    User()->AddRewardDay(1);
    MissionManager::instance()->RefreshMission();
    const auto* today = MissionManager::TodayDailyMissions();
    ASSERT_NE(today, nullptr);
    User()->AddDailyMissionCount(0, (*today)[0].Goal);
    User()->AddDailyMissionCount(1, 1);
    UI()->SetPopup(PopupType::Mission);
    game->RunFrames(30);
    auto picture = Shoot("mission_popup");
    ASSERT_NE(picture, nullptr);

    auto* popup = UI()->GetPopup<UIPopup_Mission>();
    UIItem_DayMission* claimed = popup->dayItems[0].Get();
    UIItem_DayMission* free = popup->dayItems[1].Get();
    UIItem_DayMission* locked = popup->dayItems[2].Get();
    EXPECT_EQ(claimed->UnlockState(), 0);
    EXPECT_EQ(free->UnlockState(), 1);
    EXPECT_EQ(locked->UnlockState(), -1);
    // The free mark is green, the padlock's veil darkens its tile, the tick is green.
    engine::Color freeMark = At(*picture, free->freeMark->transform());
    EXPECT_GT(freeMark.g, freeMark.r + 0.3f);
    // Just inside the left rim, halfway down (tiles hang from their top-left corner): the
    // locked tile is veiled, the free one white.
    EXPECT_LT(Brightness(Near(*picture, locked->transform(), 10, -95)), 0.75f);
    EXPECT_GT(Brightness(Near(*picture, free->transform(), 10, -95)), 0.9f);
    engine::Color tick = Near(*picture, claimed->transform(), 52, -90);
    EXPECT_GT(tick.g, tick.b);
    // The finished mission shows its green claim button, the running one its gauge.
    UIItem_DailyMission* done = popup->dailyItems[0].Get();
    UIItem_DailyMission* running = popup->dailyItems[1].Get();
    EXPECT_TRUE(done->claimMark->activeSelf());
    EXPECT_TRUE(running->gauge->activeSelf());
    engine::Color claim = Near(*picture, done->claimButton->transform(), 10, -34);  // left of the label
    EXPECT_GT(claim.g, claim.r + 0.3f);
}

TEST_F(PopupLook, TheOptionsPopupShowsItsSwitchesAndHidesTheGestureAreas) {
    UI()->SetPopup(PopupType::Option);
    game->RunFrames(30);
    auto picture = Shoot("options_popup");
    ASSERT_NE(picture, nullptr);
    auto* options = UI()->GetPopup<UIPopup_Option>();
    engine::Color toggle = At(*picture, options->img_haptics[0]->transform());
    EXPECT_GT(toggle.g, toggle.r + 0.3f);  // vibration on: the green switch
    // The hidden areas show the card under them.
    engine::Color corner = Near(*picture, options->debugTouchAreas[2]->transform(), -55, 55);
    EXPECT_GT(Brightness(corner), 0.85f);
}

TEST_F(PopupLook, TheDeveloperPanelLaysItsButtonsOverTheSea) {
    GameManager::instance()->Develop = true;
    UI()->UIDebug()->Show();
    game->RunFrames(10);
    auto picture = Shoot("developer_panel");
    ASSERT_NE(picture, nullptr);
    UIDebug* panel = UI()->UIDebug();
    engine::Color money =
        At(*picture, panel->buttons[static_cast<size_t>(UIDebug::ButtonType::money)]->transform());
    EXPECT_LT(Brightness(money), 0.5f);  // the dark developer buttons
    UI()->UIDebug()->Press(UIDebug::ButtonType::stage);
    game->RunFrames(5);
    auto stages = Shoot("developer_panel_stages");
    ASSERT_NE(stages, nullptr);
}
