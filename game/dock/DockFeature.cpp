#include "game/dock/DockFeature.h"

#include "engine/physics/Physics.h"
#include "game/dock/DockLayout.h"
#include "game/dock/ShopArea.h"
#include "game/play/BuildContext.h"
#include "game/sea/Sea.h"
#include "game/sea/SeaLayers.h"
#include "game/sea/StageTemplates.h"

namespace DockFeature {

void Build(BuildContext&) {
    // A pile of sold fish must never shove the boat about (or be shoved into the sea by it).
    engine::Physics::IgnoreLayerCollision(SeaLayers::Container, SeaLayers::Player, true);
    // Every stage has a dock: a pier with the five zones beside it (their places from the
    // template's "dockZones", the defaults without it).
    StageTemplates::RegisterPart(
        StageTemplates::PartSlot::Dock, "dockZones",
        [](const nlohmann::json* member, StageTemplates::PartBuilder& build, std::string& error) {
            DockLayout layout;
            if (member && !DockLayout::Parse(*member, layout, error)) return false;
            // Made when a stage of the template is first built: a start builds one of many.
            auto meshes = std::make_shared<std::shared_ptr<DockLayout::Meshes>>();
            build = [layout, meshes](StageTemplates::PartTarget& target) {
                if (!*meshes) *meshes = DockLayout::CreateMeshes();
                target.stage.SetDock(DockLayout::Build(layout, target.dockArea, **meshes));
            };
            return true;
        });
}

}  // namespace DockFeature
