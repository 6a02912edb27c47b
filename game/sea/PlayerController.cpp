#include "game/sea/PlayerController.h"

#include "engine/scene/Prefabs.h"
#include "game/core/Function.h"
#include "game/core/GameManager.h"
#include "game/data/DataManager.h"
#include "game/save/UserDataManager.h"
#include "game/sea/Boat.h"
#include "game/sea/BoatRadar.h"
#include "game/sea/Fish.h"
#include "game/sea/FishingLoad.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIJoystick.h"
#include "game/ui/UIManager.h"

namespace {
UIInGame* InGame() {
    return UIManager::IsInstance() ? UIManager::instance()->GetUI<UIInGame>() : nullptr;
}
}  // namespace

Boat* PlayerController::CurBoat() const {
    return curBoat.Get();
}

void PlayerController::Initialize(const std::optional<PlayerSaveData>& playerSaveData) {
    TakeJoystick();
    body = gameObject().GetComponent<engine::Rigidbody>();
    RefreshBoat(-1);
    RefreshBoatSpeed();
    if (playerSaveData) {
        if (engine::Rigidbody* b = body.Get()) b->MovePosition(playerSaveData->playerPosition);
        transform().SetPosition(playerSaveData->playerPosition);
        if (engine::Transform* r = rotate.Get()) r->SetRotation(playerSaveData->playerRotation);
    }
}

void PlayerController::SetEnableControl(bool enable) {
    enableControl = enable;
    if (UIJoystick* stick = joystick.Get()) stick->Enable(enable);
    if (Boat* boat = curBoat.Get()) boat->EnableGetFish = enable;
    if (!enable) {
        moveSpeed = 0.0f;
        if (engine::Rigidbody* b = body.Get()) b->SetVelocity(engine::Vec::Zero);
    }
}

void PlayerController::RefreshBoat(int no) {
    if (no < 0) no = UserDataManager::instance()->BoatNo();
    if (no == curBoatType && curBoat.Get()) return;
    const ShopItemData* item = DataManager::instance()->GetShopItemData(ShopItemType::Ship, no);
    engine::Transform* parent = rotate.Get() ? rotate.Get() : &transform();
    engine::GameObject* object =
        item ? engine::Prefabs::Instantiate("Prefabs/Boat/" + item->PrefabName, parent) : nullptr;
    Boat* boat = object ? object->GetComponent<Boat>() : nullptr;
    if (!boat) return;
    engine::Handle<Boat> old = curBoat;
    curBoatType = no;
    curBoat = boat;
    boat->EnableGetFish = enableControl;
    boat->RefreshRodSkin(-1);
    boat->RefreshCharacter(-1);
    RefreshBoatCapacity();
    if (BoatRadar* radar = boat->Radar()) radar->RefreshRange();
    RefreshBoatSpeed();
    if (Boat* previous = old.Get()) {
        int refund = 0;
        for (Fish* fish : previous->FishingLoad()->LoadFishList()) {
            engine::Transform* slot = nullptr;
            if (boat->FishingLoad()->SaveFish(fish, slot, false)) {
                fish->transform().SetParent(slot, false);
                fish->transform().SetLocalPosition(engine::Vec::Zero);
            } else {
                refund += fish->Price();
                gameObject().scene().Destroy(&fish->gameObject());
            }
        }
        GameManager* game = GameManager::instance();
        if (refund > 0) {
            game->StageSave(true, false);
            game->PlayerSave(true);
            game->GetResource(PriceType::Money, refund, EffectType::UIFlyMoney, &boat->transform(), true,
                              true, 0.01f);
        }
        gameObject().scene().Destroy(&previous->gameObject());
    }
    if (UIInGame* hud = InGame()) hud->GetUISpace()->Follow(boat->UITarget());
}

void PlayerController::RefreshBoatSpeed() {
    maxSpeed = GameManager::instance()->GetBoatSpeed();
    accelSpeed = maxSpeed * 2.5f;
}

void PlayerController::RefreshBoatCapacity() {
    if (Boat* boat = curBoat.Get())
        if (FishingLoad* load = boat->FishingLoad()) load->RefreshCapacity();
    if (UIInGame* hud = InGame()) hud->GetUISpace()->SetGauge();
}

void PlayerController::RefreshBoatRange() {
    if (Boat* boat = curBoat.Get())
        if (BoatRadar* radar = boat->Radar()) radar->RefreshRange();
}

void PlayerController::RefreshRodCount() {
    if (Boat* boat = curBoat.Get()) boat->RefreshRodCount(-1);
}

void PlayerController::RefreshRodPower() {
    if (Boat* boat = curBoat.Get()) boat->RefreshRodPower();
}

void PlayerController::Teleport(float x, float z) {
    engine::Vector3 p(x, transform().position().y, z);
    transform().SetPosition(p);
    if (engine::Rigidbody* b = body.Get()) {
        b->MovePosition(p);
        b->SetVelocity(engine::Vec::Zero);
    }
}

float PlayerController::Heading() const {
    engine::Transform* r = rotate.Get();
    engine::Vector3 f = r ? r->forward() : transform().forward();
    return Function::GetAngle(f.x, f.z);
}
