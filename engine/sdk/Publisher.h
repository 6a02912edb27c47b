#pragma once
// The publisher SDK: the ad facades (rewarded, interstitial, banner), its initialised
// event, the remote first-interstitial delay, named and level events, the game-start
// event, the user-acquisition event stream, and its developer tools (debug log,
// debugger view, privacy settings screen).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/SdkTypes.h"

namespace engine::sdk {

// Rewarded and interstitial ads: one loaded ad at a time.
class FullscreenAdFacade {
public:
    virtual ~FullscreenAdFacade() = default;
    virtual bool IsAdReady() const = 0;
    // Answers through `request` once: loaded or load failed.
    virtual void Load(const LoadRequest& request) = 0;
    // Shows the loaded ad; `level` -1 reports the request's own level.
    virtual void Show(const ShowRequest& request, int level) = 0;
};

class BannerAdFacade {
public:
    virtual ~BannerAdFacade() = default;
    virtual bool IsAdReady() const = 0;  // a banner has loaded
    virtual void Show(const ShowRequest& request) = 0;
    virtual void Hide() = 0;
    virtual bool IsShown() const = 0;
};

class Publisher {
public:
    virtual ~Publisher() = default;
    // The installed publisher SDK (the stand-in unless replaced through Sdk).
    static Publisher& Get();

    // Lifecycle. Subscribers are kept; one that subscribes after the event is called at
    // the next frame.
    virtual bool IsInitialized() const = 0;
    virtual void OnInitialized(std::function<void()> handler) = 0;

    // Ads.
    virtual FullscreenAdFacade& Rewarded() = 0;
    virtual FullscreenAdFacade& Interstitial() = 0;
    virtual BannerAdFacade& Banner() = 0;
    // The remote setting: seconds after start during which no interstitial is shown.
    virtual float InterstitialStartDelay() const = 0;

    // Events.
    virtual void GameStart() = 0;
    virtual void SendEvent(const std::string& name, const EventParameters& parameters = {}) = 0;
    virtual void LevelStart(int level, int attempt, const std::string& levelCollection) = 0;
    virtual void LevelComplete(int level, int attempt, const std::string& levelCollection) = 0;
    // The user-acquisition event stream; one subscriber per key (subscribing again replaces it).
    virtual void SubscribeUserAcquisition(const std::string& key,
                                          std::function<void(const PublisherEvent&)> handler) = 0;
    virtual void UnsubscribeUserAcquisition(const std::string& key) = 0;

    // Developer tools.
    virtual void DebugLog(LogVerbosity verbosity, std::string_view message) = 0;
    virtual void ShowDebugger() = 0;
    virtual void HideDebugger() = 0;
    virtual bool IsDebuggerShown() const = 0;
    virtual std::vector<std::string> DebuggerLines() const = 0;  // what the debugger view lists
    virtual void ShowPrivacySettings() = 0;
    virtual void HidePrivacySettings() = 0;
    virtual bool IsPrivacySettingsShown() const = 0;
};

}  // namespace engine::sdk
