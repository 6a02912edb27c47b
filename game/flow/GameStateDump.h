#pragma once
// The JSON summary of the game state written by --dump-state. Members use the game's own
// names; a subsystem that does not exist yet is written as null.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace GameStateDump {
std::string Build();
// One member a feature registered, as Build writes it: `member`, or `member` inside
// `parent`'s object. Null when no feature registered it (or before the game runs). Cheap
// enough to read every frame: only that member's writer runs.
nlohmann::ordered_json Member(std::string_view member, std::string_view parent = {});
}  // namespace GameStateDump
