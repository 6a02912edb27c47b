#pragma once
// Builds the one game scene: every service object, the in-game and aquarium roots, the
// cameras, the sea and the UI canvas. The shipped game builds it once at start.

#include <string>

namespace GameScene {

struct Settings {
    std::string saveDir;  // where the analytics store lives
    bool headless = false;
};

void Build(const Settings& settings);

}  // namespace GameScene
