#pragma once
// The sea's build step: the player and camera-follow services, the sea root's camera,
// look and water, the sea HUD and next-map screens, and the sea content (layers, object
// templates, stage lists, the player object).

struct BuildContext;

namespace SeaFeature {

void Build(BuildContext& context);

}  // namespace SeaFeature
