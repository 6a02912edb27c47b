#pragma once
// The attribution SDK: configured with the app token, started once, then it tracks
// events that carry callback parameters.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/EnumTable.h"

#define REEL_ATTRIBUTION_ENVIRONMENTS(X) X(Sandbox, 0) X(Production, 1)
#define REEL_ATTRIBUTION_LOG_LEVELS(X) \
    X(Verbose, 0) X(Debug, 1) X(Info, 2) X(Warn, 3) X(Error, 4) X(Assert, 5) X(Suppress, 6)

namespace engine::sdk {
REEL_ENUM(AttributionEnvironment, REEL_ATTRIBUTION_ENVIRONMENTS)
REEL_ENUM(AttributionLogLevel, REEL_ATTRIBUTION_LOG_LEVELS)

struct AttributionConfig {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    bool allowSuppressLogLevel = false;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    bool sendInBackground = false;
};

struct AttributionEvent {
    std::string eventToken;
    std::vector<std::pair<std::string, std::string>> callbackParameters;  // in the order added
    void AddCallbackParameter(std::string key, std::string value) {
        callbackParameters.emplace_back(std::move(key), std::move(value));
    }
};

class Attribution {
public:
    virtual ~Attribution() = default;
    // The installed attribution SDK (the stand-in unless replaced through Sdk).
    static Attribution& Get();

    // False (logged) when the configuration is unusable, e.g. a malformed app token.
    virtual bool Start(const AttributionConfig& config) = 0;
    virtual bool IsStarted() const = 0;
    virtual void TrackEvent(const AttributionEvent& event) = 0;
};

}  // namespace engine::sdk
