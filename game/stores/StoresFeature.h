#pragma once
// The stores' build step: the upgrade store, the boat and rod shop and the costume store,
// each on the hidden panel the in-game screen keeps for it.

struct BuildContext;

namespace StoresFeature {
void Build(BuildContext& context);
}
