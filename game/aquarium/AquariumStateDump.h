#pragma once
// The aquarium's member of the state dump: the kept fish with their levels, the coins
// waiting (count and amounts), the capacity, the money stacked by automatic collection
// and the end of automatic collection. Null before the aquarium has loaded.

#include <nlohmann/json.hpp>

namespace AquariumStateDump {

nlohmann::ordered_json Aquarium();

}  // namespace AquariumStateDump
