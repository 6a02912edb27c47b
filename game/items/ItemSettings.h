#pragma once
// The power-up boxes of the game (assets "Settings/items.json"): which ability each box
// gives, how long it runs, from which stage and at which catch progress it drops, what it
// costs; and how far from the boat a box may land.
//
//   { "boxRange": 14,
//     "itemRvDatas": [ { "ItemType": "CapacityInfinity", "Time": 60, "MinimumStageNo": 2,
//                        "PriceType": "Gem", "Price": 10, "EnableStageProgressRatio": 0.25 } ] }
//
// Every timed ability needs a record, also the fish-value boost of the instant offers,
// whose Time its countdown reads (a ratio above 1 keeps it from ever dropping as a box).

#include <string>
#include <string_view>
#include <vector>

#include "game/data/SceneData.h"

struct ItemSettings {
    static constexpr std::string_view AssetPath = "Settings/items.json";

    float boxRange = 14.0f;
    std::vector<ItemRvData> itemRvDatas;

    // False with `error` naming the file, the record and the member that cannot be used.
    static bool Load(ItemSettings& out, std::string& error);
    static bool FromJsonText(const std::string& text, ItemSettings& out, std::string& error);
};
