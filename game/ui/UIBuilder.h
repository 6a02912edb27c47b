#pragma once
// Builds the game's UI framework under the UI canvas, after the screen roots: the
// joystick (under everything, so HUD buttons take their touches first), the focus
// background, the currency bar with its notices and alerts, one popup per PopupType,
// the banner anchor, the transition overlay and the developer panel; and the aquarium's
// background particles under `aquariumRoot` (the scene root when null). Wires all of it
// into `uiManager`, and the effect templates into EffectManager.

namespace engine {
class Transform;
}
class UIManager;

namespace UIBuilder {

void BuildFramework(UIManager& uiManager, engine::Transform* canvas,
                    engine::Transform* aquariumRoot = nullptr);

}  // namespace UIBuilder
