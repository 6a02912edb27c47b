#include "game/sea/Sea.h"

#include "game/play/PlaySignals.h"
#include "game/play/Session.h"
#include "game/save/UserDataManager.h"
#include "game/sea/Boat.h"
#include "game/sea/FishingLoad.h"
#include "game/sea/PlayerController.h"

namespace Sea {

PlayerController* Player() {
    return PlayerController::IsInstance() ? PlayerController::instance() : nullptr;
}

Boat* PlayerBoat() {
    PlayerController* player = Player();
    return player ? player->CurBoat() : nullptr;
}

FishingLoad* PlayerLoad() {
    Boat* boat = PlayerBoat();
    return boat ? boat->FishingLoad() : nullptr;
}

engine::Transform* PlayerTransform() {
    PlayerController* player = Player();
    return player ? &player->transform() : nullptr;
}

engine::Transform* PlayerRotate() {
    PlayerController* player = Player();
    return player ? player->Rotate() : nullptr;
}

void SetPlayerControl(bool enabled) {
    if (PlayerController* player = Player()) player->SetEnableControl(enabled);
}

void RefreshPlayerBoat() {
    if (PlayerController* player = Player()) player->RefreshBoat(-1);
}

bool IsPlayer(const engine::GameObject& object) {
    return object.GetComponentInParent<PlayerController>() != nullptr;
}

int CurBoatType() {
    PlayerController* player = Player();
    return player ? player->CurBoatType() : -1;
}

void KeepCaughtFishType(FishType fishType) {
    UserDataManager* user = UserDataManager::instance();
    if (user->IsContainsAquariumFish(fishType)) return;
    user->NewAquariumFishData(fishType);
    Session::instance()->Signals().NewFishType.Raise(fishType);
}

}  // namespace Sea
