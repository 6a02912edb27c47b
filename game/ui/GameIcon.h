#pragma once
// The game's icon for the desktop's title bar and task switcher: the loading screen's badge,
// a navy fish on a sun-yellow disc, on a transparent square.

#include <cstdint>
#include <vector>

namespace GameIcon {
// RGBA8 rows of a size x size icon, top row first.
std::vector<uint8_t> Pixels(int size);
}  // namespace GameIcon
