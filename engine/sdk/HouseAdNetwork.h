#pragma once
// The stand-in for the publisher SDK and, through HouseMediation, the ad mediation SDK it
// drives (the two share one state): initialisation after the configured
// delays, the rewarded, interstitial and banner ads, the publisher's events, its debug
// log, debugger view and privacy settings screen.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/HouseFullscreenAds.h"
#include "engine/sdk/Mediation.h"
#include "engine/sdk/Publisher.h"

namespace engine::sdk {

class HouseAdNetwork;

// The mediation SDK's face of the stand-in.
class HouseMediation final : public Mediation {
public:
    explicit HouseMediation(HouseAdNetwork& network) : network(network) {}
    bool IsInitialized() const override;
    void OnInitialized(std::function<void(const MediationConfiguration&)> handler) override;
    void OnBannerLoaded(std::function<void(const std::string&, const AdInfo&)> handler) override;
    void OnBannerLoadFailed(std::function<void(const std::string&, const ErrorInfo&)> handler) override;
    BannerLayout GetBannerLayout(const std::string& adUnitId) const override;
    float GetAdaptiveBannerHeight(float width = -1.0f) const override;
    std::string ShortName() const override;

private:
    HouseAdNetwork& network;
};

// The banner: loaded by the mediation SDK after its initialisation, shown on request as
// a strip at the bottom edge of the screen.
class HouseBanner final : public BannerAdFacade {
public:
    explicit HouseBanner(HouseAdNetwork& network) : network(network) {}
    ~HouseBanner() override;

    bool IsAdReady() const override { return loaded; }
    void Show(const ShowRequest& request) override;
    void Hide() override;
    bool IsShown() const override { return shown; }

    void Click();  // the player taps the banner
    bool IsLoading() const { return loading; }

private:
    friend class HouseAdNetwork;
    void StartLoad();
    void FinishLoad();

    HouseAdNetwork& network;
    bool loaded = false;
    bool loading = false;
    bool shown = false;
    ShowRequest current;
};

class HouseAdNetwork final : public Publisher {
public:
    explicit HouseAdNetwork(bool interactive);
    ~HouseAdNetwork() override;

    // Starts both SDKs; each reports its initialisation after its configured delay.
    void Start();

    // The mediation side (HouseMediation answers the Mediation interface with these).
    bool IsMediationInitialized() const { return mediationInitialized; }
    void OnMediationInitialized(std::function<void(const MediationConfiguration&)> handler);
    void OnBannerLoaded(std::function<void(const std::string&, const AdInfo&)> handler);
    void OnBannerLoadFailed(std::function<void(const std::string&, const ErrorInfo&)> handler);
    BannerLayout GetBannerLayout(const std::string& adUnitId) const;
    float GetAdaptiveBannerHeight(float width = -1.0f) const;
    std::string ShortName() const;

    // Publisher.
    bool IsInitialized() const override { return publisherInitialized; }
    void OnInitialized(std::function<void()> handler) override;
    FullscreenAdFacade& Rewarded() override { return rewarded; }
    FullscreenAdFacade& Interstitial() override { return interstitial; }
    BannerAdFacade& Banner() override { return banner; }
    float InterstitialStartDelay() const override;
    void GameStart() override;
    void SendEvent(const std::string& name, const EventParameters& parameters = {}) override;
    void LevelStart(int level, int attempt, const std::string& levelCollection) override;
    void LevelComplete(int level, int attempt, const std::string& levelCollection) override;
    void SubscribeUserAcquisition(const std::string& key,
                                  std::function<void(const PublisherEvent&)> handler) override;
    void UnsubscribeUserAcquisition(const std::string& key) override;
    void DebugLog(LogVerbosity verbosity, std::string_view message) override;
    void ShowDebugger() override;
    void HideDebugger() override;
    bool IsDebuggerShown() const override { return debuggerShown; }
    std::vector<std::string> DebuggerLines() const override;
    void ShowPrivacySettings() override;
    void HidePrivacySettings() override;
    bool IsPrivacySettingsShown() const override { return privacyShown; }

    // The house ads, as the overlay and the tests see them.
    HouseFullscreenAds& RewardedAds() { return rewarded; }
    HouseFullscreenAds& InterstitialAds() { return interstitial; }
    HouseBanner& BannerAd() { return banner; }
    // The full-screen ad on screen, if any.
    HouseFullscreenAds* ShowingAd();
    float AutoCloseDelay() const;  // negative: house ads wait for the close button
    // Seconds of real time before the network lets an interstitial on screen (0: it may now):
    // the start delay, the interval since the last interstitial, the pause after a rewarded ad.
    float InterstitialWaitSeconds() const;

    // For the facades: the SDK's own ad events, the user-acquisition stream, the debugger's list.
    void RecordAdEvent(const std::string& name, const std::string& format, const ShowRequest& request);
    void EmitUserAcquisition(const PublisherEvent& event);
    void NoteEvent(const std::string& line);
    void NoteShown(const HouseFullscreenAds& ads);   // a full-screen ad went on screen
    void NoteClosed(const HouseFullscreenAds& ads);  // and left it

private:
    friend class HouseBanner;
    void FinishMediationInit();
    void FinishPublisherInit();

    bool interactive;
    bool mediationInitialized = false;
    bool publisherInitialized = false;
    bool debuggerShown = false;
    bool privacyShown = false;
    std::vector<std::function<void(const MediationConfiguration&)>> mediationInitHandlers;
    std::vector<std::function<void()>> publisherInitHandlers;
    std::vector<std::function<void(const std::string&, const AdInfo&)>> bannerLoadedHandlers;
    std::vector<std::function<void(const std::string&, const ErrorInfo&)>> bannerFailedHandlers;
    std::map<std::string, std::function<void(const PublisherEvent&)>> userAcquisitionHandlers;
    std::deque<std::string> recentEvents;  // newest last, for the debugger view
    // Real times for the interstitial pacing, written by Start and the facades' Note calls;
    // negative while it has not happened yet.
    double startedAt = 0.0;
    double lastInterstitialShownAt = -1.0;
    double lastRewardedClosedAt = -1.0;
    HouseFullscreenAds rewarded;
    HouseFullscreenAds interstitial;
    HouseBanner banner;
};

}  // namespace engine::sdk
