#include "engine/sdk/SdkTypes.h"

#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/Haptics.h"

namespace engine::sdk {

const char* ConsentDialogStateName(ConsentDialogState state) {
    switch (state) {
        case ConsentDialogState::Unknown:
            return "Unknown";
        case ConsentDialogState::Applies:
            return "Applies";
        case ConsentDialogState::DoesNotApply:
            return "DoesNotApply";
    }
    return "Unknown";
}

std::string ErrorCodeName(int code) {
    switch (code) {
        case 204:
            return "NoFill";
        case -1:
            return "Unspecified";
        case -23:
            return "FullscreenAdAlreadyShowing";
        case -24:
            return "FullscreenAdNotReady";
        case -1001:
            return "Timeout";
        case -1009:
            return "NoNetwork";
        case -5001:
            return "AdLoadFailed";
        default:
            return "Error" + std::to_string(code);
    }
}

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    return "";
}

const char* AdActionName(AdAction action) {
    switch (action) {
        case AdAction::Clicked:
            return "Clicked";
        case AdAction::Show:
            return "Show";
        case AdAction::FailedShow:
            return "FailedShow";
        case AdAction::RewardReceived:
            return "RewardReceived";
    }
    return "";
}

const char* AdTypeName(AdType type) {
    switch (type) {
        case AdType::Video:
            return "Video";
        case AdType::RewardedVideo:
            return "RewardedVideo";
        case AdType::Playable:
            return "Playable";
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::OfferWall:
            return "OfferWall";
        case AdType::Banner:
            return "Banner";
    }
    return "";
}

const char* TrackingStatusName(TrackingStatus status) {
    switch (status) {
        case TrackingStatus::NotDetermined:
            return "NotDetermined";
        case TrackingStatus::Restricted:
            return "Restricted";
        case TrackingStatus::Denied:
            return "Denied";
        case TrackingStatus::Authorized:
            return "Authorized";
    }
    return "";
}

const char* HapticKindName(HapticKind kind) {
    switch (kind) {
        case HapticKind::LightVibration:
            return "LightVibration";
        case HapticKind::MediumImpact:
            return "MediumImpact";
        case HapticKind::VibratePulse:
            return "VibratePulse";
    }
    return "";
}

}  // namespace engine::sdk
