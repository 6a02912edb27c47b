#pragma once
// A sprite (or a flat colour without one) over the rectangle: stretched (Simple), 9-sliced
// by the sprite's border so the corners keep their size (Sliced), or partly shown by a
// fill amount (Filled: horizontal, vertical or radial around the centre; a bordered
// sprite fills horizontally or vertically as its sliced shape).

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// fillOrigin values by method.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;  // null draws the colour
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;  // Simple and Filled: fit the sprite's shape inside the rectangle
    bool fillCenter = true;       // Sliced: draw the middle part
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;  // OriginHorizontal, OriginVertical or Origin360 by method
    bool fillClockwise = true;
    float pixelsPerUnitMultiplier = 1.0f;  // Sliced: larger values draw thinner borders

    float fillAmount() const { return fill; }
    void SetFillAmount(float amount);  // clamped to 0..1

    // Sizes the rectangle to the sprite's size in canvas units.
    void SetNativeSize();
    float preferredWidth() override;
    float preferredHeight() override;

    // The slice widths in canvas units (left, bottom, right, top) before fitting to the rectangle.
    Vector4 BorderInCanvasUnits() const;

protected:
    void Populate(const UIDrawContext& context) override;

private:
    Rect DrawRect() const;  // the rectangle, shrunk to the sprite's aspect when asked
    void PopulateSimple(const UIDrawContext& context, const Rect& r, const Color& c);
    void PopulateSliced(const UIDrawContext& context, const Rect& r, const Color& c);
    void PopulateSlicedPart(const UIDrawContext& context, const Rect& r, const Vector2& keepMin,
                            const Vector2& keepMax, const Color& c);
    void PopulateFilled(const UIDrawContext& context, const Rect& r, const Color& c);
    void PopulateRadial(const UIDrawContext& context, const Rect& r, const Color& c);
    Vector2 UVAt(const Rect& r, const Vector2& local) const;  // linear over the sprite

    float fill = 1.0f;
};

}  // namespace engine
