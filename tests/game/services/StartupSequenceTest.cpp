// The start-up calls in the game's order, against the stand-ins and a fresh save
// folder: the rows the first run leaves in analytics.sqlite3.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/runtime/Engine.h"
#include "engine/sdk/Sdk.h"
#include "game/services/AdManager.h"
#include "game/services/Analytics.h"
#include "game/services/AnalyticsCatalog.h"

using namespace engine;
using namespace engine::sdk;
namespace fs = std::filesystem;

TEST(StartupSequence, AFirstRunRecordsGameStartLevelStartStageStartAndLevel001) {
    // The process id keeps test runs side by side out of each other's folders. Anything left under
    // the same name is removed first, so the rows read later come from this run alone.
    fs::path dir = fs::temp_directory_path() / ("reel_startup_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    ServiceSingletonRegistry::ResetAll();
    {
        // This inner scope ends the engine and the SDKs before the database is opened again below.
        // The checks then read what reached the disk and not what was held in memory.
        Engine engine;
        Sdk::Configure(SdkSettings{}, dir, /*interactive=*/false);
        std::vector<std::string> order;
        // The chain is nested because each step needs the one before: the ads' answer supplies the
        // tracking flag for analytics, and only the analytics callback loads ads and reports the
        // stage.
        AdManager::instance()->InitializeAds([&](bool appTracking) {
            order.push_back("ads ready");
            Varnel::Analytics::instance()->Initialize(appTracking, [&] {
                order.push_back("analytics ready");
                AdManager::instance()->LoadAds();
                Varnel::AnalyticsCatalog::StageStarted(1, false, 0);  // GameStart, after the load chain
            });
        });
        // A separate listener outside that chain. The order check below expects it to answer last.
        Publisher::Get().OnInitialized([&] {
            order.push_back("publisher ready");
            Varnel::AnalyticsCatalog::PublisherGameStart();
            Varnel::Analytics::instance()->InitAttribution(Sdk::Settings().attributionAppToken);
        });
        engine.RunSeconds(2.0f);
        EXPECT_EQ(order, (std::vector<std::string>{"ads ready", "analytics ready", "publisher ready"}));
        engine.scene().Clear();
        Sdk::Shutdown();
    }
    ServiceSingletonRegistry::ResetAll();

    EventStore store;
    std::string error;
    ASSERT_TRUE(store.Open(dir / "analytics.sqlite3", &error)) << error;
    // Looks for an exact match of id and parameters but allows other rows of the same kind.
    auto has = [&](const char* kind, const char* id, const char* parameters) {
        for (const auto& row : store.Rows(kind))
            if (row.id == id && row.parameters == parameters) return true;
        return false;
    };
    EXPECT_TRUE(has("publisher_game_start", "GameStart", "{}"));
    EXPECT_TRUE(has("publisher_level_start", "1", R"({"level":1,"attempt":0,"levelCollection":"Normal"})"));
    EXPECT_TRUE(has("publisher_event", "StageStart", R"({"StageNo":"1"})"));
    EXPECT_TRUE(has("progression", "Level001", R"({"status":"Start"})"));
    // The store is closed before its folder is deleted, so no open database file is left behind.
    store.Close();
    fs::remove_all(dir);
}
