#pragma once
// The instant rewarded offers: the scheduling service with its settings and the sea
// screen's offer button (the offer popup is a row of the popup table).

struct SceneBuildContext;

namespace OffersFeature {

void Build(SceneBuildContext& context);

}  // namespace OffersFeature
