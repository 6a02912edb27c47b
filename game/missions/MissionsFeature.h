#pragma once
// Assembles the missions: the service that keeps the day and counts the day's missions.
// The mission popup is one of the UI framework's popups; the HUD's mission button opens it.

namespace engine {
class Scene;
}

namespace MissionsFeature {
void Build(engine::Scene& scene);
}  // namespace MissionsFeature
