/*
 * Lets events through to the analytics store only after a successful Start. Start checks the
 * token, then the setting that simulates an unreachable server, and only then keeps the
 * configuration. Events tracked earlier are dropped, not queued.
 */
#include "engine/sdk/HouseAttribution.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/sdk/Sdk.h"

namespace engine::sdk {

bool HouseAttribution::IsValidAppToken(const std::string& token) {
    if (token.size() != 12) return false;
    // Taken as unsigned char because the cctype functions are undefined for negative values.
    for (unsigned char c : token)
        if (!(std::islower(c) || std::isdigit(c))) return false;
    return true;
}

bool HouseAttribution::Start(const AttributionConfig& startConfig) {
    // A second Start reports success but keeps the first configuration.
    if (started) {
        Log::Warning("[Attribution] already started");
        return true;
    }
    if (!IsValidAppToken(startConfig.appToken)) {
        // The token is an account setting; its value is not written to the log.
        Log::Error("[Attribution] not started: the app token is not 12 lower-case letters and digits");
        return false;
    }
    if (Sdk::Settings().attributionStartFails) {
        Log::Error("[Attribution] not started: the attribution server could not be reached");
        return false;
    }
    // Set only after both checks pass, so a failed Start leaves nothing behind and can be tried
    // again.
    config = startConfig;
    started = true;
    Sdk::EnsureHost();
    Log::Info(std::string("[Attribution] started (") +
              (config.environment == AttributionEnvironment::Production ? "production" : "sandbox") + ")");
    return true;
}

void HouseAttribution::TrackEvent(const AttributionEvent& event) {
    if (!started) {
        Log::Warning("[Attribution] event \"" + event.eventToken + "\" dropped: the SDK has not started");
        return;
    }
    // Starts as an empty object, so an event without parameters stores {} and not null.
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.callbackParameters) parameters[key] = value;
    Sdk::Events().Record("attribution", event.eventToken, std::nullopt, parameters);
}

}  // namespace engine::sdk
