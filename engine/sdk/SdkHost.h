#pragma once
// The scene object that runs the SDK clock: each frame's update runs the timers that are
// due. Created by Sdk when the current scene has none; it also owns the house ad overlay.

#include <string_view>

#include "engine/scene/Scene.h"
#include "engine/sdk/HouseAdOverlay.h"

namespace engine::sdk {

class SdkHost : public Component {
public:
    static constexpr std::string_view ObjectName = "SdkHost";

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    HouseAdOverlay* Overlay() const { return overlay.Get(); }

private:
    Handle<HouseAdOverlay> overlay;  // a root canvas object of its own, made in Awake
};

}  // namespace engine::sdk
