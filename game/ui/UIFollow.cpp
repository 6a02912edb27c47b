/*
 * Moves UI elements along with a target in LateUpdate. Initialize stores the target; LateUpdate
 * then has CanvasPoint project its world position onto the canvas kept in sharedCanvas, and adds
 * the offset. The finger variant skips the projection and works from the target's own position, as
 * its target is already part of the UI.
 */
#include "game/ui/UIFollow.h"

#include "engine/render/Camera.h"
#include "engine/render/SceneRoot.h"
#include "engine/ui/Canvas.h"
#include "game/core/Function.h"
#include "game/ui/UIManager.h"

namespace {
// Held weakly: a new game scene (a test, a restart) brings a new canvas, taken on its first use.
engine::Handle<engine::Canvas> sharedCanvas;
}  // namespace

engine::Canvas* UIFollow::SharedCanvas() {
    // A canvas destroyed with its scene leaves the handle empty, so the next call fetches the new
    // one.
    if (!sharedCanvas.Get() && UIManager::IsInstance()) sharedCanvas = UIManager::instance()->UICanvas();
    return sharedCanvas.Get();
}

bool UIFollow::CanvasPoint(const engine::Vector3& world, engine::Vector2& point) {
    engine::Canvas* canvas = SharedCanvas();
    engine::Camera* camera = engine::SceneRoot::ActiveCamera();
    if (!canvas || !camera) return false;
    point = Function::WorldToUISpace(*camera, *canvas, world);
    return true;
}

void UIFollow::Initialize(engine::Transform* followTarget) {
    SharedCanvas();
    target = followTarget;
}

void UIFollow::LateUpdate() {
    engine::Transform* t = target.Get();
    engine::Vector2 p;
    // With the target, camera or canvas gone, the element stays where it was.
    if (!t || !CanvasPoint(t->position(), p)) return;
    p += position;
    transform().SetLocalPosition(engine::Vector3(p.x, p.y, 0.0f));
}

void UIItem_TutorialFinger::LateUpdate() {
    if (engine::Transform* t = target.Get())
        transform().SetPosition(t->position() + engine::Vector3(position.x, position.y, 0.0f));
}
