/*
 * Sets up the power-up feature when a game is built: state dumps, the item service, its settings,
 * the physics layer, the box template and the two HUD panels. The settings must load before the
 * template is registered, since the template takes its landing range from them. If they fail, the
 * session gets a fatal error and the rest is skipped; without the HUD only the panels are left
 * out.
 */
#include "game/items/ItemsFeature.h"

#include "engine/physics/Physics.h"
#include "game/items/Item.h"
#include "game/items/ItemBoxModel.h"
#include "game/items/ItemManager.h"
#include "game/items/ItemSettings.h"
#include "game/items/ItemsStateDump.h"
#include "game/items/UIPowerupItem.h"
#include "game/items/UIRewardTimeController.h"
#include "game/play/BuildContext.h"
#include "game/play/PlaySignals.h"
#include "game/play/Session.h"
#include "game/sea/SeaLayers.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIManager.h"

namespace ItemsFeature {
namespace {
// Sea items are driven into by the player's boat, and by nothing else.
void SetupLayer() {
    engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
    if (!world) return;
    engine::Layers& layers = world->layers();
    layers.SetLayerName(Item::Layer, "Item");
    // The last argument says whether to ignore the pair, so it is false for the player's layer
    // alone; items ignore one another too.
    for (int layer = 0; layer < engine::Layers::Count; ++layer)
        layers.IgnoreLayerCollision(Item::Layer, layer, layer != SeaLayers::Player);
}
}  // namespace

void Build(BuildContext& context) {
    context.AddDump("items", ItemsStateDump::Items);
    context.AddDump("items", "offer", ItemsStateDump::Offer);
    ItemManager* manager = ItemManager::CreateIn(context.scene);
    // From here each change of the catch ratio reaches CreateItem, which goes through the records
    // assigned below.
    context.signals.FishingRatioChanged.Connect(
        *manager,
        [](ItemManager& items, float prevRatio, float ratio) { items.CreateItem(prevRatio, ratio); });
    ItemSettings settings;
    std::string error;
    if (!ItemSettings::Load(settings, error)) {
        context.session.SetFatalError("Item settings: " + error);
        return;
    }
    manager->itemRvDatas = settings.itemRvDatas;
    SetupLayer();
    ItemBoxModel::Register(settings.boxRange);

    UIInGame* hud = context.uiManager.GetUI<UIInGame>();
    if (!hud) return;
    hud->Build();
    // Install adds the component, and Initialize then wires its buttons and hides it until an item
    // is entered.
    if (engine::GameObject* panel = hud->UIPowerupItem.Get()) UIPowerupItem::Install(*panel)->Initialize();
    if (engine::GameObject* panel = hud->UIRewardTimeController.Get())
        UIRewardTimeController::Install(*panel)->Initialize();
}

}  // namespace ItemsFeature
