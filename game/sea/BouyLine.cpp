/*
 * Ties a buoy to its neighbour with a rope, lays a box wall along it and keeps the rope's ends on
 * the moving floats. Setting has to come first: it stores the neighbour and the manager and
 * creates the line renderer that the later calls read. Start then looks up the mesh at both ends
 * once, and each Update writes their positions into the rope's two points.
 */
#include "game/sea/BouyLine.h"

#include "engine/render/MeshRenderer.h"
#include "game/sea/BouyLineManager.h"
#include "game/sea/SeaLayers.h"
#include "game/ui/Tween.h"

namespace {
engine::Transform* FirstMesh(engine::Transform& buoy) {
    engine::MeshRenderer* mesh = buoy.gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
    return mesh ? &mesh->transform() : nullptr;
}
}  // namespace

void BouyLine::Setting(bool flow, engine::Transform* nextBuoy, BouyLineManager* manager) {
    SetEnabled(flow);
    bouyLineManager = manager;
    target = nextBuoy;
    if (!nextBuoy || !manager) return;
    // The wall below is placed in local space, so it lies along the rope only because the buoy's
    // forward axis is turned onto it here.
    transform().LookAt(nextBuoy->position());

    engine::LineRenderer* rope = gameObject().GetComponent<engine::LineRenderer>();
    if (!rope) rope = gameObject().AddComponent<engine::LineRenderer>();
    lineRenderer = rope;
    if (const auto& material = manager->LineMaterial()) rope->startColor = rope->endColor = material->color;
    rope->startWidth = rope->endWidth = manager->LineWidth();
    rope->useWorldSpace = true;
    rope->SetPositionCount(2);
    // Drawn between the buoy roots for now; RedrawRope later moves the ends to the floats.
    rope->SetPosition(0, transform().position() + engine::Vec::Up * manager->Height());
    rope->SetPosition(1, nextBuoy->position() + engine::Vec::Up * manager->Height());

    gameObject().layer = SeaLayers::Bouy;  // before the wall joins the world
    engine::BoxCollider* wall = gameObject().GetComponent<engine::BoxCollider>();
    if (!wall) wall = gameObject().AddComponent<engine::BoxCollider>();
    float d = engine::Vec::Distance(transform().position(), nextBuoy->position());
    // The wall is shifted to one side of the rope, so the order of the buoys decides which side of
    // the chain it thickens.
    engine::Vector3 side = manager->Close() ? engine::Vec::Right : engine::Vec::Left;
    // With buoys 6 apart and scaled by one half, the centre lies 6 x 0.5 = 3 ahead, midway, and
    // the length (12 - 2) x 0.5 = 5 stops half a unit short of either buoy.
    wall->center = engine::Vec::Forward * d + side * WallSideOffset;
    wall->size = engine::Vector3(WallWidth, WallHeight, 2.0f * d - 2.0f);

    // Only flowing chains bob; a still chain's floats stay where the rope was drawn.
    if (auto* turn = gameObject().GetComponentInChildren<TweenRotation>(true)) {
        turn->playAwake = flow;
        turn->SetEnabled(flow);
    }
    if (auto* bob = gameObject().GetComponentInChildren<TweenPosition>(true)) {
        bob->playAwake = flow;
        bob->SetEnabled(flow);
    }
}

void BouyLine::Clear() {
    if (engine::LineRenderer* rope = lineRenderer.Get()) gameObject().scene().DestroyImmediate(rope);
    // With an empty handle RedrawRope returns before it touches a point.
    lineRenderer.Reset();
}

void BouyLine::Start() {
    FindLineEnds();
    RedrawRope();
}

void BouyLine::Update() {
    RedrawRope();
}

// An end without a mesh stays null, and the rope then keeps the points Setting gave it.
void BouyLine::FindLineEnds() {
    lineStart = FirstMesh(transform());
    if (engine::Transform* next = target.Get()) lineEnd = FirstMesh(*next);
}

void BouyLine::RedrawRope() {
    engine::LineRenderer* rope = lineRenderer.Get();
    BouyLineManager* manager = bouyLineManager.Get();
    engine::Transform* from = lineStart.Get();
    engine::Transform* to = lineEnd.Get();
    if (!rope || !manager || !from || !to) return;
    engine::Vector3 up = engine::Vec::Up * manager->Height();
    rope->SetPosition(0, from->position() + up);
    rope->SetPosition(1, to->position() + up);
}
