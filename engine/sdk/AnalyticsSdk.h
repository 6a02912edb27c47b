#pragma once
// The analytics SDK: design events (an id of up to five ":"-joined parts, optionally with
// a value), progression events, ad events, and the tracking-permission request.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/EnumTable.h"

#define REEL_PROGRESSION_STATUSES(X) X(Start, 0) X(Complete, 1) X(Fail, 2)
#define REEL_AD_ACTIONS(X) X(Clicked, 0) X(Show, 1) X(FailedShow, 2) X(RewardReceived, 3)
#define REEL_AD_TYPES(X) \
    X(Video, 0) X(RewardedVideo, 1) X(Playable, 2) X(Interstitial, 3) X(OfferWall, 4) X(Banner, 5)
#define REEL_TRACKING_STATUSES(X) X(NotDetermined, 0) X(Restricted, 1) X(Denied, 2) X(Authorized, 3)

namespace engine::sdk {
REEL_ENUM(ProgressionStatus, REEL_PROGRESSION_STATUSES)
REEL_ENUM(AdAction, REEL_AD_ACTIONS)
REEL_ENUM(AdType, REEL_AD_TYPES)
REEL_ENUM(TrackingStatus, REEL_TRACKING_STATUSES)

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;
    // The installed analytics SDK (the stand-in unless replaced through Sdk).
    static AnalyticsSdk& Get();

    // Starting it more than once does no harm. Events sent before are kept and sent then.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void NewDesignEvent(const std::string& eventId, std::optional<float> value = std::nullopt) = 0;
    virtual void NewProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
    virtual void NewAdEvent(AdAction action, AdType type, const std::string& sdkName,
                            const std::string& placement) = 0;

    // The listener answered once per permission request (the first Initialize asks).
    virtual void SetTrackingPermissionListener(std::function<void(TrackingStatus)> listener) = 0;
};

}  // namespace engine::sdk
