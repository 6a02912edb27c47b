#pragma once
// The stand-in's rewarded or interstitial ads: one ad loads after the configured delay,
// filled at the configured rate; a shown ad is a full-screen house ad with a countdown
// and a close button. A rewarded ad earns its reward when the countdown ends, so closing
// it earlier gives none; the reward report can be set to lag the countdown's end.
//
// Every answer comes through the request's callbacks at a later frame.

#include <cstdint>
#include <string>

#include "engine/sdk/Publisher.h"
#include "engine/sdk/SdkSettings.h"

namespace engine::sdk {

class HouseAdNetwork;

class HouseFullscreenAds final : public FullscreenAdFacade {
public:
    static constexpr int kAdAlreadyShowingError = -23;
    static constexpr int kAdNotReadyError = -24;
    static constexpr int kFrequencyCappedError = -25;  // an interstitial the network's pacing holds back

    HouseFullscreenAds(HouseAdNetwork& network, std::string format, bool rewarded);
    ~HouseFullscreenAds() override;

    // FullscreenAdFacade.
    // An interstitial held back by the network's pacing reads as not ready; it stays loaded.
    bool IsAdReady() const override;
    void Load(const LoadRequest& request) override;
    void Show(const ShowRequest& request, int level) override;

    // The house ad on screen: what the overlay draws, and its close button.
    bool IsShowing() const { return showing; }
    bool IsRewarded() const { return rewarded; }
    float SecondsLeft() const;  // of the countdown; 0 once it has ended
    bool IsCountdownOver() const { return countdownOver; }
    void Close();  // the player's close button
    void Click();  // the player taps the ad

    // Queries for the debugger view and the tests.
    const std::string& Format() const { return format; }
    bool IsLoading() const { return loading; }
    bool HoldsAd() const { return ready; }  // loaded, whether or not the pacing lets it show
    int LoadRequests() const { return loadRequests; }
    int ShowRequests() const { return showRequests; }
    const std::string& AdUnitId() const;

private:
    const AdUnitSettings& Settings() const;
    bool IsHeldBack() const;
    void FinishLoad();
    void FinishCountdown(uint64_t serial);

    HouseAdNetwork& network;
    std::string format;  // "Rewarded" or "Interstitial"
    bool rewarded;
    bool ready = false;
    bool loading = false;
    LoadRequest pendingLoad;  // the latest load request; it gets the answer
    bool showing = false;
    bool countdownOver = false;
    ShowRequest current;      // the request of the ad on screen (or last on screen)
    double shownAt = 0;       // real time the ad went on screen
    uint64_t showSerial = 0;  // tells a timer whether its ad is still the one on screen
    int loadRequests = 0;
    int showRequests = 0;
};

}  // namespace engine::sdk
