#pragma once
// A started game with the power-up boxes at hand: records of a test's own, boxes dropped
// where a test wants them, the offer panel and the HUD countdowns, and the design events.

#include <nlohmann/json.hpp>

#include "engine/physics/Physics.h"
#include "engine/sdk/HouseAdNetwork.h"
#include "engine/sdk/Sdk.h"
#include "game/items/ItemBoxModel.h"
#include "game/items/ItemManager.h"
#include "game/items/Item_Box.h"
#include "game/items/UIPowerupItem.h"
#include "game/items/UIRewardTimeController.h"
#include "game/sea/SeaLayers.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UINotice.h"
#include "tests/game/sea/SeaFixture.h"

class ItemsTest : public SeaTest {
protected:
    ItemManager* Items() const { return ItemManager::instance(); }
    UIPowerupItem* Panel() const { return UIPowerupItem::Find(); }
    UIRewardTimeController* Countdowns() const { return UIRewardTimeController::Find(); }

    static ItemRvData Record(ItemType type, float ratio, int minimumStage = 1, int time = 60,
                             PriceType priceType = PriceType::Gem, int price = 10) {
        ItemRvData data;
        data.ItemType = type;
        data.EnableStageProgressRatio = ratio;
        data.MinimumStageNo = minimumStage;
        data.Time = time;
        data.PriceType = priceType;
        data.Price = price;
        return data;
    }

    // A box of `type` built from the template and placed by its own rule, with `range`.
    Item_Box* DropBox(ItemType type, float range = 6.0f) {
        engine::GameObject* object =
            engine::Prefabs::Instantiate(ItemManager::BoxPrefab, &CurStage()->transform());
        Item_Box* box = object->GetComponent<Item_Box>();
        box->range = range;
        box->Initialize(type);
        return box;
    }
    // A box that has landed right under the boat, so the boat is inside its trigger.
    Item_Box* BoxUnderBoat(ItemType type) {
        Item_Box* box = DropBox(type, 0.0f);
        Seconds(ItemBoxModel::DropSeconds + 0.2f);
        return box;
    }
    void MoveBoat(float x, float z) {
        Player()->Teleport(x, z);
        Steps(3);
    }

    // The SDK settings of the assets folder with one change (before Start).
    void ChangeSdkSettings(const std::function<void(nlohmann::json&)>& change) {
        std::ifstream in(root / "assets" / "Settings" / "sdk.json");
        nlohmann::json settings = nlohmann::json::parse(in);
        change(settings);
        WriteAsset("Settings/sdk.json", settings.dump());
    }
    static engine::sdk::HouseFullscreenAds& RewardedAds() {
        return engine::sdk::Sdk::HouseAds()->RewardedAds();
    }
    static int EventsWithId(const std::string& id) {
        int count = 0;
        for (const auto& row : engine::sdk::Sdk::Events().Rows())
            if (row.id == id) ++count;
        return count;
    }
    static int EventsStartingWith(const std::string& prefix) {
        int count = 0;
        for (const auto& row : engine::sdk::Sdk::Events().Rows())
            if (row.id.rfind(prefix, 0) == 0) ++count;
        return count;
    }
    static bool Shown(const engine::Handle<engine::GameObject>& object) {
        return object.Get() && object->activeSelf();
    }
};
