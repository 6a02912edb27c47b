#pragma once
// The rope from one buoy to the next and the wall along it. The rope is fastened `Height`
// above the first mesh of each buoy, so it rides on the bobbing floats; the wall is a tall
// static box on the buoy, turned along the rope.

#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Scene.h"

class BouyLineManager;

class BouyLine : public engine::Component {
public:
    // Wall of a rope of length d, in the buoy's local space: centre forward x d plus the
    // side offset, size (WallWidth, WallHeight, 2d - 2). Buoys are scaled by one half, so
    // in the world the wall runs from one buoy to the next.
    static constexpr float WallWidth = 8.0f;
    static constexpr float WallHeight = 50.0f;
    static constexpr float WallSideOffset = 2.5f;

    // Builds this buoy's rope towards `nextBuoy` and its wall; the per-frame rope update
    // runs only when `flow`.
    void Setting(bool flow, engine::Transform* nextBuoy, BouyLineManager* manager);
    // Removes the rope renderer at once, if any.
    void Clear();

    void Start() override;
    void Update() override;

    // Queries.
    engine::Transform* Target() const { return target.Get(); }
    engine::LineRenderer* Line() const { return lineRenderer.Get(); }

private:
    void FindLineEnds();
    void RedrawRope();

    engine::Handle<engine::Transform> target;  // the next buoy
    engine::Handle<engine::LineRenderer> lineRenderer;
    engine::Handle<BouyLineManager> bouyLineManager;
    engine::Handle<engine::Transform> lineStart;  // first mesh on this buoy (the bobbing float)
    engine::Handle<engine::Transform> lineEnd;    // first mesh on the next buoy
};
