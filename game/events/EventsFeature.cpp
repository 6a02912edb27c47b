#include "game/events/EventsFeature.h"

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Prefabs.h"
#include "game/data/DataManager.h"
#include "game/events/Item_Character.h"
#include "game/events/SeaEventModels.h"
#include "game/events/SeaItemLayout.h"
#include "game/events/UIPopup_HelpCharacter.h"
#include "game/play/BuildContext.h"
#include "game/play/PlaySignals.h"
#include "game/save/UserDataManager.h"
#include "game/sea/SeaModels.h"
#include "game/sea/StageTemplates.h"
#include "game/ui/Tween.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopup_Search.h"

namespace EventsFeature {
namespace {

using engine::Vector3;

struct CastawayAssets {
    std::shared_ptr<engine::Mesh> raft = SeaEventModels::Raft();
    std::shared_ptr<engine::Material> lit = SeaModels::LitVertexColor();
};

using SeaEventModels::Child;

// A raft bobbing and swaying on the swell, the castaway standing on it by the flag.
engine::GameObject* BuildCastaway(const CastawayAssets& assets, engine::Transform* parent) {
    engine::GameObject* root = engine::Scene::Current()->CreateGameObject("Item_Character", parent);
    auto* item = root->AddComponent<Item_Character>();
    root->layer = Item::Layer;  // only the player's boat reaches its trigger
    auto* trigger = root->AddComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 3.0f;
    // The tweens move this child and not the root, so the trigger and the marker's target stay
    // still while the raft bobs.
    engine::GameObject* drift = Child("Float", root->transform(), Vector3(0.0f));
    drift->transform().SetLocalScale(Vector3(1.3f));
    engine::GameObject* raft = Child("Raft", drift->transform(), Vector3(0.0f));
    raft->AddComponent<engine::MeshRenderer>(assets.raft, assets.lit);
    // Both 1.3 scales multiply here, so a figure on the stand appears at 1.69 times its own size.
    engine::GameObject* stand = Child("Character", drift->transform(), Vector3(-0.2f, 0.38f, 0.0f));
    stand->transform().SetLocalScale(Vector3(1.3f));
    item->charcterTransform = &stand->transform();

    auto* bob = drift->AddComponent<TweenPosition>();
    bob->local = true;
    bob->playAwake = false;
    bob->tweenPlayType = TweenPlayType::PingPong;
    bob->playTime = 1.6f;
    bob->startPosition = Vector3(0.0f, -0.05f, 0.0f);
    bob->endPosition = Vector3(0.0f, 0.2f, 0.0f);
    bob->animationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    item->positionTween = bob;
    auto* sway = drift->AddComponent<TweenRotation>();
    sway->local = true;
    sway->playAwake = false;
    sway->tweenPlayType = TweenPlayType::PingPong;
    // Unequal play times, 2.3 against 1.6 for the bob, let the two motions drift in and out of
    // phase.
    sway->playTime = 2.3f;
    sway->startEulerAngle = Vector3(-4.0f, -12.0f, 3.0f);
    sway->endEulerAngle = Vector3(4.0f, 12.0f, -3.0f);
    sway->animationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    item->rotationTween = sway;
    return root;
}

}  // namespace

std::vector<PopupRow> Popups() {
    // The shark and the wrecked ship share the search popup, each with its own title.
    auto search = [](const char* title) {
        return [title](engine::GameObject& object) -> UIPopup* {
            auto* popup = object.AddComponent<UIPopup_Search>();
            popup->title = title;
            return popup;
        };
    };
    return {
        {PopupType::HelpCharacter, "UIPopup_HelpCharacter", AttachPopup<UIPopup_HelpCharacter>},
        {PopupType::Shark, "UIPopup_Search_Shark", search("SHARK!")},
        {PopupType::Wreckedship, "UIPopup_Search_Wreckedship", search("SHIPWRECK")},
    };
}

void Build(BuildContext& context) {
    for (const PopupRow& row : Popups()) context.AddPopup(row);
    // The sharks, wrecks and merchant-ship spots of a template's "seaItems".
    StageTemplates::RegisterPart(
        StageTemplates::PartSlot::SeaItems, "seaItems",
        [](const nlohmann::json* member, StageTemplates::PartBuilder& build, std::string& error) {
            SeaItemLayout layout;
            if (member && !SeaItemLayout::Parse(*member, layout, error)) return false;
            // Made when a stage of the template is first built: a start builds one of many.
            auto meshes = std::make_shared<std::shared_ptr<SeaItemLayout::Meshes>>();
            build = [layout, meshes](StageTemplates::PartTarget& target) {
                if (!*meshes) *meshes = SeaItemLayout::CreateMeshes();
                SeaItemLayout::Build(layout, target.stageRoot, **meshes);
            };
            return true;
        });
    // A castaway the stage placed is set up here; any other object is not ours to set up.
    context.signals.CastawayReady.Connect([](engine::GameObject& item) {
        auto* castaway = item.GetComponent<Item_Character>();
        if (castaway) castaway->Initialize(ItemType::Character);
        return castaway != nullptr;
    });
    // Whether a castaway is still to be rescued depends on how many characters the table holds.
    if (UserDataManager::IsInstance())
        UserDataManager::instance()->CharacterCountProvider = [] {
            return DataManager::IsInstance() ? DataManager::instance()->CharacterCount() : 0;
        };
    auto assets = std::make_shared<CastawayAssets>();
    engine::Prefabs::Register("Prefabs/Item/Item_Character",
                              [assets](engine::Transform* parent) { return BuildCastaway(*assets, parent); });
}

}  // namespace EventsFeature
