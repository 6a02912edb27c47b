#pragma once
// Settings of the SDK stand-ins, read from one assets file ("Settings/sdk.json") and
// overridable member by member (tests force each ad path through these values).
//
// Delays are seconds of real (unscaled) time, as the real SDKs answer in wall time.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/sdk/SdkTypes.h"

namespace engine::sdk {

// One kind of ad: how its loads and shows behave.
struct AdUnitSettings {
    std::string adUnitId;
    float loadDelay = 1.0f;          // from a load request to its answer
    float fillRate = 1.0f;           // share of loads that bring an ad, 0..1
    int loadErrorCode = 204;         // error of a load that brings none
    int displayErrorCode = 0;        // non-zero: every show fails to display with this error
    float countdownSeconds = 5.0f;   // length of the house ad (rewarded: until the reward)
    float rewardReportDelay = 0.0f;  // rewarded: the reward report lags the countdown's end by this much
    float retrySeconds = 10.0f;      // banner: a failed banner load is tried again after this long
};

struct SdkSettings {
    // Mediation SDK.
    std::string mediationShortName = "HouseMediation";  // sent as the SDK name of ad events
    ConsentDialogState consentState = ConsentDialogState::Unknown;
    float mediationInitDelay = 0.2f;
    float bannerHeight = 100.0f;  // adaptive banner height in pixels for a 720-pixel-wide screen

    // Publisher SDK.
    float publisherInitDelay = 0.4f;
    float interstitialStartDelay = 60.0f;  // the remote setting: no interstitial this soon after start
    // The network's own pacing of interstitials: at most one this often, and none this soon
    // after a rewarded ad closed; the start delay above also holds for the first one.
    float interstitialInterval = 180.0f;
    float interstitialAfterRewarded = 120.0f;
    AdUnitSettings rewarded{"house-rewarded"};
    AdUnitSettings interstitial{"house-interstitial"};
    AdUnitSettings banner{"house-banner"};

    // House ads: close by themselves this long after the countdown ends (a negative value
    // waits for the player's close button; headless runs have no player).
    float autoCloseDelay = -1.0f;

    // Analytics SDK: the answer of the tracking-permission request.
    std::string trackingStatus = "Authorized";  // NotDetermined, Restricted, Denied, Authorized

    // Attribution SDK.
    std::string attributionAppToken = "r5wm2hx9tb4c";
    bool attributionStartFails = false;  // failure injection: Start refuses as on a lost connection

    uint64_t seed = 1;  // the stand-ins' own random numbers (fill rates); the game's stay untouched
};

// Reads the JSON text onto `settings`: members present in the text replace those in
// `settings`, the others stay. False (with `error` naming the member) on bad JSON or a
// member of the wrong type; `settings` is then unchanged.
bool ApplySdkSettingsJson(std::string_view jsonText, SdkSettings& settings, std::string* error);

}  // namespace engine::sdk
