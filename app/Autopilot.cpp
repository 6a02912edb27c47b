#include "app/Autopilot.h"

#include <limits>

#include "engine/core/Time.h"
#include "game/aquarium/AquariumManager.h"
#include "game/aquarium/FishCoin.h"
#include "game/aquarium/UIAquarium.h"
#include "game/aquarium/UIAquariumButton.h"
#include "game/aquarium/UIItem_FishList.h"
#include "game/aquarium/UIPopup_FishList.h"
#include "game/data/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/save/UserDataManager.h"
#include "game/sea/Boat.h"
#include "game/sea/FishZone.h"
#include "game/sea/PlayerController.h"
#include "game/sea/ShopArea.h"
#include "game/sea/Stage.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIJoystick.h"
#include "game/ui/UIManager.h"

namespace {

// Where to go, and how close counts as there.
struct Goal {
    bool found = false;
    engine::Vector3 position{0.0f};
    float arriveRadius = 0.0f;
};

Goal ChooseGoal(const Stage& stage, const Boat& boat, const engine::Vector3& here) {
    Goal goal;
    const FishingLoad* load = boat.FishingLoad();
    if (load && !load->EnableSave()) {
        if (const ShopArea* dock = stage.ShopArea())
            if (engine::GameObject* sell = dock->Zone(DockZone::Sell)) {
                goal = Goal{true, sell->transform().position(), 1.5f};
                return goal;
            }
        return goal;  // full and nowhere to sell: wait
    }
    float nearest = std::numeric_limits<float>::max();
    for (const auto& handle : stage.fishZones) {
        const FishZone* zone = handle.Get();
        if (!zone || zone->RemainFishCount() <= 0) continue;
        engine::Vector3 centre = zone->transform().position();
        float distance =
            engine::Vec::Distance(engine::Vector3(centre.x, 0, centre.z), engine::Vector3(here.x, 0, here.z));
        if (distance < nearest) {
            nearest = distance;
            goal = Goal{true, centre, zone->range * 0.4f};
        }
    }
    return goal;
}

}  // namespace

void Autopilot::Step() {
    GameManager* game = GameManager::IsInstance() ? GameManager::instance() : nullptr;
    UIManager* ui = UIManager::IsInstance() ? UIManager::instance() : nullptr;
    PlayerController* player = PlayerController::IsInstance() ? PlayerController::instance() : nullptr;
    UIJoystick* joystick = ui ? ui->Joystick() : nullptr;
    if (!joystick) return;
    auto release = [&] {
        if (holding) joystick->SetScriptedDirection(engine::Vector2(0.0f), false);
        holding = false;
    };
    if (game && game->CurrentGameStep() == GameStep::Aquarium) {
        release();
        TendAquarium();
        return;
    }
    inAquarium = false;
    if (!game || !player || game->CurrentGameStep() != GameStep::InGame || !game->CurrentStage() ||
        !player->CurBoat()) {
        release();
        return;
    }
    if (VisitAquarium()) {
        release();
        return;
    }
    engine::Vector3 here = player->transform().position();
    Goal goal = ChooseGoal(*game->CurrentStage(), *player->CurBoat(), here);
    engine::Vector2 toGoal(goal.position.x - here.x, goal.position.z - here.z);
    if (!goal.found || glm::length(toGoal) <= goal.arriveRadius) {
        release();
        return;
    }
    // The stick's up is world +Z and its right world +X.
    joystick->SetScriptedDirection(engine::Vec::Normalized(toGoal), true);
    holding = true;
}

// The aquarium

bool Autopilot::VisitAquarium() {
    const float now = engine::Time::time();
    if (now - lastVisit < AquariumVisitInterval || !AquariumManager::IsInstance()) return false;
    UIInGame* hud = UIManager::instance()->GetUI<UIInGame>();
    UIAquariumButton* button = hud ? hud->AquariumButton() : nullptr;
    if (!button || !button->gameObject().activeInHierarchy() || !button->button.Get()) return false;
    if (UIManager::instance()->UITransition() && UIManager::instance()->UITransition()->IsRunning())
        return false;
    // Worth the trip: coins wait, or a fish can be levelled up.
    if (AquariumManager::instance()->CurCoinCount() == 0 &&
        UserDataManager::instance()->GetAquariumFishType().empty())
        return false;
    lastVisit = now;
    button->button->onClick.Invoke();
    return true;
}

void Autopilot::TendAquarium() {
    UIManager* ui = UIManager::instance();
    if (!inAquarium) {
        inAquarium = true;
        leaving = false;
    }
    if (leaving || (ui->UITransition() && ui->UITransition()->IsRunning())) return;
    // The fish list opens by itself for a new fish: level one up if it can, then close it.
    if (ui->CurrentPopup() != PopupType::None) {
        LevelUpAFish();
        ui->SetPopup(PopupType::None);
        return;
    }
    AquariumManager* aquarium = AquariumManager::instance();
    engine::Camera* camera = aquarium->aquariumCamera.Get();
    for (FishCoin* coin : aquarium->Coins()) {
        if (!coin->IsPlaced() || !camera) continue;
        // A tap where the coin is seen, as a finger would.
        engine::Vector3 screen =
            camera->WorldToScreenPoint(coin->transform().position() + engine::Vector3(0, 0.4f, 0));
        if (screen.z <= 0.0f) continue;
        aquarium->OnTouchPress(engine::Vector2(screen.x, screen.y));
        return;
    }
    const bool waitedEnough = engine::Time::time() - lastVisit > AquariumVisitLength;
    if (aquarium->CurCoinCount() > 0 && !waitedEnough) return;
    if (LevelUpAFish()) return;
    UIAquarium* screen = ui->GetUI<UIAquarium>();
    if (screen && screen->exitButton.Get()) {
        leaving = true;
        screen->exitButton->onClick.Invoke();
    }
}

bool Autopilot::LevelUpAFish() {
    UserDataManager* user = UserDataManager::instance();
    DataManager* data = DataManager::instance();
    UIPopup_FishList* list = UIManager::instance()->GetPopup<UIPopup_FishList>();
    if (!list) return false;
    for (int fishNo : user->GetAquariumFishType()) {
        const FishType fish = static_cast<FishType>(fishNo);
        const AquariumFishData* record = user->GetAquariumFishData(fish);
        const FishUpgradeData* next = record ? data->GetFishUpgradeDatas(fish, record->fishLv + 1) : nullptr;
        if (!next || (next->PriceType != PriceType::Money && next->PriceType != PriceType::Gem)) continue;
        const int balance = next->PriceType == PriceType::Gem ? user->Gem() : user->Money();
        if (balance < next->Price) continue;
        UIItem_FishList* card = list->Card(fish);
        if (!card) continue;
        card->UpgradeByPrice();
        return true;
    }
    return false;
}
