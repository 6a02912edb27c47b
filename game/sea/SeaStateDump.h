#pragma once
// The sea's members of the state dump: the player's pose, the boat's load and the
// stage's progress with its zones. Each is null while its subject does not exist.

#include <nlohmann/json.hpp>

namespace SeaStateDump {

nlohmann::ordered_json Player();  // x, y, z, heading
nlohmann::ordered_json Load();    // FishCount, Capacity, fish (FishType names)
nlohmann::ordered_json Stage();   // FishingCount, AllFishCount, FishingRatio, zones

}  // namespace SeaStateDump
