#pragma once
// The stand-ins for the haptics plug-in, the store-review flow and the URL opener: each
// request is counted and logged (a desktop has nothing to vibrate and no store, and a
// game run from the desktop build opens no browser behind the player's back).

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/sdk/Haptics.h"
#include "engine/sdk/StoreReview.h"
#include "engine/sdk/UrlOpener.h"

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

class HouseUrlOpener final : public UrlOpener {
public:
    void OpenURL(const std::string& url) override;
    const std::vector<std::string>& Opened() const { return opened; }

private:
    std::vector<std::string> opened;
};

}  // namespace engine::sdk
