/*
 * Registers the ship template, which is built in code, and turns each placed spot into a working
 * merchant-ship spot. Build only connects and registers: the signal handler gives the spot its
 * price and route, and BuildShip runs later, whenever a spot instantiates the template. The two
 * sides meet through the template path, which must equal the default of
 * Item_MerchantShip::merchantShip.
 */
#include "game/merchant/MerchantFeature.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Prefabs.h"
#include "game/events/SeaEventModels.h"
#include "game/merchant/Item_MerchantShip.h"
#include "game/merchant/Item_MerchantShip_Control.h"
#include "game/merchant/MerchantStateDump.h"
#include "game/play/BuildContext.h"
#include "game/play/PlaySignals.h"
#include "game/sea/Sea.h"
#include "game/sea/SeaModels.h"
#include "game/ui/Tween.h"

namespace MerchantFeature {
namespace {

using engine::Vector3;

// Created once in Build and shared by every ship, so a new ship adds objects but no new mesh or
// material.
struct ShipAssets {
    std::shared_ptr<engine::Mesh> hull = SeaEventModels::MerchantShip();
    std::shared_ptr<engine::Material> lit = SeaModels::LitVertexColor();
};

// The hold: 4 across, 6 along, 3 layers of fish slots lying crosswise.
constexpr int HoldColumns = 4, HoldRows = 6, HoldLayers = 3;
// The model's size on the water: three boat lengths, so the whole ship fits the camera's view.
constexpr float ShipScale = 0.85f;

using SeaEventModels::Child;

// The control component sits on the root, where GenerateShip looks for it; model, hold and slots
// hang below and follow its movement and scale.
engine::GameObject* BuildShip(const ShipAssets& assets, engine::Transform* parent) {
    engine::GameObject* root = engine::Scene::Current()->CreateGameObject("MerchantShip", parent);
    auto* ship = root->AddComponent<Item_MerchantShip_Control>();
    engine::GameObject* model = Child("Model", root->transform(), Vector3(0.0f));
    model->AddComponent<engine::MeshRenderer>(assets.hull, assets.lit);

    engine::GameObject* holdObject =
        Child("Hold", root->transform(), Vector3(0.0f, SeaEventModels::HoldFloor + 0.1f, -0.2f));
    std::vector<engine::Transform*> slots;
    const float dx = 1.05f, dz = 0.95f, dy = 0.3f;
    for (int i = 0; i < HoldColumns * HoldRows * HoldLayers; ++i) {
        // Slots run across first, then along, then up. Slot 30 gets column 2, row 1 and layer 1;
        // the 72 slots are numbered 0 to 71.
        const int col = i % HoldColumns, row = (i / HoldColumns) % HoldRows,
                  layer = i / (HoldColumns * HoldRows);
        // Columns and rows are centred on the hold: the four columns stand at -1.575, -0.525,
        // 0.525 and 1.575.
        Vector3 at((col - (HoldColumns - 1) * 0.5f) * dx, layer * dy, (row - (HoldRows - 1) * 0.5f) * dz);
        engine::GameObject* slot = Child("Slot" + std::to_string(i), holdObject->transform(), at);
        // Every second layer is turned by 10 degrees more, so fish do not lie exactly on top of
        // each other.
        slot->transform().SetLocalRotation(engine::Quat::Euler(0.0f, 90.0f + (layer % 2) * 10.0f, 90.0f));
        slots.push_back(&slot->transform());
    }
    ship->fishLoad = Sea::AddFishHold(*holdObject, slots);
    // One layer step above the top layer: 3 * 0.3 = 0.9, where the top layer is at 0.6.
    engine::GameObject* overflow =
        Child("InfinitySell", holdObject->transform(), Vector3(0.0f, HoldLayers * dy, 0.0f));
    ship->infinitySell = &overflow->transform();

    auto* grow = root->AddComponent<TweenScale>();
    grow->playTime = 0.8f;
    // The tween scales the root, so slot distances shrink with it: at full size the columns are
    // 1.05 * 0.85 = 0.8925 apart.
    grow->startScale = Vector3(0.05f);
    grow->endScale = Vector3(ShipScale);
    grow->animationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    ship->tween = grow;
    return root;
}

}  // namespace

void Build(BuildContext& context) {
    context.AddDump("items", "merchant", MerchantStateDump::Merchant);
    context.signals.MerchantSpotPlaced.Connect([](engine::GameObject& spot, PriceType price, int amount,
                                                  const std::vector<engine::Transform*>& route) {
        auto* item = spot.AddComponent<Item_MerchantShip>();
        item->priceType = price;
        item->priceCount = amount;
        // The order matters: element 0 is the start, and the ship steers for element 1 first.
        for (engine::Transform* point : route) item->routes.emplace_back(point);
    });
    (void)context;
    // The registered factory holds a share of the assets, which keeps them alive after Build
    // returns.
    auto assets = std::make_shared<ShipAssets>();
    engine::Prefabs::Register("Prefabs/Item/MerchantShip",
                              [assets](engine::Transform* parent) { return BuildShip(*assets, parent); });
}

}  // namespace MerchantFeature
