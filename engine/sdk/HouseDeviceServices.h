#pragma once
// The stand-ins for the haptics plug-in and the store-review flow: each request is
// counted and logged (a desktop has nothing to vibrate and no store).

#include <array>
#include <cstddef>

#include "engine/sdk/Haptics.h"
#include "engine/sdk/StoreReview.h"

namespace engine::sdk {

class HouseHaptics final : public Haptics {
public:
    void LightVibration() override { Play(HapticKind::LightVibration); }
    void MediumImpact() override { Play(HapticKind::MediumImpact); }
    void VibratePulse() override { Play(HapticKind::VibratePulse); }
    int Count(HapticKind kind) const { return counts[static_cast<std::size_t>(kind)]; }

private:
    void Play(HapticKind kind);
    std::array<int, 3> counts{};
};

class HouseStoreReview final : public StoreReview {
public:
    void RequestReview() override;
    int Requests() const { return requests; }

private:
    int requests = 0;
};

}  // namespace engine::sdk
