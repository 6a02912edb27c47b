#pragma once
// Assembles the options and developer tools beyond the popups themselves: the settings of
// the options and review popups (store page, the developer gesture's access settings) read
// from the assets folder, and the frame-rate read-out on the game manager's object, off
// until the developer panel switches it on.

struct SceneBuildContext;

namespace OptionsFeature {
// After the UI framework: it fills in popups the framework has built.
void Build(SceneBuildContext& context);
}  // namespace OptionsFeature
