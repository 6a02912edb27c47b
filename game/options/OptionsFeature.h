#pragma once
// Assembles the options and developer tools beyond the popups themselves: the settings of
// the options and review popups (store page, the developer gesture's access settings) read
// from the assets folder, and the frame-rate read-out on the game manager's object, off
// until the developer panel switches it on.

#include <vector>

#include "game/options/OptionsSettings.h"
#include "game/play/BuildContext.h"

namespace OptionsFeature {
// Registers its popups; the escape key and the read-out come once the UI framework stands.
void Build(BuildContext& context);
// The options, golden-stage and review popups, given the options' settings.
std::vector<PopupRow> Popups(const OptionsSettings& settings = {});
}  // namespace OptionsFeature
