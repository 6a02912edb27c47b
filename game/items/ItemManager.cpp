/*
 * Turns catch progress into boxes on the water and claimed boxes into timed abilities. A claim
 * puts the type into the session's registry, refreshes the stat it affects and restarts the
 * countdowns. Each countdown writes its remaining seconds here and, at zero, takes the type out of
 * both places. The registry has to change before a stat is refreshed, because the stats are
 * computed from it.
 */
#include "game/items/ItemManager.h"

#include "engine/scene/Prefabs.h"
#include "game/core/Feature.h"
#include "game/items/Item_Box.h"
#include "game/items/UIRewardTimeController.h"
#include "game/play/Session.h"
#include "game/sea/Sea.h"

namespace {
UIRewardTimeController* Countdowns() {
    UIRewardTimeController* hud = UIRewardTimeController::Find();
    if (!hud) Feature::Absent("UIRewardTimeController", "Active");
    return hud;
}
}  // namespace

// The lower bound is exclusive and the upper inclusive, so a ratio met exactly fires once: with
// 0.25, a catch from 0.20 to 0.25 drops the box and the next from 0.25 to 0.30 does not. A jump
// over several ratios drops several boxes.
void ItemManager::CreateItem(float prevRatio, float ratio) {
    Session* game = Session::instance();
    SeaStage* stage = Sea::CurrentStage();
    if (!stage) return;
    const int stageNo = game->CurrentStageNo_Real();
    for (const ItemRvData& data : itemRvDatas) {
        if (stageNo < data.MinimumStageNo) continue;
        if (!(prevRatio < data.EnableStageProgressRatio && data.EnableStageProgressRatio <= ratio)) continue;
        engine::GameObject* object = engine::Prefabs::Instantiate(BoxPrefab, &stage->transform());
        if (Item_Box* box = object ? object->GetComponent<Item_Box>() : nullptr)
            box->Initialize(data.ItemType);
    }
}

const ItemRvData* ItemManager::GetItemRvData(ItemType itemType) const {
    for (const ItemRvData& data : itemRvDatas)
        if (data.ItemType == itemType) return &data;
    return nullptr;
}

bool ItemManager::IsRegistItem(ItemType itemType) const {
    return Session::instance()->IsRegistItem(itemType);
}

void ItemManager::RegistItemRv(ItemType itemType) {
    Session* game = Session::instance();
    if (!game->IsRegistItem(itemType)) {
        // Registered with an empty routine so the refresh already sees the ability; the loop below
        // gives it its countdown.
        game->RegistItem(itemType, {});
        RefreshItemAbility(itemType);
        if (UIRewardTimeController* hud = Countdowns()) hud->Active(itemType, true);
    }
    // Every running countdown starts again from its full time.
    std::vector<ItemType> running;
    // Types are gathered first, so the registry is not rewritten while it is being walked.
    for (const auto& [type, routine] : game->ItemRoutines()) {
        if (routine) StopRoutine(routine);
        running.push_back(type);
    }
    for (ItemType type : running) game->RegistItem(type, StartRoutine(Countdown(type)));
}

engine::Routine ItemManager::Countdown(ItemType itemType) {
    const ItemRvData* data = GetItemRvData(itemType);
    int t = data ? data->Time : 0;
    // The manager may be gone when a wait ends, so the handle is checked before any member is
    // touched again.
    engine::Handle<ItemManager> self(this);
    while (t > 0) {
        secondsLeft[itemType] = t;
        if (UIRewardTimeController* hud = UIRewardTimeController::Find()) hud->RefreshTime(itemType, t);
        co_await engine::WaitForSeconds(1.0f);
        if (!self.Get()) co_return;
        t -= 1;
    }
    // A Time of 3 shows 3, 2, 1 and ends after three waits; a type without a record ends without
    // waiting.
    EndAbility(itemType);
}

void ItemManager::EndAbility(ItemType itemType) {
    if (UIRewardTimeController* hud = Countdowns()) hud->Active(itemType, false);
    secondsLeft.erase(itemType);
    Session::instance()->UnregistItem(itemType);
    RefreshItemAbility(itemType);
}

// Serves both the start and the end of an ability.
void ItemManager::RefreshItemAbility(ItemType itemType) {
    SeaPlayer* player = Sea::Player();
    switch (itemType) {
        case ItemType::CapacityInfinity:
            if (player) player->RefreshBoatCapacity();
            break;
        case ItemType::FishingOverPower:
            if (player) player->RefreshRodPower();
            break;
        case ItemType::BoatSpeedUp:
            if (player) player->RefreshBoatSpeed();
            break;
        default:
            break;
    }
}

int ItemManager::SecondsLeft(ItemType itemType) const {
    auto it = secondsLeft.find(itemType);
    return it == secondsLeft.end() ? -1 : it->second;
}

std::vector<Item_Box*> ItemManager::Boxes() const {
    SeaStage* stage = Sea::CurrentStage();
    if (!stage) return {};
    return stage->gameObject().GetComponentsInChildren<Item_Box>();
}
