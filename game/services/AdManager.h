#pragma once
// The game's one gateway to advertising: starts the ad mediation SDK, keeps the banner at
// the screen edge, shows interstitials at scene and zone changes and rewarded ads on
// request, and answers every request with a result code:
//
//   ShowRewardAd   1 reward earned (also at once with NoAds)   0 closed without reward
//                 -1 no ad ready (a load has been started)
//   ShowInterAd    1 closed (also at once with NoAds or within the start delay)
//                  0 none ready, or loading failed for good   -1 failed to display
//
// Callers act only on 1. All loading and showing goes through the publisher SDK's
// facades; the SDK callbacks and the two real-time waits (ShowWait) run on the main thread.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/WallClock.h"
#include "engine/sdk/Mediation.h"
#include "engine/sdk/Publisher.h"
#include "game/core/Enums.h"
#include "game/core/ServiceSingleton.h"

class AdManager : public ServiceSingleton<AdManager> {
public:
    static constexpr std::string_view TypeName = "AdManager";
    using LocalClock = std::function<std::chrono::system_clock::time_point()>;

    // Start-up.
    void InitializeAds(std::function<void(bool)> finish);
    void LoadAds();

    // Banner.
    void ShowBannerAd();
    void HIdeBannerAd();
    bool IsShowBanner() const { return showBanner && !bannerID.empty(); }
    engine::sdk::BannerLayout GetBannerLayout() const;

    // Full-screen ads; see the result codes above.
    void ShowInterAd(std::function<void(int)> callback);
    void ShowRewardAd(const std::string& adsType, std::function<void(int)> callback);

    // Queries and the developer switch.
    bool NoAds() const { return noAds; }
    void SetNoAds(bool value);
    engine::sdk::ConsentDialogState GDPRStatus() const { return gdprStatus; }
    bool IsInitializeAds() const { return isInitializeAds; }

    // The local wall clock the interstitial start delay is measured on (tests replace it).
    LocalClock Now = [] { return engine::WallClock::Now(); };

private:
    void _showRewardAd(const std::string& adsType, std::function<void(int)> callback);
    void CreateRequests();
    void SubscribeMediation();
    void OnMediationInitialized(const engine::sdk::MediationConfiguration& configuration,
                                const std::function<void(bool)>& finish);
    void LoadInterstitial();
    void LoadRewarded();
    // Calls `callback` once after `time` seconds of real time.
    void ShowWait(float time, std::function<void()> callback);

    // Interstitial handlers.
    void InterAd_OnLoaded(const std::string& adUnitId);
    void InterAd_OnLoadFailed(const std::string& adUnitId, int error);
    void InterAd_OnDisplayed(const std::string& adUnitId);
    void InterAd_OnHidden(const std::string& adUnitId);
    void InterAd_OnFailedToDisplay(const std::string& adUnitId, int error);
    // Rewarded handlers.
    void RewardAd_OnLoaded(const std::string& adUnitId);
    void RewardAd_OnLoadFailed(const std::string& adUnitId, int error);
    void RewardAd_OnDisplayed(const std::string& adUnitId);
    void RewardAd_OnRewardReceived(const std::string& adUnitId, const engine::sdk::Reward& reward);
    void RewardAd_OnHidden(const std::string& adUnitId);
    void RewardAd_OnFailedToDisplay(const std::string& adUnitId, int error);
    // Banner handlers.
    void BannerAd_OnLoaded(const std::string& adUnitId, const engine::sdk::AdInfo& info);
    void BannerAd_OnLoadFailed(const std::string& adUnitId, const engine::sdk::ErrorInfo& error);
    void BannerAd_OnClicked(const std::string& adUnitId);
    void BannerAd_OnFailedToDisplay(const std::string& adUnitId, int error);

    engine::sdk::ShowRequest rewardedShowRequest;
    engine::sdk::ShowRequest interstitialShowRequest;
    engine::sdk::ShowRequest bannerShowRequest;
    engine::sdk::LoadRequest rewardedLoadRequest;
    engine::sdk::LoadRequest interstitialLoadRequest;
    std::function<void(int)> callbackIntertitial;  // the caller of the interstitial now on screen
    std::function<void(int)> callbackRewardVideo;  // the caller of the current rewarded request
    int rewardResult = 0;           // 1 once the reward of the current rewarded ad was reported
    int retryCount = 0;             // rewarded reloads since the last show request or close
    int retryInterstitalCount = 0;  // delayed interstitial reloads since the last ShowInterAd
    bool isInitializeAds = false;   // the mediation SDK reported its initialisation
    bool showBanner = false;        // the game wants the banner on screen
    std::chrono::system_clock::time_point startTime{};  // set at the initialisation; the earliest date before
    bool noAds = false;
    engine::sdk::ConsentDialogState gdprStatus = engine::sdk::ConsentDialogState::Unknown;
    std::string bannerID;  // ad unit of the last banner that loaded
};
