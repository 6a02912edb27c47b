/*
 * Keeps a sorted registry of woken canvases and fits root canvases to the screen. Awake registers
 * a canvas and fits it at once; OnDestroy removes it, and ActiveCanvases filters the registry for
 * callers. Scale and draw order are found by climbing parent canvases at each call, so reparenting
 * needs no update here.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Woken canvases, sorted by (object id, canvas id): ids grow with creation, so this is the
// order a walk over the scene's objects and their components meets them.
std::vector<Handle<Canvas>>& Registry() {
    static std::vector<Handle<Canvas>> canvases;
    return canvases;
}

// Reads both canvases' objects, so neither pointer may be null; callers drop empty handles first.
bool SceneOrder(const Canvas* a, const Canvas* b) {
    int objectA = a->gameObject().GetInstanceID(), objectB = b->gameObject().GetInstanceID();
    return objectA != objectB ? objectA < objectB : a->GetInstanceID() < b->GetInstanceID();
}

}  // namespace

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> found;
    auto& registry = Registry();
    // Entries of canvases freed without their destroy hook read empty; drop them here.
    std::erase_if(registry, [](const Handle<Canvas>& h) { return !h.Get(); });
    for (const Handle<Canvas>& handle : registry) {
        Canvas* canvas = handle.Get();
        GameObject& object = canvas->gameObject();
        if (!canvas->IsDestroying() && !object.IsDestroying() && object.activeInHierarchy())
            found.push_back(canvas);
    }
    return found;
}

// The search starts at the parent transform, not at this object. Otherwise a canvas could find
// itself, and the loops that climb to the root would never end.
Canvas* Canvas::ParentCanvas() const {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponentInParent<Canvas>() : nullptr;
}

bool Canvas::isRootCanvas() const {
    return ParentCanvas() == nullptr;
}

Canvas* Canvas::rootCanvas() {
    Canvas* canvas = this;
    while (Canvas* parent = canvas->ParentCanvas()) canvas = parent;
    return canvas;
}

// Only the root's fittedScale counts, because FitToScreen returns early for a nested canvas and
// leaves its own value untouched.
float Canvas::scaleFactor() const {
    const Canvas* canvas = this;
    while (const Canvas* parent = canvas->ParentCanvas()) canvas = parent;
    return canvas->fittedScale;
}

int Canvas::renderOrder() const {
    const Canvas* canvas = this;
    // Climbs until a canvas overrides sorting or has no parent. A plain canvas inside an override
    // canvas of order 5 under a root of order 0 yields 5.
    while (!canvas->overrideSorting)
        if (const Canvas* parent = canvas->ParentCanvas())
            canvas = parent;
        else
            break;
    return canvas->sortingOrder;
}

RectTransform& Canvas::rectTransform() const {
    return static_cast<RectTransform&>(transform());
}

float Canvas::ScaleFor(const Vector2& reference, int screenWidth, int screenHeight) {
    if (reference.x <= 0.0f || reference.y <= 0.0f || screenWidth <= 0 || screenHeight <= 0) return 1.0f;
    // The smaller ratio makes the whole reference area fit. For 720 x 1280 on a 1920 x 1080 screen
    // the ratios are 2.67 and 0.84, so 0.84375 is used and the canvas becomes about 2276 x 1280
    // units.
    return std::min(static_cast<float>(screenWidth) / reference.x,
                    static_cast<float>(screenHeight) / reference.y);
}

void Canvas::FitToScreen(int screenWidth, int screenHeight) {
    if (!isRootCanvas()) return;
    if (!transform().IsRect()) return;
    auto* rect = static_cast<RectTransform*>(&transform());
    fittedScale = ScaleFor(referenceResolution, screenWidth, screenHeight);
    float w = static_cast<float>(std::max(1, screenWidth));
    float h = static_cast<float>(std::max(1, screenHeight));
    rect->pivot = Vector2(0.5f);
    rect->anchorMin = rect->anchorMax = Vector2(0.5f);
    // Both anchors coincide, so sizeDelta is the full size. Dividing by the scale that is applied
    // again below makes the rectangle cover exactly w x h pixels, and ScaleFor never returns zero.
    rect->sizeDelta = Vector2(w, h) / fittedScale;
    rect->SetLocalRotation(Quat::Identity);
    rect->SetLocalScale(Vector3(fittedScale, fittedScale, fittedScale));
    rect->SetLocalPosition(Vector3(w * 0.5f, h * 0.5f, 0.0f));
}

// Fitting at once lets code that runs before the first frame (loading, layout helpers) read
// the canvas size.
void Canvas::Awake() {
    auto& registry = Registry();
    // Must come before the binary search, whose comparison dereferences every handle it visits.
    std::erase_if(registry, [](const Handle<Canvas>& h) { return !h.Get(); });
    auto at = std::lower_bound(registry.begin(), registry.end(), this,
                               [](const Handle<Canvas>& h, Canvas* c) { return SceneOrder(h.Get(), c); });
    registry.insert(at, Handle<Canvas>(this));
    FitToScreen(Screen::width(), Screen::height());
}

void Canvas::OnDestroy() {
    std::erase_if(Registry(), [this](const Handle<Canvas>& h) { return h.Get() == this || !h.Get(); });
}

}  // namespace engine
