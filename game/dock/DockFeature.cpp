#include "game/dock/DockFeature.h"

#include "engine/physics/Physics.h"
#include "game/play/BuildContext.h"
#include "game/sea/SeaLayers.h"

namespace DockFeature {

void Build(BuildContext&) {
    // A pile of sold fish must never shove the boat about (or be shoved into the sea by it).
    engine::Physics::IgnoreLayerCollision(SeaLayers::Container, SeaLayers::Player, true);
}

}  // namespace DockFeature
