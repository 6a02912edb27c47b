#pragma once
// Drifting bottles: a stage template may drop a few bottles on the sea ("bottles"), each
// paying some coins to the boat that sails into it. Registers its stage part and its
// member of the state dump.
//
//   "bottles": [{"x": X, "z": Z, "coins": 5}, ...]   (places in world units from the centre)

struct BuildContext;

namespace DriftFeature {

void Build(BuildContext& context);

}  // namespace DriftFeature
