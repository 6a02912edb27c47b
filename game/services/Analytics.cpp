/*
 * Connects three SDKs: it starts analytics and attribution, then passes the publisher's
 * user-acquisition events on to attribution. Init only installs the permission listener, so the
 * analytics SDK starts either from the player's answer or from Initialize. InitAttribution
 * subscribes to the publisher only after attribution has started, and from then on each event
 * reaches OnAttributionEventLogged through that subscription.
 */
#include "game/services/Analytics.h"

#include "engine/core/Log.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/Attribution.h"

namespace Varnel {
namespace {

constexpr const char* kAttributionForwardingKey = "Varnel.Analytics";  // our one subscription

}  // namespace

bool Analytics::Init() {
    if (!ServiceSingleton<Analytics>::Init()) return false;
    // Whatever the player answers, the analytics SDK starts.
    engine::sdk::AnalyticsSdk::Get().SetTrackingPermissionListener(
        [](engine::sdk::TrackingStatus) { engine::sdk::AnalyticsSdk::Get().Initialize(); });
    return true;
}

void Analytics::Initialize(bool appTracking, std::function<void()> finish) {
    IsAppTracking = appTracking;
    engine::sdk::AnalyticsSdk::Get().Initialize();
    if (finish) finish();
}

void Analytics::InitAttribution(const std::string& token) {
    engine::sdk::AttributionConfig config;
    config.appToken = token;
    config.environment = engine::sdk::AttributionEnvironment::Production;
    config.allowSuppressLogLevel = true;
    config.logLevel = engine::sdk::AttributionLogLevel::Info;
    config.sendInBackground = true;
    if (!engine::sdk::Attribution::Get().Start(config)) {
        // Forwarding to an SDK that never started would only drop every event it is given.
        engine::Log::Error("Analytics InitAttribution Failed");
        return;
    }

    engine::sdk::Publisher& publisher = engine::sdk::Publisher::Get();
    // Dropping the key first means a repeated InitAttribution replaces the subscription instead of
    // forwarding every event twice.
    publisher.UnsubscribeUserAcquisition(kAttributionForwardingKey);
    // The publisher may hold the callback longer than this service lives, so it captures a handle;
    // once the service is gone, Get() gives null and the event is dropped.
    engine::Handle<Analytics> self(this);
    publisher.SubscribeUserAcquisition(kAttributionForwardingKey,
                                       [self](const engine::sdk::PublisherEvent& event) {
                                           if (Analytics* alive = self.Get())
                                               alive->OnAttributionEventLogged(event);
                                       });
    engine::Log::Info("Analytics InitAttribution Complete");
}

void Analytics::OnAttributionEventLogged(const engine::sdk::PublisherEvent& event) {
    engine::sdk::AttributionEvent attributionEvent;
    // The publisher's event name is used unchanged as the attribution token.
    attributionEvent.eventToken = event.name;
    for (const auto& [key, value] : event.parameters) attributionEvent.AddCallbackParameter(key, value);
    engine::sdk::Attribution::Get().TrackEvent(attributionEvent);
}

}  // namespace Varnel
