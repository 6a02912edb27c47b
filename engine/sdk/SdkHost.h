#pragma once
// The scene object that runs the SDK clock: each frame's update runs the timers that are
// due. Created by Sdk when the current scene has none; the house ad overlay hangs below it.

#include <string_view>

#include "engine/scene/Scene.h"

namespace engine::sdk {

class SdkHost : public Component {
public:
    static constexpr std::string_view ObjectName = "SdkHost";
    void Update() override;
};

}  // namespace engine::sdk
