// The publisher and mediation stand-in. Sections: the mediation face, start-up, banner, publisher events,
// developer tools, helpers for the facades.

#include "engine/sdk/HouseAdNetwork.h"

#include <algorithm>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/replay/SessionTape.h"
#include "engine/sdk/Sdk.h"

namespace engine::sdk {
namespace {

constexpr size_t kRecentEventCount = 12;  // lines the debugger view lists

// Starting from an explicit object makes empty parameters print as {} and not null. A key that
// occurs again overwrites the earlier value.
nlohmann::ordered_json ToJson(const EventParameters& parameters) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) object[key] = value;
    return object;
}

std::string LevelEventParameters(int level, int attempt, const std::string& levelCollection) {
    return "level " + std::to_string(level) + ", attempt " + std::to_string(attempt) + ", " + levelCollection;
}

}  // namespace

// The mediation face ----------------------------------------------------------------

bool HouseMediation::IsInitialized() const {
    return network.IsMediationInitialized();
}
void HouseMediation::OnInitialized(std::function<void(const MediationConfiguration&)> handler) {
    network.OnMediationInitialized(std::move(handler));
}
void HouseMediation::OnBannerLoaded(std::function<void(const std::string&, const AdInfo&)> handler) {
    network.OnBannerLoaded(std::move(handler));
}
void HouseMediation::OnBannerLoadFailed(std::function<void(const std::string&, const ErrorInfo&)> handler) {
    network.OnBannerLoadFailed(std::move(handler));
}
BannerLayout HouseMediation::GetBannerLayout(const std::string& adUnitId) const {
    return network.GetBannerLayout(adUnitId);
}
float HouseMediation::GetAdaptiveBannerHeight(float width) const {
    return network.GetAdaptiveBannerHeight(width);
}
std::string HouseMediation::ShortName() const {
    return network.ShortName();
}

// Start-up ---------------------------------------------------------------------------

HouseAdNetwork::HouseAdNetwork(bool interactive)
    : interactive(interactive),
      rewarded(*this, "Rewarded", true),
      interstitial(*this, "Interstitial", false),
      banner(*this) {}

HouseAdNetwork::~HouseAdNetwork() {
    // The pending timers capture this, so they must not outlive the network. The banner cancels
    // its own, since it registers them under its own address.
    Sdk::CancelTimers(this);
}

// The constructor schedules nothing, so no initialisation happens until this call. startedAt is
// also the base from which InterstitialWaitSeconds counts the start delay. The two timers are
// independent: whichever delay is shorter finishes first.
void HouseAdNetwork::Start() {
    startedAt = Time::unscaledTime();
    Sdk::After(this, Sdk::Settings().mediationInitDelay, [this] { FinishMediationInit(); });
    Sdk::After(this, Sdk::Settings().publisherInitDelay, [this] { FinishPublisherInit(); });
}

// The flag is set before the handlers run, so one that subscribes another here has it answered
// through the timer in OnMediationInitialized, while the copied list keeps it from being called
// twice. The banner load starts last, which lets handlers subscribe to banner results before the
// first one arrives.
void HouseAdNetwork::FinishMediationInit() {
    mediationInitialized = true;
    MediationConfiguration configuration{Sdk::Settings().consentState};
    NoteEvent(std::string("mediation initialised, consent ") +
              ConsentDialogStateName(configuration.consentDialogState));
    auto handlers = mediationInitHandlers;  // a handler may subscribe more
    for (auto& handler : handlers)
        if (handler) handler(configuration);
    banner.StartLoad();
}

void HouseAdNetwork::FinishPublisherInit() {
    publisherInitialized = true;
    NoteEvent("publisher initialised");
    auto handlers = publisherInitHandlers;
    for (auto& handler : handlers)
        if (handler) handler();
}

void HouseAdNetwork::OnMediationInitialized(std::function<void(const MediationConfiguration&)> handler) {
    if (mediationInitialized) {
        // A late subscriber is answered through a zero-delay timer. The lambda takes its own copy
        // of the handler, so this has to come before the move into the list below.
        Sdk::After(this, 0.0f, [handler] { handler(MediationConfiguration{Sdk::Settings().consentState}); });
    }
    mediationInitHandlers.push_back(std::move(handler));
}

void HouseAdNetwork::OnInitialized(std::function<void()> handler) {
    if (publisherInitialized) Sdk::After(this, 0.0f, handler);
    publisherInitHandlers.push_back(std::move(handler));
}

// Banner -----------------------------------------------------------------------------

HouseBanner::~HouseBanner() {
    Sdk::CancelTimers(this);
}

void HouseBanner::StartLoad() {
    // Permits one load at a time; a second call would otherwise start a parallel chain of
    // FinishLoad timers.
    if (loading || loaded) return;
    loading = true;
    Sdk::After(this, Sdk::Settings().banner.loadDelay, [this] { FinishLoad(); });
}

void HouseBanner::FinishLoad() {
    loading = false;
    const AdUnitSettings& settings = Sdk::Settings().banner;
    std::uniform_real_distribution<float> roll(0.0f, 1.0f);
    // The roll lies between 0 and 1 and must be below the fill rate: with 0.25, a roll of 0.2
    // loads and 0.25 itself fails.
    if (roll(Sdk::Random()) < settings.fillRate) {
        loaded = true;
        network.NoteEvent("Banner loaded");
        AdInfo info{settings.adUnitId, "Banner", "House"};
        // Iterating over a copy lets a handler subscribe more banner handlers without invalidating
        // the loop; those are first called for a later result.
        auto handlers = network.bannerLoadedHandlers;
        for (auto& handler : handlers)
            if (handler) handler(settings.adUnitId, info);
        return;
    }
    ErrorInfo error{settings.loadErrorCode, ErrorCodeName(settings.loadErrorCode)};
    network.NoteEvent("Banner load failed (" + error.name + ")");
    auto handlers = network.bannerFailedHandlers;
    for (auto& handler : handlers)
        if (handler) handler(settings.adUnitId, error);
    // A banner keeps trying, as the mediation SDK's banners do.
    loading = true;
    // The retry goes straight to FinishLoad because StartLoad would return at once while loading
    // is true. Keeping loading true during the wait also stops an outside StartLoad from adding a
    // second retry chain.
    Sdk::After(this, settings.retrySeconds, [this] { FinishLoad(); });
}

void HouseBanner::Show(const ShowRequest& request) {
    std::string id = Sdk::Settings().banner.adUnitId;
    // A banner that is not loaded fails with the not-ready code. Once loaded, a nonzero
    // displayErrorCode from the settings makes the show fail, and 0 lets it go ahead.
    int error = !loaded ? HouseFullscreenAds::kAdNotReadyError : Sdk::Settings().banner.displayErrorCode;
    if (error != 0) {
        // The callback runs later from a timer, so request, id and error are captured by value;
        // the caller's request may be gone by then. A failed Show leaves shown and current
        // untouched.
        Sdk::After(this, 0.0f, [request, id, error] {
            if (request.onFailedToDisplay) request.onFailedToDisplay(id, error);
        });
        return;
    }
    // Showing a banner that is already visible records no second AdDisplayed, but current is still
    // replaced, so later clicks go to the newest request's callbacks.
    if (!shown) network.RecordAdEvent("AdDisplayed", "Banner", request);
    shown = true;
    current = request;
}

// The loaded ad is kept, so the next Show needs no new load and records AdDisplayed again.
void HouseBanner::Hide() {
    shown = false;
}

void HouseBanner::Click() {
    if (!shown) return;
    // The click belongs to the request current at this moment. Copying it means a Show that
    // arrives before the timer fires cannot redirect the callback.
    ShowRequest request = current;
    std::string id = Sdk::Settings().banner.adUnitId;
    network.RecordAdEvent("AdClicked", "Banner", request);
    Sdk::After(this, 0.0f, [request, id] {
        if (request.onClicked) request.onClicked(id);
    });
}

void HouseAdNetwork::OnBannerLoaded(std::function<void(const std::string&, const AdInfo&)> handler) {
    bannerLoadedHandlers.push_back(std::move(handler));
}

void HouseAdNetwork::OnBannerLoadFailed(std::function<void(const std::string&, const ErrorInfo&)> handler) {
    bannerFailedHandlers.push_back(std::move(handler));
}

float HouseAdNetwork::GetAdaptiveBannerHeight(float width) const {
    // A negative width stands for the full screen width.
    float screenWidth = width < 0.0f ? static_cast<float>(Sdk::ScreenWidth()) : width;
    // As the networks' anchored adaptive banners: wider screens get taller strips, but never
    // more than 15 % of the screen's height (a landscape window keeps its picture).
    const float byWidth = Sdk::Settings().bannerHeight * screenWidth / 720.0f;
    // With a bannerHeight of 100, a 1920 by 1080 screen gives about 267 by width, capped to 162;
    // at 720 by 1280 the 100 stays below the cap of 192. An unknown height of 0 skips the cap,
    // which would otherwise reduce the strip to nothing.
    const int screenHeight = Sdk::ScreenHeight();
    return screenHeight > 0 ? std::min(byWidth, 0.15f * static_cast<float>(screenHeight)) : byWidth;
}

BannerLayout HouseAdNetwork::GetBannerLayout(const std::string& adUnitId) const {
    // The empty id is refused separately, so it cannot match a banner whose unit id is not
    // configured. Other unknown ids also get a default layout.
    if (adUnitId.empty() || adUnitId != Sdk::Settings().banner.adUnitId) return {};
    float width = static_cast<float>(Sdk::ScreenWidth());
    float height = GetAdaptiveBannerHeight(width);
    // The second value is the screen height less the strip height: 1280 and 100 give 1180.
    return BannerLayout{0.0f, static_cast<float>(Sdk::ScreenHeight()) - height, width, height};
}

std::string HouseAdNetwork::ShortName() const {
    return Sdk::Settings().mediationShortName;
}

// Publisher events -------------------------------------------------------------------

float HouseAdNetwork::InterstitialStartDelay() const {
    return Sdk::Settings().interstitialStartDelay;
}

// The publisher events share one order: first the stored row, then the noted line, then the user
// acquisition handlers. Handlers run inside the call, so an event sent from one is recorded after
// the event that caused it.
void HouseAdNetwork::GameStart() {
    Sdk::Events().Record("publisher_game_start", "GameStart", std::nullopt);
    NoteEvent("game start");
    EmitUserAcquisition(PublisherEvent{"GameStart", {}});
}

void HouseAdNetwork::SendEvent(const std::string& name, const EventParameters& parameters) {
    Sdk::Events().Record("publisher_event", name, std::nullopt, ToJson(parameters));
    NoteEvent("event " + name);
    EmitUserAcquisition(PublisherEvent{name, parameters});
}

void HouseAdNetwork::LevelStart(int level, int attempt, const std::string& levelCollection) {
    // Level and attempt stay numbers in the stored JSON, while the emitted event carries them as
    // strings. Level 7 is stored with id "7" and value 7 as well, so rows can be compared by level
    // without parsing the JSON.
    nlohmann::ordered_json parameters = {
        {"level", level}, {"attempt", attempt}, {"levelCollection", levelCollection}};
    Sdk::Events().Record("publisher_level_start", std::to_string(level), level, parameters);
    NoteEvent("level start: " + LevelEventParameters(level, attempt, levelCollection));
    EmitUserAcquisition(PublisherEvent{"LevelStart",
                                       {{"level", std::to_string(level)},
                                        {"attempt", std::to_string(attempt)},
                                        {"levelCollection", levelCollection}}});
}

void HouseAdNetwork::LevelComplete(int level, int attempt, const std::string& levelCollection) {
    // Same shape as in LevelStart, so a start and its completion can be matched by level, attempt
    // and collection.
    nlohmann::ordered_json parameters = {
        {"level", level}, {"attempt", attempt}, {"levelCollection", levelCollection}};
    Sdk::Events().Record("publisher_level_complete", std::to_string(level), level, parameters);
    NoteEvent("level complete: " + LevelEventParameters(level, attempt, levelCollection));
    EmitUserAcquisition(PublisherEvent{"LevelComplete",
                                       {{"level", std::to_string(level)},
                                        {"attempt", std::to_string(attempt)},
                                        {"levelCollection", levelCollection}}});
}

void HouseAdNetwork::SubscribeUserAcquisition(const std::string& key,
                                              std::function<void(const PublisherEvent&)> handler) {
    // One handler per key: subscribing again under the same key replaces the earlier handler.
    userAcquisitionHandlers[key] = std::move(handler);
}

void HouseAdNetwork::UnsubscribeUserAcquisition(const std::string& key) {
    userAcquisitionHandlers.erase(key);
}

void HouseAdNetwork::EmitUserAcquisition(const PublisherEvent& event) {
    // Because the loop runs over a copy, a handler removed during the loop still receives this
    // event and is left out from the next one on.
    auto handlers = userAcquisitionHandlers;  // a handler may unsubscribe
    for (auto& [key, handler] : handlers)
        if (handler) handler(event);
}

void HouseAdNetwork::RecordAdEvent(const std::string& name, const std::string& format,
                                   const ShowRequest& request) {
    // The caller's parameters go in first, so format and level win over entries of the same name.
    // A level of -1 means none was given and is left out; level 0 is recorded.
    nlohmann::ordered_json parameters = ToJson(request.parameters);
    parameters["format"] = format;
    if (request.level != -1) parameters["level"] = request.level;
    Sdk::Events().Record("publisher_ad", name, std::nullopt, parameters);
    NoteEvent(format + " " + name);
}

// Developer tools --------------------------------------------------------------------

void HouseAdNetwork::DebugLog(LogVerbosity verbosity, std::string_view message) {
    std::string line = "[Publisher] " + std::string(message);
    switch (verbosity) {
        case LogVerbosity::Verbose:
        case LogVerbosity::Info:
            Log::Info(line);
            break;
        case LogVerbosity::Warning:
            Log::Warning(line);
            break;
        case LogVerbosity::Error:
            Log::Error(line);
            break;
    }
}

void HouseAdNetwork::ShowDebugger() {
    debuggerShown = true;
    Log::Info("[Publisher] debugger shown");
}

void HouseAdNetwork::HideDebugger() {
    debuggerShown = false;
}

std::vector<std::string> HouseAdNetwork::DebuggerLines() const {
    // The order of the tests decides the word shown: an ad on screen reads as showing whatever
    // else holds, and HoldsAd is asked only after IsAdReady has said no, which singles out an ad
    // that is present but may not be shown yet.
    auto adState = [](const HouseFullscreenAds& ads) {
        std::string state = ads.IsShowing()   ? "showing"
                            : ads.IsAdReady() ? "ready"
                            : ads.HoldsAd()   ? "ready, held back by the pacing"
                            : ads.IsLoading() ? "loading"
                                              : "empty";
        return ads.Format() + ": " + state + ", " + std::to_string(ads.LoadRequests()) + " loads, " +
               std::to_string(ads.ShowRequests()) + " shows";
    };
    std::vector<std::string> lines;
    lines.push_back(std::string("Mediation ") + ShortName() + ": " +
                    (mediationInitialized ? "initialised" : "starting") + ", consent " +
                    ConsentDialogStateName(Sdk::Settings().consentState));
    lines.push_back(std::string("Publisher: ") + (publisherInitialized ? "initialised" : "starting"));
    lines.push_back(adState(rewarded));
    lines.push_back(adState(interstitial));
    lines.push_back(std::string("Banner: ") + (banner.IsShown()     ? "shown"
                                               : banner.IsAdReady() ? "ready"
                                                                    : "empty"));
    lines.push_back("First interstitial after " + std::to_string(static_cast<int>(InterstitialStartDelay())) +
                    " s, then one every " +
                    std::to_string(static_cast<int>(Sdk::Settings().interstitialInterval)) + " s at most");
    // Adding 0.999 before the cast rounds up, so 2.3 seconds reads as 3 while exactly 3 stays 3.
    if (float wait = InterstitialWaitSeconds(); wait > 0.0f)
        lines.push_back("Next interstitial in " + std::to_string(static_cast<int>(wait + 0.999f)) + " s");
    lines.push_back("Analytics rows this run: " + std::to_string(Sdk::Events().RecordedThisRun()));
    for (const std::string& event : recentEvents) lines.push_back("  " + event);
    return lines;
}

void HouseAdNetwork::ShowPrivacySettings() {
    privacyShown = true;
    Log::Info("[Publisher] privacy settings shown");
}

void HouseAdNetwork::HidePrivacySettings() {
    privacyShown = false;
}

// Helpers for the facades ------------------------------------------------------------

HouseFullscreenAds* HouseAdNetwork::ShowingAd() {
    // Returns a pointer to a member of the network, valid as long as the network lives, or null
    // when neither ad is on screen. The rewarded ad is asked first.
    if (rewarded.IsShowing()) return &rewarded;
    if (interstitial.IsShowing()) return &interstitial;
    return nullptr;
}

float HouseAdNetwork::AutoCloseDelay() const {
    float delay = Sdk::Settings().autoCloseDelay;
    // Without interaction a negative delay becomes 0, so the ad does not wait for someone to close
    // it. An interactive run gets the negative value back unchanged, and delays of 0 or more pass
    // through in both modes.
    if (!interactive && delay < 0.0f) return 0.0f;
    return delay;
}

// Each rule gives an earliest time and the latest one wins. Say the start rule gives 30, an
// interstitial shown at 50 with an interval of 60 gives 110, and a rewarded ad closed at 100 with
// a gap of 20 gives 120: at 105 the wait is 15 seconds. Once the time has passed the result is 0,
// not negative.
float HouseAdNetwork::InterstitialWaitSeconds() const {
    const SdkSettings& settings = Sdk::Settings();
    const double now = Time::unscaledTime();
    double allowedAt = startedAt + settings.interstitialStartDelay;
    // A negative time means there is no such event to count from, so its rule is left out.
    if (lastInterstitialShownAt >= 0.0)
        allowedAt = std::max(allowedAt, lastInterstitialShownAt + settings.interstitialInterval);
    if (lastRewardedClosedAt >= 0.0)
        allowedAt = std::max(allowedAt, lastRewardedClosedAt + settings.interstitialAfterRewarded);
    // While the rewarded ad is on screen its closing time is not known, so the gap is measured
    // from now and the wait cannot fall below it.
    if (rewarded.IsShowing()) allowedAt = std::max(allowedAt, now + settings.interstitialAfterRewarded);
    return static_cast<float>(std::max(0.0, allowedAt - now));
}

void HouseAdNetwork::NoteShown(const HouseFullscreenAds& ads) {
    // The ad is recognised by its address. The interstitial interval runs from the moment of
    // showing, so time spent watching counts towards it.
    if (&ads == &interstitial) lastInterstitialShownAt = Time::unscaledTime();
}

void HouseAdNetwork::NoteClosed(const HouseFullscreenAds& ads) {
    // The gap after a rewarded ad runs from its closing, unlike the interstitial interval, so a
    // long video does not use it up.
    if (&ads == &rewarded) lastRewardedClosedAt = Time::unscaledTime();
}

// The wording and order of these lines are part of what a recording holds, so changing either
// affects replays of existing recordings.
void HouseAdNetwork::NoteEvent(const std::string& line) {
    // Every answer of the stand-ins passes here: a recording notes it, a replay checks it.
    replay::SessionTape::NoteAnswer(line);
    // Newest at the back, oldest dropped from the front: the thirteenth line pushes out the first.
    // DebuggerLines prints them in this order.
    recentEvents.push_back(line);
    while (recentEvents.size() > kRecentEventCount) recentEvents.pop_front();
}

}  // namespace engine::sdk
