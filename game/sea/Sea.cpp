/*
 * Answers other features' questions about the player, its load and the stage by looking the
 * services up afresh on each call, so no caller has to keep a pointer across a boat change. Player
 * queries pass through one helper that turns a missing service into null, from which the neutral
 * answers follow. Recording a new fish type works on the user data and the session instead.
 */
#include "game/sea/Sea.h"

#include "game/play/PlaySignals.h"
#include "game/play/Session.h"
#include "game/save/UserDataManager.h"
#include "game/sea/Boat.h"
#include "game/sea/FishingLoad.h"
#include "game/sea/PlayerController.h"
#include "game/sea/Stage.h"

namespace {
PlayerController* ThePlayer() {
    return PlayerController::IsInstance() ? PlayerController::instance() : nullptr;
}
}  // namespace

namespace Sea {

SeaPlayer* Player() {
    return ThePlayer();
}

FishHold* PlayerLoad() {
    PlayerController* player = ThePlayer();
    return player ? player->BoatLoad() : nullptr;
}

engine::Transform* PlayerTransform() {
    PlayerController* player = ThePlayer();
    return player ? &player->transform() : nullptr;
}

engine::Transform* PlayerRotate() {
    PlayerController* player = ThePlayer();
    return player ? player->Rotate() : nullptr;
}

void SetPlayerControl(bool enabled) {
    if (PlayerController* player = ThePlayer()) player->SetEnableControl(enabled);
}

void RefreshPlayerBoat() {
    if (PlayerController* player = ThePlayer()) player->RefreshBoat(-1);
}

// The search climbs the parents, so a collider on the boat or on a part of it counts as the player
// too.
bool IsPlayer(const engine::GameObject& object) {
    return object.GetComponentInParent<PlayerController>() != nullptr;
}

SeaPlayer* PlayerOf(const engine::GameObject& object) {
    return object.GetComponentInParent<PlayerController>();
}

// Also -1 for a player whose first boat has not been built yet.
int CurBoatType() {
    PlayerController* player = ThePlayer();
    return player ? player->CurBoatType() : -1;
}

FishHold* AddFishHold(engine::GameObject& object, const std::vector<engine::Transform*>& slots) {
    auto* hold = object.AddComponent<FishingLoad>();
    for (engine::Transform* slot : slots) hold->transforms.emplace_back(slot);
    return hold;
}

SeaStage* CurrentStage() {
    return Session::IsInstance() ? Session::instance()->CurrentStage() : nullptr;
}

void KeepCaughtFishType(FishType fishType) {
    UserDataManager* user = UserDataManager::instance();
    if (user->IsContainsAquariumFish(fishType)) return;
    // Stored before the signal is raised, so listeners already find the type in the user data. A
    // type that is already kept returned above and is not announced again.
    user->NewAquariumFishData(fishType);
    Session::instance()->Signals().NewFishType.Raise(fishType);
}

}  // namespace Sea
