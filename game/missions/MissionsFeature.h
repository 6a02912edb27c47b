#pragma once
// Assembles the missions: the service that keeps the day and counts the day's missions.
// The mission popup is a row of the popup table; the HUD's mission button opens it.

struct SceneBuildContext;

namespace MissionsFeature {
void Build(SceneBuildContext& context);
}  // namespace MissionsFeature
