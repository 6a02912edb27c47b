#pragma once
// The ad mediation SDK: its initialisation (with the consent state), the banner load
// events and the banner's layout. Loading and showing go through the publisher SDK.

#include <functional>
#include <string>

#include "engine/sdk/SdkTypes.h"

namespace engine::sdk {

struct MediationConfiguration {
    ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
};

class Mediation {
public:
    virtual ~Mediation() = default;
    // The installed mediation SDK (the stand-in unless replaced through Sdk).
    static Mediation& Get();

    virtual bool IsInitialized() const = 0;
    // Adds a subscriber to the initialised event; one that subscribes after it is called
    // at the next frame.
    virtual void OnInitialized(std::function<void(const MediationConfiguration&)> handler) = 0;
    virtual void OnBannerLoaded(
        std::function<void(const std::string& adUnitId, const AdInfo& info)> handler) = 0;
    virtual void OnBannerLoadFailed(
        std::function<void(const std::string& adUnitId, const ErrorInfo& error)> handler) = 0;

    // Queries.
    virtual BannerLayout GetBannerLayout(const std::string& adUnitId) const = 0;
    // Height of an adaptive banner for a screen width in pixels (-1: the full screen width).
    virtual float GetAdaptiveBannerHeight(float width = -1.0f) const = 0;
    virtual std::string ShortName() const = 0;  // the name reported as the SDK of ad events
};

}  // namespace engine::sdk
