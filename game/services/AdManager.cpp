// The ad manager. Sections: start-up, banner, interstitial, rewarded, handlers.

#include "game/services/AdManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Routine.h"
#include "game/core/Feature.h"
#include "game/play/Session.h"
#include "game/services/AnalyticsCatalog.h"

using engine::Log;
namespace sdk = engine::sdk;

namespace {

// Wraps a member handler so that an SDK answer arriving after the manager is gone is dropped.
template <class... Args>
std::function<void(Args...)> Bind(AdManager* manager, void (AdManager::*handler)(Args...)) {
    // Args keeps the handler's reference types, so strings and rewards pass through by reference
    // and are valid only during the call.
    engine::Handle<AdManager> self(manager);
    return [self, handler](Args... args) {
        if (AdManager* alive = self.Get()) (alive->*handler)(args...);
    };
}

std::string Text(const std::string& adUnitId) {
    return " :: Ad Unit ID = " + adUnitId;
}

}  // namespace

// Start-up ---------------------------------------------------------------------------

void AdManager::InitializeAds(std::function<void(bool)> finish) {
    // The requests and banner subscriptions are set up before the initialisation callback is
    // registered, so the handlers are in place by the time `finish` can ask for ads. Nothing is
    // loaded here; that waits for LoadAds.
    Log::Info("InitializeAds");
    gdprStatus = sdk::ConsentDialogState::Unknown;
    CreateRequests();
    SubscribeMediation();
    engine::Handle<AdManager> self(this);
    sdk::Mediation::Get().OnInitialized([self, finish](const sdk::MediationConfiguration& configuration) {
        if (AdManager* alive = self.Get()) alive->OnMediationInitialized(configuration, finish);
    });
}

// The requests are members reused for each load and show, so the handlers are attached once here.
// What differs between shows, the interstitial's level and the rewarded ad's parameters, is filled
// in just before Show.
void AdManager::CreateRequests() {
    rewardedShowRequest = {};
    rewardedShowRequest.onDisplayed = Bind(this, &AdManager::RewardAd_OnDisplayed);
    rewardedShowRequest.onHidden = Bind(this, &AdManager::RewardAd_OnHidden);
    rewardedShowRequest.onFailedToDisplay = Bind(this, &AdManager::RewardAd_OnFailedToDisplay);
    rewardedShowRequest.onRewardReceived = Bind(this, &AdManager::RewardAd_OnRewardReceived);

    interstitialShowRequest = {};
    interstitialShowRequest.onDisplayed = Bind(this, &AdManager::InterAd_OnDisplayed);
    interstitialShowRequest.onHidden = Bind(this, &AdManager::InterAd_OnHidden);
    interstitialShowRequest.onFailedToDisplay = Bind(this, &AdManager::InterAd_OnFailedToDisplay);

    bannerShowRequest = {};
    bannerShowRequest.onClicked = Bind(this, &AdManager::BannerAd_OnClicked);
    bannerShowRequest.onFailedToDisplay = Bind(this, &AdManager::BannerAd_OnFailedToDisplay);

    rewardedLoadRequest.onLoaded = Bind(this, &AdManager::RewardAd_OnLoaded);
    rewardedLoadRequest.onLoadFailed = Bind(this, &AdManager::RewardAd_OnLoadFailed);
    interstitialLoadRequest.onLoaded = Bind(this, &AdManager::InterAd_OnLoaded);
    interstitialLoadRequest.onLoadFailed = Bind(this, &AdManager::InterAd_OnLoadFailed);
}

void AdManager::SubscribeMediation() {
    sdk::Mediation& mediation = sdk::Mediation::Get();
    mediation.OnBannerLoaded(Bind(this, &AdManager::BannerAd_OnLoaded));
    mediation.OnBannerLoadFailed(Bind(this, &AdManager::BannerAd_OnLoadFailed));
}

void AdManager::OnMediationInitialized(const sdk::MediationConfiguration& configuration,
                                       const std::function<void(bool)>& finish) {
    // Set before `finish` runs, since `finish` may lead straight into LoadAds and ShowBannerAd
    // returns at once while this is false.
    isInitializeAds = true;
    gdprStatus = configuration.consentDialogState;
    Log::Info(std::string("AdManager Initialized :: GDPR = ") + sdk::ConsentDialogStateName(gdprStatus));
    if (finish) finish(true);
    startTime = Now();
}

// The banner has no load call here: ShowBannerAd records the wish, and BannerAd_OnLoaded acts on
// it once a banner arrives. Before the initialisation the banner part does nothing.
void AdManager::LoadAds() {
    LoadInterstitial();
    LoadRewarded();
    ShowBannerAd();
}

void AdManager::LoadInterstitial() {
    sdk::Publisher::Get().Interstitial().Load(interstitialLoadRequest);
}
void AdManager::LoadRewarded() {
    sdk::Publisher::Get().Rewarded().Load(rewardedLoadRequest);
}

// Real time keeps a wait from stretching or stalling with the game's time scale. The callbacks
// passed in hold a Handle and check it, because the manager may be gone when the wait ends.
void AdManager::ShowWait(float time, std::function<void()> callback) {
    StartRoutine(engine::DelayedCall(time, std::move(callback), /*realTime=*/true));
}

// Banner -----------------------------------------------------------------------------

void AdManager::ShowBannerAd() {
    // Before the initialisation the wish is dropped, not remembered, so the caller has to ask
    // again afterwards.
    if (!isInitializeAds) return;
    // Set before the ready check: if no banner is ready yet, BannerAd_OnLoaded sees the flag and
    // shows it later.
    showBanner = true;
    sdk::BannerAdFacade& banner = sdk::Publisher::Get().Banner();
    if (banner.IsAdReady()) banner.Show(bannerShowRequest);
}

// Clearing the flag matters as much as Hide, or a banner that loads later would be shown again by
// BannerAd_OnLoaded.
void AdManager::HIdeBannerAd() {
    showBanner = false;
    sdk::Publisher::Get().Banner().Hide();
}

sdk::BannerLayout AdManager::GetBannerLayout() const {
    return sdk::Mediation::Get().GetBannerLayout(bannerID);
}

// Full-screen requests read noAds when they are made, but a banner may already be on screen, so
// the switch has to act on it at once.
void AdManager::SetNoAds(bool value) {
    noAds = value;
    if (value) {
        showBanner = false;
        sdk::Publisher::Get().Banner().Hide();
    } else {
        ShowBannerAd();
    }
}

// Interstitial -----------------------------------------------------------------------

void AdManager::ShowInterAd(std::function<void(int)> callback) {
    if (noAds) {
        if (callback) callback(1);
        return;
    }
    // Seconds with a fraction. With a start delay of 60, a request 45.5 seconds after startTime is
    // answered with 1 and shows nothing; at 60 it goes on.
    double elapsed = std::chrono::duration<double>(Now() - startTime).count();
    if (elapsed < sdk::Publisher::Get().InterstitialStartDelay()) {
        if (callback) callback(1);
        return;
    }
    // Stored before Show, because the answer then comes from InterAd_OnHidden or
    // InterAd_OnFailedToDisplay.
    callbackIntertitial = std::move(callback);
    retryInterstitalCount = 0;
    sdk::FullscreenAdFacade& interstitial = sdk::Publisher::Get().Interstitial();
    if (interstitial.IsAdReady()) {
        Log::Info("ShowInterstitial IsAdReady");
        Session* game = Feature::Owner<Session>("CurrentStageNo_Real");
        interstitialShowRequest.level = game ? game->CurrentStageNo_Real() : -1;
        interstitial.Show(interstitialShowRequest, -1);
        return;
    }
    Log::Info("ShowInterstitial IsAdReady false");
    // Emptying the member before the call keeps the callback from running twice, and lets it call
    // ShowInterAd again without its new callback being wiped. The handlers below do the same.
    if (auto pending = std::exchange(callbackIntertitial, nullptr)) pending(0);
    LoadInterstitial();
}

// Rewarded ---------------------------------------------------------------------------

void AdManager::ShowRewardAd(const std::string& adsType, std::function<void(int)> callback) {
    engine::Handle<AdManager> self(this);
    // The wrapper adds the bookkeeping of an earned reward, for code 1 only. The caller gets its
    // code in every case, even when the manager is gone.
    _showRewardAd(adsType, [self, adsType, callback](int code) {
        AdManager* manager = self.Get();
        if (code == 1 && manager) {
            // With noAds on, code 1 comes without an ad, so no watched ad is reported, yet the
            // mission below still advances.
            if (!manager->noAds) Varnel::AnalyticsCatalog::RewardedAdWatched(adsType);
            if (Session* game = Feature::Owner<Session>("AddMissionCount", "Mission_ViewRV, 1"))
                game->Signals().MissionProgress.Raise(ExplainType::Mission_ViewRV, 1);
            Log::Info(adsType);
        }
        if (callback) callback(code);
    });
}

void AdManager::_showRewardAd(const std::string& adsType, std::function<void(int)> callback) {
    if (noAds) {
        if (callback) callback(1);
        return;
    }
    // The request object is reused, so without the clear each show would add another "AdsType"
    // beside the earlier placements.
    rewardedShowRequest.parameters.clear();
    rewardedShowRequest.parameters.emplace_back("AdsType", adsType);
    callbackRewardVideo = callback;
    // Cleared so that a reward reported for an earlier ad cannot count for this one.
    rewardResult = 0;
    retryCount = 0;
    sdk::FullscreenAdFacade& rewarded = sdk::Publisher::Get().Rewarded();
    if (rewarded.IsAdReady()) {
        Log::Info("RewardedAd.IsAdReady true");
        rewarded.Show(rewardedShowRequest, -1);
        return;
    }
    Log::Info("RewardedAd.IsAdReady false");
    LoadRewarded();
    // The stored callback stays, but this request is answered here and only here.
    if (callback) callback(-1);
}

// Interstitial handlers --------------------------------------------------------------

void AdManager::InterAd_OnLoaded(const std::string& adUnitId) {
    Log::Info("InterAd_OnLoaded Ad" + Text(adUnitId));
}

// Failures 1, 2 and 3 raise the count from 0 to 3 and each start a reload after 3 seconds; the
// fourth finds 3 > 2 and stops. Only ShowInterAd sets the count back to 0. A caller already
// answered there has left the member empty, so nobody is called twice.
void AdManager::InterAd_OnLoadFailed(const std::string& adUnitId, int error) {
    std::string message = "InterAd_OnLoadFailed Ad :: Error = " + std::to_string(error) + Text(adUnitId);
    sdk::Publisher::Get().DebugLog(sdk::LogVerbosity::Verbose, message);
    Log::Info(message);
    if (retryInterstitalCount > 2) {
        if (auto pending = std::exchange(callbackIntertitial, nullptr)) pending(0);
        return;
    }
    ++retryInterstitalCount;
    engine::Handle<AdManager> self(this);
    ShowWait(3.0f, [self] {
        if (AdManager* alive = self.Get()) alive->LoadInterstitial();
    });
}

void AdManager::InterAd_OnDisplayed(const std::string& adUnitId) {
    Log::Info("Displayed Inter Ad" + Text(adUnitId));
}

// The next ad is requested before the caller is answered, so loading is under way whatever the
// callback does.
void AdManager::InterAd_OnHidden(const std::string& adUnitId) {
    Log::Info("Closed Inter Ad" + Text(adUnitId));
    LoadInterstitial();
    if (auto pending = std::exchange(callbackIntertitial, nullptr)) pending(1);
}

void AdManager::InterAd_OnFailedToDisplay(const std::string& adUnitId, int error) {
    Log::Info("Failed To Display Inter Ad :: Error = " + std::to_string(error) + Text(adUnitId));
    LoadInterstitial();
    if (auto pending = std::exchange(callbackIntertitial, nullptr)) pending(-1);
}

// Rewarded handlers ------------------------------------------------------------------

void AdManager::RewardAd_OnLoaded(const std::string& adUnitId) {
    Log::Info("RewardAd_OnLoaded Ad" + Text(adUnitId));
}

// One immediate reload: the first failure raises the count from 0 to 1, and a second in a row
// stops until a show request or a close resets it.
void AdManager::RewardAd_OnLoadFailed(const std::string& adUnitId, int error) {
    Log::Info("RewardAd_OnLoadFailed Ad :: Error = " + std::to_string(error) + Text(adUnitId));
    if (retryCount <= 0) {
        retryCount = retryCount + 1;
        LoadRewarded();
    }
}

void AdManager::RewardAd_OnDisplayed(const std::string& adUnitId) {
    Log::Info("Displayed Rewarded Ad" + Text(adUnitId));
}

// Only notes the reward; the caller is answered after the close, by RewardAd_OnHidden.
void AdManager::RewardAd_OnRewardReceived(const std::string& adUnitId, const sdk::Reward& reward) {
    Log::Info("Received Reward :: Reward = " + reward.ToString() + Text(adUnitId));
    rewardResult = 1;
}

void AdManager::RewardAd_OnHidden(const std::string& adUnitId) {
    Log::Info("Closed Rewarded Ad" + Text(adUnitId));
    // Reset before the load, so that this load has its one retry again.
    retryCount = 0;
    LoadRewarded();
    // A reward report may trail the close by a moment; it still counts.
    engine::Handle<AdManager> self(this);
    // rewardResult is read when the wait ends, not when the ad closes: a reward reported 0.01
    // seconds after the close still gives 1, and no report by then gives 0.
    ShowWait(0.02f, [self] {
        AdManager* alive = self.Get();
        if (!alive) return;
        if (auto pending = std::exchange(alive->callbackRewardVideo, nullptr)) pending(alive->rewardResult);
    });
}

void AdManager::RewardAd_OnFailedToDisplay(const std::string& adUnitId, int error) {
    Log::Info("Failed To Display Rewarded Ad :: Error = " + std::to_string(error) + Text(adUnitId));
    if (retryCount <= 0) {
        retryCount = retryCount + 1;
        LoadRewarded();
    }
}

// Banner handlers --------------------------------------------------------------------

void AdManager::BannerAd_OnLoaded(const std::string& adUnitId, const sdk::AdInfo& /*info*/) {
    Log::Info("BannerAd_OnLoaded Ad" + Text(adUnitId));
    if (showBanner) sdk::Publisher::Get().Banner().Show(bannerShowRequest);
    // GetBannerLayout looks the layout up by this id, and IsShowBanner stays false while it is
    // empty.
    bannerID = adUnitId;
}

// Only logged: no reload is requested here, and showBanner keeps its value, so a later successful
// load still shows the banner.
void AdManager::BannerAd_OnLoadFailed(const std::string& adUnitId, const sdk::ErrorInfo& error) {
    Log::Info("BannerAd_OnLoadFailed Ad :: Error = " + error.name + Text(adUnitId));
}

void AdManager::BannerAd_OnClicked(const std::string& adUnitId) {
    Log::Info("Clicked Banner Ad" + Text(adUnitId));
}

void AdManager::BannerAd_OnFailedToDisplay(const std::string& adUnitId, int error) {
    sdk::Publisher::Get().DebugLog(sdk::LogVerbosity::Error, "Failed To Display Banner Ad :: Error = " +
                                                                 std::to_string(error) + Text(adUnitId));
}
