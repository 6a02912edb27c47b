#pragma once
// The sea events of the stages: the castaway's template ("Prefabs/Item/Item_Character"),
// which the stage spawns while a rescue is due; the sharks and wrecks are built with their
// stages from the stage templates (SeaItemLayout). Their popups are rows of the popup table.

struct SceneBuildContext;

namespace EventsFeature {
void Build(SceneBuildContext& context);
}
