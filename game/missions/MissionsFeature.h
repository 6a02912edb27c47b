#pragma once
// Assembles the missions: the service that keeps the day and counts the day's missions.
// It registers the mission popup (the HUD's mission button opens it), the missions' members of
// the state dump, and hears mission progress.

#include <vector>

#include "game/play/BuildContext.h"

namespace MissionsFeature {
void Build(BuildContext& context);
std::vector<PopupRow> Popups();
}  // namespace MissionsFeature
