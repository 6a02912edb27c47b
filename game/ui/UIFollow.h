#pragma once
// A UI element kept over a world object: after rendering each frame it moves to the
// target's point on the UI canvas, as the main camera sees it, plus `position`. The canvas
// is the UI canvas, taken on first use and shared by every follower.
//
// UIItem_TutorialFinger is the follower that sits on a UI target itself (it is parented to
// it), offset by `position`.

#include "engine/core/Math.h"
#include "engine/scene/Scene.h"

namespace engine {
class Canvas;
}

class UIFollow : public engine::Component {
public:
    engine::Vector2 position{0.0f};  // scene-set offset in canvas units

    virtual void Initialize(engine::Transform* followTarget);
    void LateUpdate() override;

    engine::Transform* FollowTarget() const { return target.Get(); }

    // The UI canvas every follower measures in (null before the UI exists).
    static engine::Canvas* SharedCanvas();
    // The canvas-local point of `world` seen by the main camera; false without camera or canvas.
    static bool CanvasPoint(const engine::Vector3& world, engine::Vector2& point);

protected:
    engine::Handle<engine::Transform> target;
};

class UIItem_TutorialFinger : public UIFollow {
public:
    void LateUpdate() override;
};
