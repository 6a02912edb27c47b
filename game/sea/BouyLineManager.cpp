/*
 * Turns a chain's child buoys into rope and wall segments by giving a buoy a BouyLine aimed at its
 * successor, after clearing what an earlier build left.
 */
#include "game/sea/BouyLineManager.h"

#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "game/sea/BouyLine.h"

void BouyLineManager::BouyLineSetting() {
    ResetAll();
    engine::Transform& chain = transform();
    int n = chain.childCount();
    // Four buoys give three segments here, and closing the chain adds a fourth.
    for (int i = 1; i < n; ++i) {
        engine::Transform* buoy = chain.GetChild(i - 1);
        buoy->gameObject().AddComponent<BouyLine>()->Setting(flow, chain.GetChild(i), this);
    }
    // The count test keeps a lone buoy from being tied to itself.
    if (close && n > 1) {
        engine::Transform* last = chain.GetChild(n - 1);
        last->gameObject().AddComponent<BouyLine>()->Setting(flow, chain.GetChild(0), this);
    }
}

void BouyLineManager::ResetAll() {
    engine::Scene& scene = gameObject().scene();
    // Collected first: removing components while walking the hierarchy would skip some.
    auto lines = gameObject().GetComponentsInChildren<BouyLine>(true);
    // Found by type, so a box collider added under the chain for another purpose goes too.
    auto walls = gameObject().GetComponentsInChildren<engine::BoxCollider>(true);
    auto ropes = gameObject().GetComponentsInChildren<engine::LineRenderer>(true);
    for (BouyLine* line : lines) scene.DestroyImmediate(line);
    for (engine::BoxCollider* wall : walls) scene.DestroyImmediate(wall);
    for (engine::LineRenderer* rope : ropes) scene.DestroyImmediate(rope);
}
