#include "game/missions/MissionsFeature.h"

#include "engine/scene/Scene.h"
#include "game/missions/MissionManager.h"

namespace MissionsFeature {

void Build(engine::Scene& scene) {
    scene.CreateGameObject(std::string(MissionManager::TypeName))->AddComponent<MissionManager>();
}

}  // namespace MissionsFeature
