#pragma once
// The attribution stand-in: checks the configuration as the real SDK does (a
// 12-character lower-case alphanumeric app token), then stores each tracked event, with
// its callback parameters, as a row of the analytics store.

#include <string>

#include "engine/sdk/Attribution.h"

namespace engine::sdk {

class HouseAttribution final : public Attribution {
public:
    bool Start(const AttributionConfig& config) override;
    bool IsStarted() const override { return started; }
    void TrackEvent(const AttributionEvent& event) override;

    static bool IsValidAppToken(const std::string& token);
    const AttributionConfig& Config() const { return config; }

private:
    bool started = false;
    AttributionConfig config;
};

}  // namespace engine::sdk
