#pragma once
// The power-up boxes and the timed abilities they give: which boxes drop at which point of
// a stage's catch progress, and the registry of running abilities with their countdowns.
//
// An ability of a type is running exactly while the session's map of running boosts has
// its type (the stats read that map); this service fills and empties it. Taking any
// ability restarts the countdown of every running one from its full Time. Nothing of this
// is saved: running abilities end with the process.

#include <map>
#include <string_view>
#include <vector>

#include "engine/scene/Routine.h"
#include "game/core/Enums.h"
#include "game/core/ServiceSingleton.h"
#include "game/data/SceneData.h"

class Item_Box;

class ItemManager : public ServiceSingleton<ItemManager> {
public:
    static constexpr std::string_view TypeName = "ItemManager";
    static constexpr const char* BoxPrefab = "Prefabs/Item/Item_Box";

    // Scene settings (Settings/items.json): the boxes, in spawning order.
    std::vector<ItemRvData> itemRvDatas;

    // Called after every catch with the stage's progress before and after it (0 to 1): each
    // record whose ratio the catch crosses (prev < ratio <= cur) drops one box, from its
    // minimum stage on.
    void CreateItem(float prevRatio, float ratio);
    // The first record of that type, or null.
    const ItemRvData* GetItemRvData(ItemType itemType) const;

    // Timed abilities.
    bool IsRegistItem(ItemType itemType) const;
    void RegistItemRv(ItemType itemType);
    // The stat refresh of a type's effect (none for the fish-value boost).
    void RefreshItemAbility(ItemType itemType);
    // Whole seconds the HUD shows for a running ability; -1 when it is not running.
    int SecondsLeft(ItemType itemType) const;
    // Running abilities with their seconds left, in type order.
    std::map<ItemType, int> RunningAbilities() const { return secondsLeft; }

    // The boxes lying in the current stage.
    std::vector<Item_Box*> Boxes() const;

private:
    engine::Routine Countdown(ItemType itemType);
    void EndAbility(ItemType itemType);

    std::map<ItemType, int> secondsLeft;  // written by the countdowns
};
