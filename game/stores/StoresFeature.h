#pragma once
// The stores' build step: the three dock store panels on the in-game screen, hidden.

struct SceneBuildContext;

namespace StoresFeature {
void Build(SceneBuildContext& context);
}
