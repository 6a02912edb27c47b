#pragma once
// The analytics SDK: design events (an id of up to five ":"-joined parts, optionally with
// a value), progression events, ad events, and the tracking-permission request.

#include <functional>
#include <optional>
#include <string>

namespace engine::sdk {

enum class ProgressionStatus { Start, Complete, Fail };
enum class AdAction { Clicked, Show, FailedShow, RewardReceived };
enum class AdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };
enum class TrackingStatus { NotDetermined, Restricted, Denied, Authorized };

const char* ProgressionStatusName(ProgressionStatus status);
const char* AdActionName(AdAction action);
const char* AdTypeName(AdType type);
const char* TrackingStatusName(TrackingStatus status);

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
