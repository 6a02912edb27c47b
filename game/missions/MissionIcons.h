#pragma once
// The marks of the mission popup, painted once and shared: the claimed tick, the padlock
// of a day not reached yet, and the boat picture of a boat reward without its own sprite.

#include <memory>

#include "engine/ui/Sprite.h"

namespace MissionIcons {
std::shared_ptr<engine::Sprite> Check();
std::shared_ptr<engine::Sprite> Padlock();
std::shared_ptr<engine::Sprite> Boat();
}  // namespace MissionIcons
