#include "app/BotBoxes.h"

#include <algorithm>

namespace {
// How much of the earnings each boost touches; the same weights as the boat's upgrades give
// the stats they raise.
constexpr float kSailingShare = 0.4f;
constexpr float kCatchingShare = 0.6f;
constexpr float kHoldShare = 0.5f;
constexpr float kFishValueShare = 0.2f;  // the boost's mean percentage
constexpr float kLongTripSeconds = 20.0f;
constexpr float kSlowCatchSeconds = 1.0f;
constexpr float kBoostedCatchSeconds = 0.1f;
}  // namespace

namespace BotBoxes {

float Worth(const BoxSituation& s) {
    const float earnings = std::max(0.0f, s.seaPerMinute) * std::max(0.0f, s.boostSeconds) / 60.0f;
    switch (s.type) {
        case ItemType::CapacityInfinity:
            // Only a hold that fills before the fish run out gains by having no bottom.
            return s.fishLeft > s.roomLeft ? earnings * kHoldShare : 0.0f;
        case ItemType::BoatSpeedUp:
            if (s.tripSeconds < kLongTripSeconds) return 0.0f;
            return earnings * kSailingShare * std::min(1.0f, s.tripSeconds / std::max(1.0f, s.boostSeconds));
        case ItemType::FishingOverPower:
            if (s.fishLeft <= 0 || s.catchSeconds < kSlowCatchSeconds) return 0.0f;
            return earnings * kCatchingShare * (1.0f - kBoostedCatchSeconds / s.catchSeconds);
        case ItemType::FishVauleUp:
            return s.fishLeft > 0 ? earnings * kFishValueShare : 0.0f;  // fish to sell while it runs
        default:
            return 0.0f;
    }
}

BoxAnswer Answer(float worth, float seaPerMinute, const BoxPrice& price, bool adAccepted, int money,
                 int gems) {
    if (price.free) return BoxAnswer::Free;
    if (worth <= 0.0f) return BoxAnswer::Leave;
    if (adAccepted && worth > std::max(0.0f, seaPerMinute) * AdMinutes) return BoxAnswer::Ad;
    if (price.priceType == PriceType::Gem)
        return gems >= price.price && worth >= price.price * GemWorth ? BoxAnswer::Price : BoxAnswer::Leave;
    if (price.priceType == PriceType::Money)
        return money >= price.price && worth >= static_cast<float>(price.price) ? BoxAnswer::Price
                                                                                : BoxAnswer::Leave;
    return BoxAnswer::Leave;
}

}  // namespace BotBoxes
