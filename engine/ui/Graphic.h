#pragma once
// Base of everything the UI draws. Graphics draw in hierarchy order (a later sibling on
// top of an earlier one, children on top of their parent) inside their canvas; the
// colour is multiplied by the tint a widget sets (a pressed button) and by the alpha of
// the canvas groups above.

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas;
class RectTransform;

// What a graphic needs to append its geometry; built by UISystem for one call.
struct UIDrawContext {
    DrawList2D* drawList = nullptr;
    Matrix4 toScreen{1.0f};    // the graphic's local space to screen pixels, press scales included
    float alpha = 1.0f;        // combined canvas-group alpha
    float canvasScale = 1.0f;  // screen pixels per canvas unit
};

class Graphic : public UIBehaviour {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;  // false lets touches pass through this graphic

    RectTransform& rectTransform() const;
    Canvas* canvas() const;  // the nearest canvas above (or on) this object

    // Written by widgets; multiplies the colour when drawn.
    void SetTint(const Color& tint) { widgetTint = tint; }
    const Color& tint() const { return widgetTint; }

    // Appends this graphic's geometry.
    void Draw(const UIDrawContext& context);
    // Whether a screen point falls on this graphic (its rectangle by default).
    virtual bool Raycast(const Vector2& screenPoint) const;

    // Natural size of the content in canvas units (sprite size, text extent); -1 when none.
    virtual float preferredWidth() { return -1.0f; }
    virtual float preferredHeight() { return -1.0f; }

protected:
    virtual void Populate(const UIDrawContext& context) = 0;

    // The colour to draw with: colour x tint x group alpha.
    Color DrawColor(const UIDrawContext& context, const Color& base) const;
    // A quad given in local coordinates (any four corners: bottom-left, top-left, top-right, bottom-right).
    static void AddLocalQuad(const UIDrawContext& context, const std::shared_ptr<const Texture>& texture,
                             const Vector2 corners[4], const Vector2 uvs[4], const Color& color);
    static void AddLocalRect(const UIDrawContext& context, const std::shared_ptr<const Texture>& texture,
                             const Vector2& min, const Vector2& max, const Vector2& uvMin,
                             const Vector2& uvMax, const Color& color);

private:
    Color widgetTint{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine
