#pragma once
// The merchant ship's template ("Prefabs/Item/MerchantShip"): the freighter with its hold
// of fish slots, the overflow point above the hold and the scale tween that grows it in and
// shrinks it away. Its spots are built with their stages from the stage templates.

struct BuildContext;

namespace MerchantFeature {
void Build(BuildContext& context);
}
