#pragma once
// The pictures of the options popup's switches, painted once and shared.

#include <memory>

#include "engine/ui/Sprite.h"

namespace OptionsIcons {
std::shared_ptr<engine::Sprite> SoundOn();
std::shared_ptr<engine::Sprite> SoundOff();
std::shared_ptr<engine::Sprite> SwitchOn();   // a green toggle with its knob to the right
std::shared_ptr<engine::Sprite> SwitchOff();  // a grey toggle with its knob to the left
}  // namespace OptionsIcons
