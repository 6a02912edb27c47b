/*
 * Supplies what concrete graphics share: hit testing, colour combination and quad output. Draw
 * checks the transform and hands over to the subclass's Populate, which can use the protected
 * helpers to turn local geometry into screen quads in the context's draw list.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

RectTransform& Graphic::rectTransform() const {
    return static_cast<RectTransform&>(transform());
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

void Graphic::Draw(const UIDrawContext& context) {
    // rectTransform() casts without checking, so an object with a plain Transform is skipped
    // before Populate can call it.
    if (!dynamic_cast<RectTransform*>(&transform())) return;
    Populate(context);
}

bool Graphic::Raycast(const Vector2& screenPoint) const {
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, nullptr,
                                                                  local))
        return false;
    // Testing in local space makes the hit area follow the rectangle's rotation and scale.
    return rectTransform().rect().Contains(local);
}

Color Graphic::DrawColor(const UIDrawContext& context, const Color& base) const {
    // Group alpha fades only the alpha channel: base 0.5, tint 1 and group 0.5 give 0.25.
    return Color(base.r * widgetTint.r, base.g * widgetTint.g, base.b * widgetTint.b,
                 base.a * widgetTint.a * context.alpha);
}

void Graphic::AddLocalQuad(const UIDrawContext& context, const std::shared_ptr<const Texture>& texture,
                           const Vector2 corners[4], const Vector2 uvs[4], const Color& color) {
    Vector2 screen[4];
    for (int i = 0; i < 4; ++i) {
        Vector4 p = context.toScreen * Vector4(corners[i].x, corners[i].y, 0.0f, 1.0f);
        screen[i] = Vector2(p.x, p.y);
    }
    context.drawList->AddQuad(texture, screen, uvs, color);
}

void Graphic::AddLocalRect(const UIDrawContext& context, const std::shared_ptr<const Texture>& texture,
                           const Vector2& min, const Vector2& max, const Vector2& uvMin, const Vector2& uvMax,
                           const Color& color) {
    // Empty or inverted rectangles add nothing.
    if (max.x <= min.x || max.y <= min.y) return;
    Vector2 corners[4] = {{min.x, min.y}, {min.x, max.y}, {max.x, max.y}, {max.x, min.y}};
    // Must list corners in the same order as above, or the texture would appear turned or
    // mirrored.
    Vector2 uvs[4] = {{uvMin.x, uvMin.y}, {uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}};
    AddLocalQuad(context, texture, corners, uvs, color);
}

}  // namespace engine
