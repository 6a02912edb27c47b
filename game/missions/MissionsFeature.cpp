/*
 * Creates the mission service in the scene that is being built.
 */
#include "game/missions/MissionsFeature.h"

#include "game/flow/SceneBuild.h"
#include "game/missions/MissionManager.h"

namespace MissionsFeature {

void Build(SceneBuildContext& context) {
    MissionManager::CreateIn(context.scene);
}

}  // namespace MissionsFeature
