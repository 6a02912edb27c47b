#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"

namespace engine {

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

float Canvas::scaleFactor() const {
    const Canvas* canvas = this;
    while (const Canvas* parent = canvas->ParentCanvas()) canvas = parent;
    return canvas->fittedScale;
}

int Canvas::renderOrder() const {
    const Canvas* canvas = this;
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
    return std::min(static_cast<float>(screenWidth) / reference.x,
                    static_cast<float>(screenHeight) / reference.y);
}

void Canvas::FitToScreen(int screenWidth, int screenHeight) {
    if (!isRootCanvas()) return;
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    if (!rect) return;
    fittedScale = ScaleFor(referenceResolution, screenWidth, screenHeight);
    float w = static_cast<float>(std::max(1, screenWidth));
    float h = static_cast<float>(std::max(1, screenHeight));
    rect->pivot = Vector2(0.5f);
    rect->anchorMin = rect->anchorMax = Vector2(0.5f);
    rect->sizeDelta = Vector2(w, h) / fittedScale;
    rect->SetLocalRotation(Quat::Identity);
    rect->SetLocalScale(Vector3(fittedScale, fittedScale, fittedScale));
    rect->SetLocalPosition(Vector3(w * 0.5f, h * 0.5f, 0.0f));
}

// Fitting at once lets code that runs before the first frame (loading, layout helpers) read
// the canvas size.
void Canvas::Awake() {
    FitToScreen(Screen::width(), Screen::height());
}

}  // namespace engine
