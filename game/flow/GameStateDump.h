#pragma once
// The JSON summary of the game state written by --dump-state. Members use the game's own
// names; a subsystem that does not exist yet is written as null.

#include <string>

namespace GameStateDump {
std::string Build();
}
