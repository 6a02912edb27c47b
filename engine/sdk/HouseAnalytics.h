#pragma once
// The analytics stand-in: stores each event as a row of the analytics store. Like the
// real SDK it keeps events sent before its initialisation and sends them then, and it
// refuses malformed design ids (empty parts, more than five parts).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/AnalyticsSdk.h"

namespace engine::sdk {

class HouseAnalytics final : public AnalyticsSdk {
public:
    HouseAnalytics() = default;
    ~HouseAnalytics() override;

    void Initialize() override;
    bool IsInitialized() const override { return initialized; }
    void NewDesignEvent(const std::string& eventId, std::optional<float> value = std::nullopt) override;
    void NewProgressionEvent(ProgressionStatus status, const std::string& progression) override;
    void NewAdEvent(AdAction action, AdType type, const std::string& sdkName,
                    const std::string& placement) override;
    void SetTrackingPermissionListener(std::function<void(TrackingStatus)> listener) override;

    static bool IsValidDesignId(const std::string& eventId);
    int InitializeCalls() const { return initializeCalls; }

private:
    void Send(std::function<void()> record);

    bool initialized = false;
    bool permissionAsked = false;
    int initializeCalls = 0;
    std::function<void(TrackingStatus)> trackingListener;
    std::vector<std::function<void()>> queued;  // events sent before Initialize, in order
};

}  // namespace engine::sdk
