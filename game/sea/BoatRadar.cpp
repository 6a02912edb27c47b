#include "game/sea/BoatRadar.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/play/Session.h"
#include "game/sea/Boat.h"
#include "game/sea/Fish.h"
#include "game/sea/PlayerController.h"
#include "game/ui/UIIndicator.h"

namespace {
bool Contains(const std::vector<engine::Handle<Fish>>& list, const Fish* fish) {
    engine::Handle<Fish> handle(fish);
    return std::find(list.begin(), list.end(), handle) != list.end();
}
bool Remove(std::vector<engine::Handle<Fish>>& list, const Fish* fish) {
    auto it = std::find(list.begin(), list.end(), engine::Handle<Fish>(fish));
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}
// A fish is the collider's object's, or an ancestor's (unique figures have body parts).
Fish* FishOf(engine::Collider& other) {
    return other.gameObject().GetComponentInParent<Fish>();
}
}  // namespace

void BoatRadar::RefreshRange() {
    range = Session::instance()->GetFishingRange();
    if (UIIndicator* layer = UIIndicator::Get()) layer->RefreshFishingRange(range);
    if (engine::ParticleSystem* p = particle.Get()) p->transform().SetLocalScale(engine::Vector3(range));
    if (engine::SphereCollider* c = collider.Get()) c->radius = range;
}

void BoatRadar::LateUpdate() {
    engine::ParticleSystem* ring = particle.Get();
    if (!ring) return;
    // The boat bobs and rocks on the swell; at the ring's radius a roll of two degrees
    // would dip one side under the waves and lift the other.
    engine::Transform& t = ring->transform();
    const engine::Vector3 at = t.position();
    t.SetPosition(engine::Vector3(at.x, RingHeight, at.z));
    t.SetRotation(engine::Quat::Identity);
}

Fish* BoatRadar::GetCatchableFish() {
    // Fish destroyed while listed drop out first, so the pick is among live fish.
    std::erase_if(enableCatchFishList, [](const engine::Handle<Fish>& h) { return !h.Get(); });
    if (enableCatchFishList.empty()) return nullptr;
    int index = engine::Random::Range(0, static_cast<int>(enableCatchFishList.size()));
    Fish* fish = enableCatchFishList[index].Get();
    enableCatchFishList.erase(enableCatchFishList.begin() + index);
    return fish;
}

void BoatRadar::ReturnCatchableFish(Fish* fish) {
    // The range is checked first: a fish that swam out while on a rod has had its exit already, so
    // nothing would take it off the list again.
    if (Contains(onRadarFishList, fish) && !Contains(enableCatchFishList, fish))
        enableCatchFishList.emplace_back(fish);
}

void BoatRadar::OnTriggerEnter(engine::Collider& other) {
    Fish* fish = FishOf(other);
    // A figure with several colliders enters once for each; only the first adds the fish.
    if (!fish || Contains(onRadarFishList, fish)) return;
    onRadarFishList.emplace_back(fish);
    enableCatchFishList.emplace_back(fish);
}

void BoatRadar::OnTriggerExit(engine::Collider& other) {
    Fish* fish = FishOf(other);
    // The first collider to leave takes the fish off; exits of its other parts stop here, so
    // RunFish is not repeated for them.
    if (!fish || !Remove(onRadarFishList, fish)) return;
    if (Remove(enableCatchFishList, fish)) return;
    if (PlayerController::IsInstance())
        if (Boat* boat = PlayerController::instance()->CurBoat()) boat->RunFish(fish);
}

bool BoatRadar::IsOnRadar(const Fish* fish) const {
    return Contains(onRadarFishList, fish);
}
bool BoatRadar::IsCatchable(const Fish* fish) const {
    return Contains(enableCatchFishList, fish);
}
