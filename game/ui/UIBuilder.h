#pragma once
// Builds the game's UI framework under the UI canvas, after the screen roots: the
// joystick (under everything, so HUD buttons take their touches first), the focus
// background, the currency bar with its notices and alerts, one popup per row of the
// popup table, the banner anchor, the transition overlay and the developer panel. Wires
// all of it into `uiManager`, and the effect templates into EffectManager.

#include <span>

#include "game/core/Enums.h"
#include "game/play/BuildContext.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class UIManager;
class UIPopup;

namespace UIBuilder {

void BuildFramework(UIManager& uiManager, engine::Transform* canvas, std::span<const PopupRow> popups);

}  // namespace UIBuilder
