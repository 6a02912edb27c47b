#pragma once
// The instant offers of the game (assets "Settings/offers.json"): from which stage they
// come, the range of seconds between two attempts, and the offers drawn by weight.
//
//   { "instanceRVMinimumStageNo": 3, "instanceRVInterval": [60, 120],
//     "instanceRVDatas": [ { "Probability": 2, "InstanceRvType": "Money",
//                            "RewardAmount": [150, 300], "RewardTime": 6 } ] }
//
// The first FishValueUp record also sets the range of the fish-value boost's percentage.

#include <string>
#include <string_view>
#include <vector>

#include "game/data/SceneData.h"

struct OfferSettings {
    static constexpr std::string_view AssetPath = "Settings/offers.json";

    int32_t instanceRVMinimumStageNo = 3;
    engine::Vector2 instanceRVInterval{60.0f, 120.0f};
    std::vector<InstanceRVData> instanceRVDatas;

    // False with `error` naming the file, the record and the member that cannot be used.
    static bool Load(OfferSettings& out, std::string& error);
    static bool FromJsonText(const std::string& text, OfferSettings& out, std::string& error);
};
