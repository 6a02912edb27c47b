#pragma once
// Assembles the aquarium: the tank under the aquarium root (sand floor and rocks on the
// "Fish_Catch" layer, plants, a treasure chest, bubbles, the back wall and the glass),
// its own camera and look (sky, fog, tri-colour ambient light), the templates of a kept
// fish's holder and of a coin, and the wiring of AquariumManager.

namespace engine {
class Scene;
}
class GameManager;
class UIManager;

namespace AquariumFeature {

void Build(engine::Scene& scene, GameManager& gameManager, UIManager& uiManager);

}  // namespace AquariumFeature
