#pragma once
// The power-up boxes and timed abilities: the service, the box template, the sea-item
// physics layer, and the HUD's offer panel and countdowns.

struct SceneBuildContext;

namespace ItemsFeature {

void Build(SceneBuildContext& context);

}  // namespace ItemsFeature
