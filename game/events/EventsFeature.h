#pragma once
// The sea events of the stages: the castaway's template ("Prefabs/Item/Item_Character"),
// which the stage spawns while a rescue is due; the sharks and wrecks are built with their
// stages from the stage templates (SeaItemLayout). It registers their popups.

#include <vector>

#include "game/play/BuildContext.h"

namespace EventsFeature {
void Build(BuildContext& context);
// The castaway's help popup and the shark's and the wreck's search popups.
std::vector<PopupRow> Popups();
}  // namespace EventsFeature
