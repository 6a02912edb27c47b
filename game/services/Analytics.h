#pragma once
// The analytics service: starts the analytics SDK (and answers its tracking-permission
// listener), starts the attribution SDK and forwards the publisher SDK's
// user-acquisition events to it. The events themselves are formatted and sent by
// AnalyticsCatalog.

#include <functional>
#include <string>
#include <string_view>

#include "engine/sdk/Publisher.h"
#include "game/core/ServiceSingleton.h"

namespace Varnel {

class Analytics : public ServiceSingleton<Analytics> {
public:
    static constexpr std::string_view TypeName = "Varnel.Analytics";

    // Stores the tracking flag, starts the analytics SDK, then calls `finish` (if any).
    void Initialize(bool appTracking, std::function<void()> finish);
    // Starts the attribution SDK with the app token and the forwarding of user-acquisition events.
    void InitAttribution(const std::string& token);

    bool IsAppTracking = false;  // written by Initialize; nothing reads it back

protected:
    bool Init() override;

private:
    void OnAttributionEventLogged(const engine::sdk::PublisherEvent& event);
};

}  // namespace Varnel
