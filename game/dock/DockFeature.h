#pragma once
// The dock's build step. Each stage template builds its own dock (DockLayout); this step
// sets up what all docks share: sold fish in the containers stay clear of the player's hull.

struct BuildContext;

namespace DockFeature {
void Build(BuildContext& context);
}
