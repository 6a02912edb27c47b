#pragma once
// The instant rewarded offers: the scheduling service with its settings and the sea
// screen's offer button (it registers the offer popup).

#include <vector>

#include "game/play/BuildContext.h"

namespace OffersFeature {

void Build(BuildContext& context);
std::vector<PopupRow> Popups();

}  // namespace OffersFeature
