#include "app/Autopilot.h"

#include <limits>

#include "game/flow/GameManager.h"
#include "game/sea/Boat.h"
#include "game/sea/FishZone.h"
#include "game/sea/PlayerController.h"
#include "game/sea/ShopArea.h"
#include "game/sea/Stage.h"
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
    if (!game || !player || game->CurrentGameStep() != GameStep::InGame || !game->CurrentStage() ||
        !player->CurBoat()) {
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
