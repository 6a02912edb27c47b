#pragma once
// The platform SDKs of the game, as one registry: the installed mediation, publisher,
// analytics, attribution, haptics, store-review and URL-opening services (stand-ins unless replaced), their
// settings, the analytics store and the clock their delayed answers run on.
//
// Start-up: the app calls Configure once the engine (and so the scene) exists. The
// stand-ins then start by themselves: the mediation and publisher SDKs report that they
// are initialised after their configured delays.
//
// The clock: every delayed answer is a timer on the engine's real (unscaled) time, run by
// the SdkHost component's update, so all callbacks arrive on the main thread, frame by
// frame, and tests drive them with Engine::RunFrame.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/Attribution.h"
#include "engine/sdk/EventStore.h"
#include "engine/sdk/Haptics.h"
#include "engine/sdk/Mediation.h"
#include "engine/sdk/Publisher.h"
#include "engine/sdk/SdkSettings.h"
#include "engine/sdk/StoreReview.h"
#include "engine/sdk/UrlOpener.h"

namespace engine::sdk {

class HouseAdNetwork;
class HouseAnalytics;
class HouseAttribution;
class HouseHaptics;
class HouseStoreReview;
class HouseUrlOpener;

struct SdkConfig {
    std::filesystem::path saveDir;                   // analytics.sqlite3 goes here; empty: memory only
    std::string settingsPath = "Settings/sdk.json";  // inside the assets folder; empty: built-in values
    bool interactive = true;  // false (headless): house ads close by themselves after their countdown
};

class Sdk {
public:
    // Reads the settings, opens the analytics store, installs and starts the stand-ins.
    // False with `error` when the settings file is unreadable or malformed (the stand-ins
    // then run on the built-in values, so play can go on).
    static bool Configure(const SdkConfig& config, std::string* error);
    // The same with settings given directly (tests override members of the file's values).
    static void Configure(const SdkSettings& settings, const std::filesystem::path& saveDir,
                          bool interactive = true);
    // Drops every SDK, timer and the store's connection; the next use starts afresh.
    static void Shutdown();
    static bool IsConfigured();

    // A replayed session's settings text, used instead of the assets file by the next
    // Configure(config) (nothing: the file again).
    static void UseSettingsText(std::optional<std::string> text);

    // Reads the assets settings file onto the built-in values.
    static bool LoadSettings(const std::string& assetsPath, SdkSettings& settings, std::string* error);

    static const SdkSettings& Settings();
    static EventStore& Events();
    // The stand-ins' own random numbers (fill rates), seeded from the settings.
    static std::mt19937_64& Random();
    // Screen size in pixels, for the banner layout (the overlay keeps it current).
    static void SetScreenSize(int width, int height);
    static int ScreenWidth();
    static int ScreenHeight();

    // The stand-ins, null once replaced (the overlay and the tests look inside them).
    static HouseAdNetwork* HouseAds();
    static HouseAnalytics* HouseAnalyticsSdk();
    static HouseAttribution* HouseAttributionSdk();
    static HouseHaptics* HouseHapticsPlugin();
    static HouseStoreReview* HouseStoreReviewFlow();
    static HouseUrlOpener* HouseUrlOpenerService();

    // Replacing one SDK with a real one or a test double.
    static void InstallMediation(std::unique_ptr<Mediation> mediation);
    static void InstallPublisher(std::unique_ptr<Publisher> publisher);
    static void InstallAnalytics(std::unique_ptr<AnalyticsSdk> analytics);
    static void InstallAttribution(std::unique_ptr<Attribution> attribution);
    static void InstallHaptics(std::unique_ptr<Haptics> haptics);
    static void InstallStoreReview(std::unique_ptr<StoreReview> storeReview);
    static void InstallUrlOpener(std::unique_ptr<UrlOpener> urlOpener);

    // The clock. `owner` tags the timer so that a replaced SDK's timers can be dropped.
    static void After(const void* owner, float realSeconds, std::function<void()> action);
    static void CancelTimers(const void* owner);
    static size_t PendingTimers();
    // Runs the timers that are due; called by SdkHost every frame.
    static void Tick();
    // Makes sure the current scene has the host that runs the clock.
    static void EnsureHost();

private:
    friend class Mediation;
    friend class Publisher;
    friend class AnalyticsSdk;
    friend class Attribution;
    friend class Haptics;
    friend class StoreReview;
    friend class UrlOpener;
    struct State;
    static State& state();
    static void EnsureConfigured();
};

}  // namespace engine::sdk
