#include "engine/sdk/SdkHost.h"

#include "engine/sdk/Sdk.h"

namespace engine::sdk {

void SdkHost::Update() {
    Sdk::Tick();
}

}  // namespace engine::sdk
