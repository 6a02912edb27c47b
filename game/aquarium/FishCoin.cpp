#include "game/aquarium/FishCoin.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/aquarium/AquariumFishController.h"
#include "game/aquarium/AquariumLayers.h"
#include "game/aquarium/AquariumManager.h"
#include "game/play/Session.h"
#include "game/services/SoundManager.h"

namespace {
constexpr float kOfflineDropReach = 100.0f;  // how far below an offline coin a floor is looked for
constexpr float kCatchUpReach = 50.0f;       // the most a coin sinks while the aquarium is off
constexpr float kRestHeight = 0.1f;          // a landed coin lies this far above the floor
// Rays start this far above the coin: a ray that starts within the physics margin of the
// floor's surface (a few hundredths of a unit) would not see it, and the coin would fall through.
constexpr float kProbeLift = 0.2f;
}  // namespace

void FishCoin::Initialize(AquariumFishController* dropper, int amount, bool isOffline, bool place) {
    fish = dropper;
    money = amount;
    offline = isOffline;
    enableMove = true;
    setPosition = false;
    time = engine::Time::realtimeSinceStartup();
    if (place) RePosition();
}

bool FishCoin::Land(const engine::Vector3& from, float distance) {
    if (distance <= 0.0f) return false;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(from + engine::Vec::Up * kProbeLift, engine::Vec::Down, hit,
                                  distance + kProbeLift, 1u << AquariumLayers::Fish_Catch, false))
        return false;
    transform().SetPosition(hit.point + engine::Vec::Up * kRestHeight);
    enableMove = false;
    return true;
}

void FishCoin::RePosition() {
    if (!setPosition) {
        setPosition = true;
        AquariumFishController* dropper = fish.Get();
        if (dropper)
            transform().SetPosition(dropper->transform().position());
        else if (AquariumManager::IsInstance())
            transform().SetPosition(AquariumManager::instance()->GetRandomPosition());
        if (offline) Land(transform().position(), kOfflineDropReach);
        return;
    }
    // Returning to the aquarium: the sinking it would have done meanwhile, at most 50 units.
    const float now = engine::Time::realtimeSinceStartup();
    const float elapsed = now - time;
    time = now;
    if (enableMove) Land(transform().position(), std::min(speed * elapsed, kCatchUpReach));
}

void FishCoin::FixedUpdate() {
    if (!enableMove) return;
    const float step = speed * Session::FixedDelataTime;
    const engine::Vector3 from = transform().position();
    transform().SetPosition(from + engine::Vec::Down * step);
    time = engine::Time::realtimeSinceStartup();
    // Heard only when it settles before the player's eyes, not when placed on entering.
    if (Land(from, step)) SoundManager::Play(GameSound::CoinLand);
}
