#pragma once
// The power-up boxes and timed abilities: the service, the box template, the sea-item
// physics layer, and the HUD's offer panel and countdowns.

struct BuildContext;

namespace ItemsFeature {

void Build(BuildContext& context);

}  // namespace ItemsFeature
