#pragma once
// The signals of a running game. A feature raises one where the thing happens and never
// learns who hears it; the features that care connect in their build steps, in the order
// GameScene builds them. Each is called at once (no queue). A signal nobody hears is
// reported once under the owner named here.

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/core/Enums.h"
#include "game/play/Signal.h"

struct PlaySignals {
    // A fish type the aquarium did not have was caught (after it was kept in the save).
    Signal<FishType> NewFishType{"UIAquariumButton", "RefreshNotiNew"};
    // The save keeps a new aquarium fish record: the tank gets the fish.
    Signal<FishType> FishKept{"AquariumManager", "AddFish",
                              [](const FishType& fish) { return std::to_string(ToInt(fish)); }};
    // Progress towards the missions of one kind.
    Signal<ExplainType, int> MissionProgress{
        "Missions", "AddMissionCount",
        [](const ExplainType& type, const int& n) { return EnumName(type) + ", " + std::to_string(n); }};
    // Something the missions read changed (a stage, a day): they look again.
    Signal<> MissionsRefresh{"Missions", "RefreshMission"};
    // A short warning over the currency bar (the boat is full, ...).
    Signal<AlretType> Alert{"UIGlobal", "Alret"};
    // A castaway was placed on the stage and waits to be set up by its feature.
    Signal<engine::GameObject&> CastawayReady{"Castaway", "InitializeCastaway",
                                              [](const engine::GameObject& item) { return item.name(); }};
    // A merchant-ship spot was placed on a stage (its object, the price of a trade and the
    // route its ships sail, the spot first) and waits to be set up by its feature.
    Signal<engine::GameObject&, PriceType, int, const std::vector<engine::Transform*>&> MerchantSpotPlaced{
        "Merchant", "MerchantSpotPlaced",
        [](const engine::GameObject& spot, const PriceType&, const int&,
           const std::vector<engine::Transform*>&) { return spot.name(); }};
    // The stage's fishing ratio moved from `prevRatio` to `ratio`: items may drop.
    Signal<float, float> FishingRatioChanged{"ItemManager", "CreateItem",
                                             [](const float& prev, const float& ratio) {
                                                 return std::to_string(prev) + ", " + std::to_string(ratio);
                                             }};
};
