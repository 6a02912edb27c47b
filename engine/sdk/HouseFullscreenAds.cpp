/*
 * Runs one ad slot through load, show, countdown and close, with each delayed step queued on
 * Sdk::After under this object as owner. Load leads to FinishLoad, which may set ready; Show
 * spends ready and sets showing; FinishCountdown marks the ad as watched and Close takes it off
 * screen. The network supplies the pacing and the auto-close delay, and is told when an ad appears
 * and leaves.
 */
#include "engine/sdk/HouseFullscreenAds.h"

#include <algorithm>
#include <random>

#include "engine/core/Time.h"
#include "engine/sdk/HouseAdNetwork.h"
#include "engine/sdk/Sdk.h"

namespace engine::sdk {

HouseFullscreenAds::HouseFullscreenAds(HouseAdNetwork& network, std::string format, bool rewarded)
    : network(network), format(std::move(format)), rewarded(rewarded) {}

// Queued timers capture this, so they must go before the object does; answers still waiting are
// dropped with them.
HouseFullscreenAds::~HouseFullscreenAds() {
    Sdk::CancelTimers(this);
}

const AdUnitSettings& HouseFullscreenAds::Settings() const {
    return rewarded ? Sdk::Settings().rewarded : Sdk::Settings().interstitial;
}

const std::string& HouseFullscreenAds::AdUnitId() const {
    return Settings().adUnitId;
}

bool HouseFullscreenAds::IsAdReady() const {
    return ready && !IsHeldBack();
}

// With 12 seconds left to wait, a loaded interstitial has HoldsAd true and IsAdReady false, and
// Show answers -25.
bool HouseFullscreenAds::IsHeldBack() const {
    return !rewarded && network.InterstitialWaitSeconds() > 0.0f;
}

void HouseFullscreenAds::Load(const LoadRequest& request) {
    ++loadRequests;
    pendingLoad = request;
    if (ready) {
        // Already holding an ad: the SDK answers at once that one is loaded.
        Sdk::After(this, 0.0f, [this] {
            if (pendingLoad.onLoaded) pendingLoad.onLoaded(AdUnitId());
        });
        return;
    }
    if (loading) return;  // the answer of the load in flight goes to the latest request
    loading = true;
    Sdk::After(this, Settings().loadDelay, [this] { FinishLoad(); });
}

void HouseFullscreenAds::FinishLoad() {
    // Cleared before the callbacks run, so a handler may call Load again to retry.
    loading = false;
    std::uniform_real_distribution<float> roll(0.0f, 1.0f);
    // The roll must be below the rate: 0 never fills, 0.25 fills about one load in four.
    bool filled = roll(Sdk::Random()) < Settings().fillRate;
    // A copy, because a handler that calls Load overwrites pendingLoad while its own callback is
    // still running.
    LoadRequest answer = pendingLoad;
    if (filled) {
        ready = true;
        network.NoteEvent(format + " loaded");
        if (answer.onLoaded) answer.onLoaded(AdUnitId());
    } else {
        network.NoteEvent(format + " load failed (" + std::to_string(Settings().loadErrorCode) + ")");
        if (answer.onLoadFailed) answer.onLoadFailed(AdUnitId(), Settings().loadErrorCode);
    }
}

void HouseFullscreenAds::Show(const ShowRequest& request, int level) {
    ++showRequests;
    ShowRequest shown = request;
    if (level != -1) shown.level = level;
    std::string id = AdUnitId();
    // The first match wins, so a second Show during an ad gives -23 although ready is false too.
    // The configured error comes last and 0 means the ad displays.
    int error = showing        ? kAdAlreadyShowingError
                : !ready       ? kAdNotReadyError
                : IsHeldBack() ? kFrequencyCappedError
                               : Settings().displayErrorCode;
    if (error != 0) {
        if (error == Settings().displayErrorCode) ready = false;  // the broken ad is used up
        network.RecordAdEvent("AdDisplayFailed", format, shown);
        Sdk::After(this, 0.0f, [shown, id, error] {
            if (shown.onFailedToDisplay) shown.onFailedToDisplay(id, error);
        });
        return;
    }
    ready = false;
    showing = true;
    countdownOver = false;
    current = shown;
    shownAt = Time::unscaledTime();
    // If ad 1 closes early and ad 2 opens, the countdown timer of ad 1 still fires, finds serial 1
    // against 2 and leaves ad 2 alone.
    uint64_t serial = ++showSerial;
    network.NoteShown(*this);
    network.RecordAdEvent("AdDisplayed", format, shown);
    network.EmitUserAcquisition(PublisherEvent{"AdImpression", {{"format", format}}});
    Sdk::After(this, 0.0f, [shown, id] {
        if (shown.onDisplayed) shown.onDisplayed(id);
    });
    Sdk::After(this, Settings().countdownSeconds, [this, serial] { FinishCountdown(serial); });
}

void HouseFullscreenAds::FinishCountdown(uint64_t serial) {
    if (!showing || serial != showSerial) return;  // closed before the end: no reward
    countdownOver = true;
    if (rewarded) {
        ShowRequest shown = current;
        std::string id = AdUnitId();
        // Closing does not cancel this timer: with a lag of 1 second, an ad closed half a second
        // after its countdown still pays, and onHidden comes first.
        Sdk::After(this, std::max(0.0f, Settings().rewardReportDelay), [this, shown, id] {
            network.RecordAdEvent("AdRewarded", format, shown);
            if (shown.onRewardReceived) shown.onRewardReceived(id, Reward{"Reward", 1});
        });
    }
    float autoClose = network.AutoCloseDelay();
    if (autoClose >= 0.0f)
        Sdk::After(this, autoClose, [this, serial] {
            if (showing && serial == showSerial) Close();
        });
}

float HouseFullscreenAds::SecondsLeft() const {
    if (!showing || countdownOver) return 0.0f;
    double elapsed = Time::unscaledTime() - shownAt;
    // Clamped because the time can run out shortly before Tick runs the timer that sets
    // countdownOver.
    return std::max(0.0f, Settings().countdownSeconds - static_cast<float>(elapsed));
}

// Clearing showing is also what makes a pending FinishCountdown give up; a second call does
// nothing.
void HouseFullscreenAds::Close() {
    if (!showing) return;
    showing = false;
    ShowRequest shown = current;
    std::string id = AdUnitId();
    network.NoteClosed(*this);
    network.RecordAdEvent("AdHidden", format, shown);
    Sdk::After(this, 0.0f, [shown, id] {
        if (shown.onHidden) shown.onHidden(id);
    });
}

void HouseFullscreenAds::Click() {
    if (!showing) return;
    ShowRequest shown = current;
    std::string id = AdUnitId();
    network.RecordAdEvent("AdClicked", format, shown);
    Sdk::After(this, 0.0f, [shown, id] {
        if (shown.onClicked) shown.onClicked(id);
    });
}

}  // namespace engine::sdk
