// The SDK registry. Sections: state, configuration, accessors, replacing an SDK, the clock.

#include "engine/sdk/Sdk.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/HouseAdNetwork.h"
#include "engine/sdk/HouseAnalytics.h"
#include "engine/sdk/HouseAttribution.h"
#include "engine/sdk/HouseDeviceServices.h"
#include "engine/sdk/SdkHost.h"

namespace engine::sdk {

// State ------------------------------------------------------------------------------

struct Sdk::State {
    bool configured = false;
    bool interactive = true;
    SdkSettings settings;
    EventStore events;
    std::mt19937_64 random{1};
    int screenWidth = 720;
    int screenHeight = 1280;

    // Declared before the stand-ins, so it outlives them at exit: their destructors cancel
    // their timers.
    struct Timer {
        // Never reused, even after a reconfiguration. It breaks ties between equal due times and
        // finds a timer again after the vector has shifted.
        uint64_t serial;
        double due;  // real time
        // Compared as an address only, never dereferenced; one owner may have several timers.
        const void* owner;
        std::function<void()> action;
    };
    std::vector<Timer> timers;
    uint64_t nextTimerSerial = 1;

    // The stand-ins; they stay alive when replaced so that nothing they scheduled dangles.
    std::unique_ptr<HouseAdNetwork> houseAds;
    // Holds a reference to *houseAds, so it is declared after it and destroyed before it.
    std::unique_ptr<HouseMediation> houseMediation;
    std::unique_ptr<HouseAnalytics> houseAnalytics;
    std::unique_ptr<HouseAttribution> houseAttribution;
    std::unique_ptr<HouseHaptics> houseHaptics;
    std::unique_ptr<HouseStoreReview> houseStoreReview;
    std::unique_ptr<HouseUrlOpener> houseUrlOpener;
    // Replacements, when installed.
    std::unique_ptr<Mediation> mediation;
    std::unique_ptr<Publisher> publisher;
    std::unique_ptr<AnalyticsSdk> analytics;
    std::unique_ptr<Attribution> attribution;
    std::unique_ptr<Haptics> haptics;
    std::unique_ptr<StoreReview> storeReview;
    std::unique_ptr<UrlOpener> urlOpener;

    // Shutdown leaves this alone, so a host that still exists serves the next configuration.
    Handle<SdkHost> host;
    std::optional<std::string> settingsText;  // set by a replay; read by Configure(config)
};

Sdk::State& Sdk::state() {
    static State s;  // the platform's SDKs are process-wide, as on the device
    return s;
}

// Configuration ----------------------------------------------------------------------

bool Sdk::LoadSettings(const std::string& assetsPath, SdkSettings& settings, std::string* error) {
    std::string readError;
    auto bytes = Assets::ReadBytes(assetsPath, &readError);
    if (!bytes) {
        if (error) *error = "cannot read \"" + assetsPath + "\": " + readError;
        return false;
    }
    std::string parseError;
    if (!ApplySdkSettingsJson(*bytes, settings, &parseError)) {
        if (error) *error = "\"" + assetsPath + "\": " + parseError;
        return false;
    }
    return true;
}

// Takes effect at the next Configure(config) and survives Shutdown. Passing nullopt goes back to
// the settings file; the overload that takes SdkSettings directly ignores the text.
void Sdk::UseSettingsText(std::optional<std::string> text) {
    state().settingsText = std::move(text);
}

bool Sdk::Configure(const SdkConfig& config, std::string* error) {
    SdkSettings settings;
    bool ok = true;
    if (const std::optional<std::string>& text = state().settingsText) {
        std::string parseError;
        ok = ApplySdkSettingsJson(*text, settings, &parseError);
        if (!ok && error) *error = "the recorded SDK settings: " + parseError;
    } else {
        ok = config.settingsPath.empty() || LoadSettings(config.settingsPath, settings, error);
    }
    if (!ok)
        Log::Error("SDK settings: " + (error ? *error : std::string("unreadable")) +
                   "; using built-in values");
    // A failed parse may have filled in part of settings, so a fresh object is passed instead of
    // that one.
    Configure(ok ? settings : SdkSettings{}, config.saveDir, config.interactive);
    return ok;
}

void Sdk::Configure(const SdkSettings& settings, const std::filesystem::path& saveDir, bool interactive) {
    Shutdown();
    State& s = state();
    s.settings = settings;
    // Reseeding restarts the sequence, so the same seed with the same order of draws gives the
    // same ad fills.
    s.random.seed(settings.seed);
    s.interactive = interactive;
    if (saveDir.empty()) {
        s.events.OpenInMemory();
    } else {
        std::string error;
        if (!s.events.Open(saveDir / "analytics.sqlite3", &error)) {
            // A store that cannot be opened does not stop the configuration; the reason stays
            // readable through Failure().
            s.events.SetFailure("analytics store: " + error);
            Log::Error(s.events.Failure());
        }
    }
    s.houseAds = std::make_unique<HouseAdNetwork>(interactive);
    s.houseMediation = std::make_unique<HouseMediation>(*s.houseAds);
    s.houseAnalytics = std::make_unique<HouseAnalytics>();
    s.houseAttribution = std::make_unique<HouseAttribution>();
    s.houseHaptics = std::make_unique<HouseHaptics>();
    s.houseStoreReview = std::make_unique<HouseStoreReview>();
    s.houseUrlOpener = std::make_unique<HouseUrlOpener>();
    // Set before the host and Start, since a Get() reached from either would otherwise find
    // configured false and enter Configure again.
    s.configured = true;
    EnsureHost();
    s.houseAds->Start();
}

void Sdk::Shutdown() {
    State& s = state();
    s.mediation.reset();
    s.publisher.reset();
    s.analytics.reset();
    s.attribution.reset();
    s.haptics.reset();
    s.storeReview.reset();
    s.urlOpener.reset();
    s.houseMediation.reset();
    s.houseAds.reset();
    s.houseAnalytics.reset();
    s.houseAttribution.reset();
    s.houseHaptics.reset();
    s.houseStoreReview.reset();
    s.houseUrlOpener.reset();
    s.timers.clear();
    s.events.Close();
    s.configured = false;
}

bool Sdk::IsConfigured() {
    return state().configured;
}

// The empty save directory selects the in-memory event store, so events from such a run are not
// written to analytics.sqlite3.
void Sdk::EnsureConfigured() {
    if (state().configured) return;
    Log::Warning("SDK used before Sdk::Configure: running the stand-ins on built-in settings");
    Configure(SdkSettings{}, {});
}

// Accessors --------------------------------------------------------------------------

const SdkSettings& Sdk::Settings() {
    return state().settings;
}
EventStore& Sdk::Events() {
    return state().events;
}
std::mt19937_64& Sdk::Random() {
    return state().random;
}

void Sdk::SetScreenSize(int width, int height) {
    // One bad dimension rejects the pair: 0 by 1280 leaves the earlier width and height both
    // unchanged.
    if (width <= 0 || height <= 0) return;
    state().screenWidth = width;
    state().screenHeight = height;
}
int Sdk::ScreenWidth() {
    return state().screenWidth;
}
int Sdk::ScreenHeight() {
    return state().screenHeight;
}

HouseAdNetwork* Sdk::HouseAds() {
    return state().publisher ? nullptr : state().houseAds.get();
}
HouseAnalytics* Sdk::HouseAnalyticsSdk() {
    return state().analytics ? nullptr : state().houseAnalytics.get();
}
HouseAttribution* Sdk::HouseAttributionSdk() {
    return state().attribution ? nullptr : state().houseAttribution.get();
}
HouseHaptics* Sdk::HouseHapticsPlugin() {
    return state().haptics ? nullptr : state().houseHaptics.get();
}
HouseStoreReview* Sdk::HouseStoreReviewFlow() {
    return state().storeReview ? nullptr : state().houseStoreReview.get();
}
HouseUrlOpener* Sdk::HouseUrlOpenerService() {
    return state().urlOpener ? nullptr : state().houseUrlOpener.get();
}

// The reference is good until the next Install of this SDK, Configure or Shutdown, so callers
// should fetch it again instead of storing it. The other Get functions work the same way.
Mediation& Mediation::Get() {
    Sdk::EnsureConfigured();
    auto& s = Sdk::state();
    return s.mediation ? *s.mediation : static_cast<Mediation&>(*s.houseMediation);
}
Publisher& Publisher::Get() {
    Sdk::EnsureConfigured();
    auto& s = Sdk::state();
    return s.publisher ? *s.publisher : static_cast<Publisher&>(*s.houseAds);
}
AnalyticsSdk& AnalyticsSdk::Get() {
    Sdk::EnsureConfigured();
    auto& s = Sdk::state();
    return s.analytics ? *s.analytics : static_cast<AnalyticsSdk&>(*s.houseAnalytics);
}
Attribution& Attribution::Get() {
    Sdk::EnsureConfigured();
    auto& s = Sdk::state();
    return s.attribution ? *s.attribution : static_cast<Attribution&>(*s.houseAttribution);
}
Haptics& Haptics::Get() {
    Sdk::EnsureConfigured();
    auto& s = Sdk::state();
    return s.haptics ? *s.haptics : static_cast<Haptics&>(*s.houseHaptics);
}
StoreReview& StoreReview::Get() {
    Sdk::EnsureConfigured();
    auto& s = Sdk::state();
    return s.storeReview ? *s.storeReview : static_cast<StoreReview&>(*s.houseStoreReview);
}
UrlOpener& UrlOpener::Get() {
    Sdk::EnsureConfigured();
    auto& s = Sdk::state();
    return s.urlOpener ? *s.urlOpener : static_cast<UrlOpener&>(*s.houseUrlOpener);
}

// Replacing an SDK -------------------------------------------------------------------

void Sdk::InstallMediation(std::unique_ptr<Mediation> mediation) {
    EnsureConfigured();
    state().mediation = std::move(mediation);
}
void Sdk::InstallPublisher(std::unique_ptr<Publisher> publisher) {
    EnsureConfigured();
    state().publisher = std::move(publisher);
}
void Sdk::InstallAnalytics(std::unique_ptr<AnalyticsSdk> analytics) {
    EnsureConfigured();
    state().analytics = std::move(analytics);
}
void Sdk::InstallAttribution(std::unique_ptr<Attribution> attribution) {
    EnsureConfigured();
    state().attribution = std::move(attribution);
}
void Sdk::InstallHaptics(std::unique_ptr<Haptics> haptics) {
    EnsureConfigured();
    state().haptics = std::move(haptics);
}
void Sdk::InstallStoreReview(std::unique_ptr<StoreReview> storeReview) {
    EnsureConfigured();
    state().storeReview = std::move(storeReview);
}
void Sdk::InstallUrlOpener(std::unique_ptr<UrlOpener> urlOpener) {
    EnsureConfigured();
    state().urlOpener = std::move(urlOpener);
}

// The clock --------------------------------------------------------------------------

void Sdk::After(const void* owner, float realSeconds, std::function<void()> action) {
    State& s = state();
    double due = static_cast<double>(Time::unscaledTime()) + std::max(0.0f, realSeconds);
    s.timers.push_back(State::Timer{s.nextTimerSerial++, due, owner, std::move(action)});
    EnsureHost();
}

// May be called from inside a timer's action, because Tick looks each timer up again before
// running it.
void Sdk::CancelTimers(const void* owner) {
    auto& timers = state().timers;
    timers.erase(
        std::remove_if(timers.begin(), timers.end(), [owner](const auto& t) { return t.owner == owner; }),
        timers.end());
}

size_t Sdk::PendingTimers() {
    return state().timers.size();
}

void Sdk::Tick() {
    State& s = state();
    // The small margin lets a timer whose due time equals the current time, give or take rounding,
    // run in this pass.
    double now = Time::unscaledTime() + 1e-6;
    // Timers set while these run wait for the next frame, also those of zero seconds.
    uint64_t firstLater = s.nextTimerSerial;
    std::vector<std::pair<double, uint64_t>> due;
    for (const auto& timer : s.timers)
        if (timer.due <= now && timer.serial < firstLater) due.emplace_back(timer.due, timer.serial);
    // Orders by due time, then by serial: timers due at 10.0, 9.5 and 10.0 with serials 4, 5 and 6
    // run as 5, 4, 6. Callbacks queued together with the same delay therefore keep the order in
    // which they were set.
    std::sort(due.begin(), due.end());
    for (const auto& entry : due) {
        // An earlier action may have cancelled this one.
        uint64_t serial = entry.second;
        auto it = std::find_if(s.timers.begin(), s.timers.end(),
                               [serial](const auto& t) { return t.serial == serial; });
        if (it == s.timers.end()) continue;
        // The action is moved out and its entry erased before the call, since the action may add
        // or cancel timers, or reconfigure the SDKs, and so move or destroy the vector's elements.
        std::function<void()> action = std::move(it->action);
        s.timers.erase(it);
        if (action) action();
    }
}

// Cheap to repeat: it returns at once while the host exists. With no current scene the timers
// simply stay queued, and After tries again on its next call.
void Sdk::EnsureHost() {
    State& s = state();
    if (s.host.Get()) return;
    Scene* scene = Scene::Current();
    if (!scene) return;  // the first scene makes one when the next timer is set
    GameObject* object = scene->CreateGameObject(std::string(SdkHost::ObjectName));
    s.host = object->AddComponent<SdkHost>();
}

}  // namespace engine::sdk
