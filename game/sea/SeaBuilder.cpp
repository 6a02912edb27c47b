#include "game/sea/SeaBuilder.h"

#include "engine/physics/Physics.h"
#include "game/flow/GameManager.h"
#include "game/sea/PlayerController.h"
#include "game/sea/SeaLayers.h"
#include "game/sea/SeaPrefabs.h"
#include "game/sea/StageTemplates.h"
#include "game/ui/Effect.h"
#include "game/ui/EffectManager.h"
#include "game/ui/UIDebug.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIManager.h"

namespace SeaBuilder {

namespace {
UIGlobal* Global() {
    return UIManager::IsInstance() ? UIManager::instance()->UIGlobal() : nullptr;
}

// The game manager reaches the currency bar, the effect pool and the popups through these.
void WireHooks(GameManager& game) {
    GameManagerHooks& hooks = game.hooks;
    hooks.refreshGold = [] {
        if (UIGlobal* global = Global()) global->RefreshGold();
    };
    hooks.refreshGem = [] {
        if (UIGlobal* global = Global()) global->RefreshGem();
    };
    hooks.notifyNoMoney = [] {
        if (UIGlobal* global = Global()) global->NotifyNoMoney();
    };
    hooks.alert = [](AlretType type) {
        if (UIGlobal* global = Global()) global->Alret(type);
    };
    hooks.flyCurrency = [](PriceType type, int value, engine::Transform* start, bool worldToUI, bool scatter,
                           float delay) {
        UIGlobal* global = Global();
        if (!global) return;
        if (UIManager::instance()->UIDebug() && !UIManager::instance()->UIDebug()->UIOnOff()) return;
        if (type == PriceType::Gem)
            global->GenerateGemEffect(
                value, start,
                [] {
                    if (UIGlobal* g = Global()) g->RefreshGem();
                },
                delay, scatter, worldToUI);
        else
            global->GenerateMoneyEffect(
                value, start,
                [] {
                    if (UIGlobal* g = Global()) g->RefreshGold();
                },
                delay, scatter, worldToUI);
    };
    hooks.generateEffect = [](EffectType type, const engine::Vector3& position) {
        if (type == EffectType::None || !EffectManager::IsInstance()) return;
        if (Effect* effect = EffectManager::instance()->GenerateEffect(type)) {
            effect->transform().SetPosition(position);
            effect->Initialize({});
        }
    };
    hooks.missionButton = [](bool visible) {
        if (UIInGame* hud = UIManager::IsInstance() ? UIManager::instance()->GetUI<UIInGame>() : nullptr)
            hud->SetMissionButtonVisible(visible);
    };
    if (UIInGame* hud = UIManager::IsInstance() ? UIManager::instance()->GetUI<UIInGame>() : nullptr) {
        hud->openPopup = [](PopupType type) { UIManager::instance()->SetPopup(type); };
        hud->isMissionPopupOpen = [] {
            UIPopup* popup = UIManager::instance()->popups[ToInt(PopupType::Mission)].Get();
            return popup && popup->gameObject().activeInHierarchy();
        };
    }
}
}  // namespace

void BuildPlayer(engine::Scene& scene) {
    PlayerController* player = PlayerController::instance();
    engine::GameObject& object = player->gameObject();
    if (GameManager::IsInstance())
        if (engine::GameObject* ingame = GameManager::instance()->ingameScene.Get())
            object.transform().SetParent(&ingame->transform(), false);
    object.layer = SeaLayers::Player;
    if (!object.GetComponent<engine::Rigidbody>()) {
        auto* body = object.AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        body->mass = 1.0f;
        body->constraints =
            engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotation;
        auto* hull = object.AddComponent<engine::SphereCollider>();
        hull->radius = 1.2f;
    }
    if (!player->Rotate()) {
        engine::GameObject* rotate = scene.CreateGameObject("Rotate", &object.transform());
        player->rotate = &rotate->transform();
    }
}

bool Build(engine::Scene& scene, GameManager& gameManager) {
    SeaLayers::Setup();
    SeaPrefabs::RegisterAll();
    StageTemplates::StageList list;
    std::string error;
    if (!StageTemplates::LoadAll(list, error)) {
        gameManager.SetFatalError("Stage templates: " + error);
        return false;
    }
    gameManager.stageList = list.stages;
    gameManager.goldenStageList = list.golden;
    // The arc of a caught fish rises quickly and settles softly.
    gameManager.fishFlyAnimationCurve =
        engine::AnimationCurve({{0.0f, 0.0f, 2.5f, 2.5f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    InstanceRVData fishValue;
    fishValue.InstanceRvType = InstanceRvType::FishValueUp;
    fishValue.RewardAmount = engine::Vector2(10.0f, 30.0f);
    gameManager.instanceRVDatas = {fishValue};
    BuildPlayer(scene);
    WireHooks(gameManager);
    return true;
}

}  // namespace SeaBuilder
