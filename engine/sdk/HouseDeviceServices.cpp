/*
 * Records each haptic, review and URL request in memory and in the log, without acting on it.
 */
#include "engine/sdk/HouseDeviceServices.h"

#include "engine/core/Log.h"

namespace engine::sdk {

void HouseHaptics::Play(HapticKind kind) {
    // The kind is an unchecked index, so a new HapticKind needs a larger counts array.
    ++counts[static_cast<size_t>(kind)];
    Log::Info(std::string("[Haptics] ") + EnumCName(kind));
}

void HouseStoreReview::RequestReview() {
    ++requests;
    Log::Info("[StoreReview] review requested");
}

void HouseUrlOpener::OpenURL(const std::string& url) {
    opened.push_back(url);
    Log::Info("[OpenURL] " + url);
}

}  // namespace engine::sdk
