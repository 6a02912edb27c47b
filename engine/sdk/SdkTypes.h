#pragma once
// The small value types shared by the platform SDK interfaces: event parameters, ad
// information, load and show requests with their callbacks, banner layout.
//
// Every callback is called on the main thread, from the frame loop, never from inside
// the call that started the work (a load or show answers at the earliest in a later
// frame, as the real SDKs do).

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EnumTable.h"

// The consent-dialog state the mediation SDK reports at initialisation.
#define REEL_CONSENT_DIALOG_STATES(X) X(Unknown, 0) X(Applies, 1) X(DoesNotApply, 2)
#define REEL_LOG_VERBOSITIES(X) X(Verbose, 0) X(Info, 1) X(Warning, 2) X(Error, 3)

namespace engine::sdk {
REEL_ENUM(ConsentDialogState, REEL_CONSENT_DIALOG_STATES)
REEL_ENUM(LogVerbosity, REEL_LOG_VERBOSITIES)

// Named event parameters in the order they were added (the order forwarded events keep).
using EventParameters = std::vector<std::pair<std::string, std::string>>;

inline const char* ConsentDialogStateName(ConsentDialogState state) {
    return EnumCName(state);
}

// What the mediation SDK says about a loaded ad.
struct AdInfo {
    std::string adUnitId;
    std::string format;       // "Banner", "Interstitial", "Rewarded"
    std::string networkName;  // the network that filled the ad
};

// Why a load failed: a numeric code and the name of that code.
struct ErrorInfo {
    int code = 0;
    std::string name;  // e.g. "NoFill"
};
// The name of a load or display error code ("NoFill", "Timeout", "NetworkError", ...).
std::string ErrorCodeName(int code);

struct Reward {
    std::string label;
    int amount = 0;
    std::string ToString() const { return label + " x" + std::to_string(amount); }
};

// Callbacks of one kind of load (rewarded or interstitial).
struct LoadRequest {
    std::function<void(const std::string& adUnitId)> onLoaded;
    std::function<void(const std::string& adUnitId, int error)> onLoadFailed;
};

// A show request carries the callbacks of one shown ad and its reporting values.
struct ShowRequest {
    std::function<void(const std::string& adUnitId)> onDisplayed;
    std::function<void(const std::string& adUnitId)> onHidden;
    std::function<void(const std::string& adUnitId)> onClicked;
    std::function<void(const std::string& adUnitId, int error)> onFailedToDisplay;
    std::function<void(const std::string& adUnitId, const Reward& reward)> onRewardReceived;
    EventParameters parameters;  // reported with the SDK's own ad events (e.g. "AdsType")
    int level = -1;              // stage number reported with interstitial events; -1 for none
};

// A banner's place on the screen as the mediation SDK reports it: pixels, origin at the
// top left of the screen (the SDK's convention, not the engine's).
struct BannerLayout {
    float x = 0, y = 0, width = 0, height = 0;
};

// One user-acquisition event of the publisher SDK.
struct PublisherEvent {
    std::string name;
    EventParameters parameters;
};

}  // namespace engine::sdk
