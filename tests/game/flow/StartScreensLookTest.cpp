// The two screens before play, as a player sees them: the loading screen early in the load
// chain and the error screen after bad data. Only their own widgets show: no currency bar,
// no alerts, no developer panel, no popup.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Engine.h"
#include "engine/sdk/Sdk.h"
#include "game/core/ServiceSingleton.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameScene.h"
#include "game/ui/UIAlret.h"
#include "game/ui/UIDebug.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UILoading.h"
#include "game/ui/UIManager.h"
#include "tests/support/LookShot.h"

namespace fs = std::filesystem;

namespace {

// Half the reference resolution keeps the frames cheap; the canvas scales by 0.5.
constexpr int Width = 360, Height = 640;

class StartScreensLook : public ::testing::Test {
protected:
    void SetUp() override {
        saveDir =
            fs::temp_directory_path() / ("reel_start_look_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(saveDir);
        fs::create_directories(saveDir);
        assetsDir = REEL_SOURCE_DIR "/assets";
    }
    // Starts the game as a process would, on an off-screen display.
    void Launch() {
        engine::EngineOptions options;
        options.display.mode = engine::DisplayMode::Offscreen;
        options.display.width = Width;
        options.display.height = Height;
        options.virtualFrameSeconds = 1.0f / 60.0f;
        engine::Log::ClearLines();
        engine::Assets::SetRoot(assetsDir);
        ASSERT_TRUE(engine::Prefs::Open(saveDir / "prefs.sqlite3"));
        game = std::make_unique<engine::Engine>(options);
        std::string error;
        ASSERT_TRUE(game->Init(&error)) << "no off-screen GL context: " << error;
        GameScene::Build(GameScene::Settings{saveDir.string(), true});
        GameManager::OnGameStart();
    }
    void TearDown() override {
        if (game) {
            engine::Time::SetTimeScale(1.0f);
            game->scene().ApplicationQuit();
            game->scene().Clear();
            engine::sdk::Sdk::Shutdown();
            game.reset();
        }
        engine::Prefs::Close();
        ServiceSingletonRegistry::ResetAll();
        fs::remove_all(saveDir);
    }

    std::shared_ptr<engine::Texture> Shoot(const std::string& name) {
        return ShootLook(*game, "start_look_" + name);
    }

    // Neither the currency bar, an alert, the developer panel nor a popup is up.
    void ExpectOnlyTheStartScreen() {
        UIManager* ui = UIManager::instance();
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(ui->uiGlobal.Get(), nullptr);
        EXPECT_FALSE(ui->uiGlobal->gameObject().activeInHierarchy()) << "currency bar";
        for (const auto& alret : ui->uiGlobal->uiAlrets) {
            ASSERT_NE(alret.Get(), nullptr);
            EXPECT_FALSE(alret->gameObject().activeInHierarchy()) << alret->gameObject().name();
        }
        ASSERT_NE(ui->uiDebug.Get(), nullptr);
        EXPECT_FALSE(ui->uiDebug->gameObject().activeInHierarchy()) << "developer panel";
        for (const auto& popup : ui->popups) {
            if (!popup.Get()) continue;
            EXPECT_FALSE(popup->gameObject().activeInHierarchy()) << popup->gameObject().name();
        }
        UIRoot* loading = ui->uis[ToInt(GameStep::Loading)].Get();
        ASSERT_NE(loading, nullptr);
        EXPECT_TRUE(loading->gameObject().activeInHierarchy());
    }

    // The top of the screen, where the currency bar, the developer panel and the alerts
    // would sit, shows only the loading screen's sea-blue backdrop (the badge excepted).
    static void ExpectPlainBackdropAtTheTop(const engine::Texture& picture) {
        const float s = static_cast<float>(Width) / 720.0f;  // picture pixels per canvas unit
        const int badgeLeft = static_cast<int>((360 - 100) * s),
                  badgeRight = static_cast<int>((360 + 100) * s);
        const int badgeTop = static_cast<int>((640 - 300 - 100) * s);
        int foreign = 0;
        for (int y = 0; y < static_cast<int>(400 * s); y += 3)
            for (int x = 0; x < picture.width(); x += 3) {
                if (x >= badgeLeft && x <= badgeRight && y >= badgeTop) continue;
                engine::Color c = picture.GetPixel(x, y);
                const bool seaBlue = c.b > c.r + 0.1f && (c.r + c.g + c.b) / 3.0f < 0.7f;
                if (!seaBlue) ++foreign;
            }
        EXPECT_EQ(foreign, 0) << "pixels of another widget over the backdrop";
    }

    static float Brightness(const engine::Color& c) { return (c.r + c.g + c.b) / 3.0f; }

    fs::path saveDir;
    fs::path assetsDir;
    std::unique_ptr<engine::Engine> game;
};

}  // namespace

TEST_F(StartScreensLook, TheLoadingScreenShowsOnlyItsTitleBadgeAndBar) {
    Launch();
    ASSERT_TRUE(game);
    while (engine::Time::time() < 0.05f) game->RunFrame();
    ASSERT_EQ(GameManager::instance()->CurrentGameStep(), GameStep::Loading);
    ExpectOnlyTheStartScreen();
    auto picture = Shoot("loading");
    ASSERT_NE(picture, nullptr);
    ExpectPlainBackdropAtTheTop(*picture);
    // What belongs there: the sun-yellow badge and the light title.
    const float s = static_cast<float>(Width) / 720.0f;
    engine::Color badge =
        picture->GetPixel(static_cast<int>((360 - 70) * s), static_cast<int>((640 - 300) * s));
    EXPECT_GT(badge.r, 0.8f);
    EXPECT_GT(badge.g, 0.6f);
    EXPECT_LT(badge.b, 0.4f);
    int light = 0;
    for (int x = 0; x < Width; ++x)
        light += Brightness(picture->GetPixel(x, static_cast<int>((640 - 110) * s))) > 0.8f ? 1 : 0;
    EXPECT_GT(light, 10) << "the title is not drawn";
}

TEST_F(StartScreensLook, TheErrorScreenShowsOnlyTheReasonOverTheLoadingScreen) {
    // A copy of the assets with the first fish's power made text.
    fs::path assets = saveDir / "assets";
    fs::copy(REEL_SOURCE_DIR "/assets", assets, fs::copy_options::recursive);
    std::string table;
    {
        std::ifstream in(assets / "Table" / "Table_Fish.csv", std::ios::binary);
        table.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string power = ",Fish_01,Fish_01,1,";
    size_t at = table.find(power);
    ASSERT_NE(at, std::string::npos);
    table.replace(at, power.size(), ",Fish_01,Fish_01,strong,");
    std::ofstream(assets / "Table" / "Table_Fish.csv", std::ios::binary) << table;
    assetsDir = assets;

    Launch();
    ASSERT_TRUE(game);
    for (int i = 0; i < 400 && !GameManager::instance()->FatalError(); ++i) game->RunFrame();
    ASSERT_TRUE(GameManager::instance()->FatalError().has_value());
    game->RunFrames(3);  // the screen takes up the reason
    ExpectOnlyTheStartScreen();
    engine::Transform* panel =
        UIManager::instance()->uis[ToInt(GameStep::Loading)]->transform().Find("ErrorPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->gameObject().activeInHierarchy());
    auto picture = Shoot("error");
    ASSERT_NE(picture, nullptr);
    ExpectPlainBackdropAtTheTop(*picture);
    // The light card of the reason, below the title.
    const float s = static_cast<float>(Width) / 720.0f;
    engine::Color card =
        picture->GetPixel(static_cast<int>((360 - 290) * s), static_cast<int>((640 + 250 + 150) * s));
    EXPECT_GT(Brightness(card), 0.85f);
}
