#pragma once
// Assembles the options and developer tools beyond the popups themselves: the settings of
// the options and review popups (store page, the developer gesture's access settings) read
// from the assets folder, and the frame-rate read-out on the game manager's object, off
// until the developer panel switches it on.

class GameManager;
class UIManager;

namespace OptionsFeature {
void Build(UIManager& uiManager, GameManager& gameManager);
}  // namespace OptionsFeature
