/*
 * Runs the SDK timers on each scene update and ties the ad overlay's life to the host object.
 */
#include "engine/sdk/SdkHost.h"

#include "engine/sdk/HouseAdOverlay.h"
#include "engine/sdk/Sdk.h"

namespace engine::sdk {

void SdkHost::Awake() {
    overlay = HouseAdOverlay::Create(gameObject().scene(), nullptr);
}

void SdkHost::Update() {
    Sdk::Tick();
}

void SdkHost::OnDestroy() {
    // The overlay may already be gone.
    if (HouseAdOverlay* alive = overlay.Get()) gameObject().scene().Destroy(&alive->gameObject());
}

}  // namespace engine::sdk
