/*
 * Turns analytics calls into rows written through Sdk::Events(), holding them back until
 * Initialize. Each event method packs its values into a closure and gives it to Send, which runs
 * it at once or queues it. Initialize replays the queue in order and then schedules a single
 * answer to the tracking permission question.
 */
#include "engine/sdk/HouseAnalytics.h"

#include "engine/core/Log.h"
#include "engine/sdk/Sdk.h"

namespace engine::sdk {
namespace {

// Text that matches no status name, including empty text, counts as NotDetermined.
TrackingStatus ParseTrackingStatus(const std::string& text) {
    for (TrackingStatus status : {TrackingStatus::NotDetermined, TrackingStatus::Restricted,
                                  TrackingStatus::Denied, TrackingStatus::Authorized})
        if (text == EnumCName(status)) return status;
    return TrackingStatus::NotDetermined;
}

}  // namespace

HouseAnalytics::~HouseAnalytics() {
    // The permission timer captures this, so it must not outlive the object.
    Sdk::CancelTimers(this);
}

void HouseAnalytics::Initialize() {
    // Counts repeated calls too, though they neither replay events nor ask for permission again.
    ++initializeCalls;
    if (!initialized) {
        initialized = true;
        Log::Info("[Analytics] initialised");
        // The flag is already set and the queue moved aside, so an event sent from within a record
        // goes straight through and cannot disturb this loop.
        auto events = std::move(queued);
        queued.clear();
        for (auto& record : events) record();
    }
    // The platform asks the player once; the answer comes back through the listener.
    if (!permissionAsked) {
        permissionAsked = true;
        // The setting and the listener are read when the timer fires, so a listener set after
        // Initialize but before then still gets the answer.
        Sdk::After(this, 0.0f, [this] {
            TrackingStatus status = ParseTrackingStatus(Sdk::Settings().trackingStatus);
            Log::Info(std::string("[Analytics] tracking permission: ") + EnumCName(status));
            if (trackingListener) trackingListener(status);
        });
    }
}

void HouseAnalytics::SetTrackingPermissionListener(std::function<void(TrackingStatus)> listener) {
    trackingListener = std::move(listener);
}

void HouseAnalytics::Send(std::function<void()> record) {
    if (initialized)
        record();
    else
        queued.push_back(std::move(record));
}

bool HouseAnalytics::IsValidDesignId(const std::string& eventId) {
    if (eventId.empty()) return false;
    int parts = 1;
    size_t start = 0;
    // Runs one step past the end so that the last part is checked like the others. "a:b:c" has
    // three parts; "a::b" fails at the second colon and "a:" at the end.
    for (size_t i = 0; i <= eventId.size(); ++i) {
        if (i == eventId.size() || eventId[i] == ':') {
            if (i == start) return false;  // an empty part
            if (i < eventId.size()) ++parts;
            start = i + 1;
        }
    }
    return parts <= 5;
}

void HouseAnalytics::NewDesignEvent(const std::string& eventId, std::optional<float> value) {
    if (!IsValidDesignId(eventId)) {
        Log::Error("[Analytics] design event id refused (empty part or more than five parts): \"" + eventId +
                   "\"");
        return;
    }
    std::optional<double> stored;
    if (value) stored = *value;
    // The id was checked before this point, so a bad one is refused even while events are queued.
    // The closure owns copies, as it may run long after the caller's strings are gone.
    Send([eventId, stored] { Sdk::Events().Record("design", eventId, stored); });
}

void HouseAnalytics::NewProgressionEvent(ProgressionStatus status, const std::string& progression) {
    std::string statusName = EnumCName(status);
    Send([statusName, progression] {
        Sdk::Events().Record("progression", progression, std::nullopt, {{"status", statusName}});
    });
}

void HouseAnalytics::NewAdEvent(AdAction action, AdType type, const std::string& sdkName,
                                const std::string& placement) {
    nlohmann::ordered_json parameters = {{"action", EnumCName(action)},
                                         {"adType", EnumCName(type)},
                                         {"sdkName", sdkName},
                                         {"placement", placement}};
    // The placement serves both as the row's name and as one of its parameters.
    Send([placement, parameters] { Sdk::Events().Record("ad", placement, std::nullopt, parameters); });
}

}  // namespace engine::sdk
