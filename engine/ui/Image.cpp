/*
 * Turns a sprite, or a flat colour when there is none, into quads in the rectangle's local space.
 * Populate settles the final colour and the aspect-fitted rectangle once, then hands both to one
 * routine per image type, and those routines pass their pieces to AddLocalRect or AddLocalQuad
 * with matching texture coordinates. UVAt ties a local point to the sprite for stretched pieces,
 * while the 9-slice path reads its coordinates from the sprite's own border. A partial fill of a
 * bordered sprite runs the 9-slice path into a scratch list first and then clips the result.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/Transform.h"

namespace engine {
namespace {
constexpr float ReferencePixelsPerUnit = 100.0f;  // one sprite pixel is one canvas unit at 100 ppu
}

void Image::SetFillAmount(float amount) {
    // PopulateFilled relies on this range: 0 draws nothing, and a radial sweep cannot pass one
    // full turn.
    fill = std::clamp(amount, 0.0f, 1.0f);
}

float Image::preferredWidth() {
    // A sprite 64 pixels wide at 200 pixels per unit gives 64 * 100 / 200 = 32 canvas units. The
    // border multiplier plays no part here.
    return sprite ? sprite->rect.width * ReferencePixelsPerUnit / sprite->pixelsPerUnit : 0.0f;
}
float Image::preferredHeight() {
    return sprite ? sprite->rect.height * ReferencePixelsPerUnit / sprite->pixelsPerUnit : 0.0f;
}

void Image::SetNativeSize() {
    // Without a sprite both preferred sizes are 0, and going on would collapse the rectangle.
    if (!sprite) return;
    rectTransform().SetSizeWithCurrentAnchors(preferredWidth(), preferredHeight());
}

Vector4 Image::BorderInCanvasUnits() const {
    if (!sprite) return Vector4(0.0f);
    // The floor keeps the division below finite for a zero or negative multiplier. A 20 pixel
    // border at 100 pixels per unit with multiplier 2 comes out as 10 canvas units.
    float multiplier = std::max(1e-4f, pixelsPerUnitMultiplier);
    return sprite->border * (ReferencePixelsPerUnit / (sprite->pixelsPerUnit * multiplier));
}

Rect Image::DrawRect() const {
    Rect r = rectTransform().rect();
    // Sliced images keep the whole rectangle because their middle parts absorb the stretch. The
    // height tests protect the two aspect divisions.
    if (!preserveAspect || !sprite || type == ImageType::Sliced || sprite->rect.height <= 0 || r.height <= 0)
        return r;
    float spriteAspect = sprite->rect.width / sprite->rect.height;
    float rectAspect = r.width / r.height;
    Vector2 pivot = rectTransform().pivot;
    // A sprite wider than the rectangle keeps the full width and loses height: a 2:1 sprite in a
    // 100 x 100 rectangle becomes 50 high. The pivot shares out the spare 50, so pivot.y 0 keeps
    // the bottom edge and 0.5 centres the picture.
    if (spriteAspect > rectAspect) {
        float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

// Turns the point into a fraction of r, then into sprite pixels for Sprite::UV. An r with no width
// or height yields 0 on that axis instead of dividing by zero.
Vector2 Image::UVAt(const Rect& r, const Vector2& local) const {
    float tx = r.width > 0 ? (local.x - r.x) / r.width : 0.0f;
    float ty = r.height > 0 ? (local.y - r.y) / r.height : 0.0f;
    if (!sprite) return Vector2(tx, ty);
    return sprite->UV(tx * sprite->rect.width, ty * sprite->rect.height);
}

void Image::Populate(const UIDrawContext& context) {
    Color c = DrawColor(context, color);
    if (c.a <= 0.0f) return;
    Rect r = DrawRect();
    switch (type) {
        case ImageType::Simple:
            PopulateSimple(context, r, c);
            break;
        case ImageType::Sliced:
            // With no border there is nothing to hold at a fixed size, so one stretched quad does
            // the job. The test also guarantees PopulateSliced a non-null sprite.
            if (sprite && sprite->HasBorder())
                PopulateSliced(context, r, c);
            else
                PopulateSimple(context, r, c);
            break;
        case ImageType::Filled:
            PopulateFilled(context, r, c);
            break;
    }
}

void Image::PopulateSimple(const UIDrawContext& context, const Rect& r, const Color& c) {
    AddLocalRect(context, sprite ? sprite->texture : nullptr, r.min(), r.max(), UVAt(r, r.min()),
                 UVAt(r, r.max()), c);
}

void Image::PopulateSliced(const UIDrawContext& context, const Rect& r, const Color& c) {
    Vector4 border = BorderInCanvasUnits();  // left, bottom, right, top
    // A rectangle smaller than its borders shrinks them evenly rather than overlapping them.
    float sx =
        border.x + border.z > r.width && border.x + border.z > 0 ? r.width / (border.x + border.z) : 1.0f;
    float sy =
        border.y + border.w > r.height && border.y + border.w > 0 ? r.height / (border.y + border.w) : 1.0f;
    // Grid lines of the 3 x 3 cells. Width 100 with side borders 20 and 30 gives 0, 20, 70, 100;
    // width 40 with borders 30 and 50 scales them by 0.5 and gives 0, 15, 15, 40.
    float xs[4] = {r.x, r.x + border.x * sx, r.x + r.width - border.z * sx, r.x + r.width};
    float ys[4] = {r.y, r.y + border.y * sy, r.y + r.height - border.w * sy, r.y + r.height};
    const Sprite& s = *sprite;
    // These stay in unscaled sprite pixels, so shrinking a border changes its drawn size but not
    // the part of the sprite it shows.
    float us[4] = {0, s.border.x, s.rect.width - s.border.z, s.rect.width};
    float vs[4] = {0, s.border.y, s.rect.height - s.border.w, s.rect.height};
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix) {
            if (ix == 1 && iy == 1 && !fillCenter) continue;
            AddLocalRect(context, s.texture, Vector2(xs[ix], ys[iy]), Vector2(xs[ix + 1], ys[iy + 1]),
                         s.UV(us[ix], vs[iy]), s.UV(us[ix + 1], vs[iy + 1]), c);
        }
}

void Image::PopulateFilled(const UIDrawContext& context, const Rect& r, const Color& c) {
    if (fill <= 0.0f) return;
    if (fillMethod == FillMethod::Radial360) {
        // A full turn needs no wedges, so it goes out as a single quad.
        if (fill >= 1.0f)
            PopulateSimple(context, r, c);
        else
            PopulateRadial(context, r, c);
        return;
    }
    Vector2 min = r.min(), max = r.max();
    if (fillMethod == FillMethod::Horizontal) {
        // Only the kept part of r is drawn, with texture coordinates still measured against the
        // whole of r, so a growing fill uncovers the sprite rather than stretching it.
        float w = r.width * fill;
        if (fillOrigin == static_cast<int>(OriginHorizontal::Right))
            min.x = max.x - w;
        else
            max.x = min.x + w;
    } else {
        float h = r.height * fill;
        if (fillOrigin == static_cast<int>(OriginVertical::Top))
            min.y = max.y - h;
        else
            max.y = min.y + h;
    }
    if (sprite && sprite->HasBorder())
        PopulateSlicedPart(context, r, min, max, c);
    else
        AddLocalRect(context, sprite ? sprite->texture : nullptr, min, max, UVAt(r, min), UVAt(r, max), c);
}

// A bordered sprite fills as its 9-slice shape cut at the fill edge, so a rounded gauge
// keeps its round start.
void Image::PopulateSlicedPart(const UIDrawContext& context, const Rect& r, const Vector2& keepMin,
                               const Vector2& keepMax, const Color& c) {
    DrawList2D pieces;
    UIDrawContext local = context;
    local.drawList = &pieces;
    // The identity matrix makes the scratch vertices come back in local coordinates, where they
    // can be compared with keepMin and keepMax. The real transform is applied once, by the final
    // AddLocalRect with the caller's context.
    local.toScreen = Matrix4(1.0f);
    PopulateSliced(local, r, c);
    const auto& v = pieces.Vertices();
    // Relies on four vertices per quad, with the minimum corner at index 0 and the maximum corner
    // at index 2.
    for (size_t i = 0; i + 3 < v.size(); i += 4) {
        Vector2 p0(v[i].x, v[i].y), p1(v[i + 2].x, v[i + 2].y);
        Vector2 t0(v[i].u, v[i].v), t1(v[i + 2].u, v[i + 2].v);
        Vector2 a = glm::max(p0, keepMin), b = glm::min(p1, keepMax);
        // Pieces wholly beyond the fill edge, or left with no area, are dropped.
        if (b.x <= a.x || b.y <= a.y) continue;
        auto uvAt = [&](const Vector2& p) {
            // A piece spanning 0 to 20 and cut at 15 takes its texture coordinate at 0.75 of the
            // way. The small floor avoids dividing by zero for a piece of no size.
            Vector2 f((p.x - p0.x) / std::max(1e-6f, p1.x - p0.x),
                      (p.y - p0.y) / std::max(1e-6f, p1.y - p0.y));
            return t0 + (t1 - t0) * f;
        };
        AddLocalRect(context, sprite->texture, a, b, uvAt(a), uvAt(b), c);
    }
}

// The visible wedge is cut at every rectangle corner it sweeps past, so each piece is a
// triangle from the centre to one edge; each triangle goes out as a quad with its last
// corner repeated.
void Image::PopulateRadial(const UIDrawContext& context, const Rect& r, const Color& c) {
    Vector2 center = r.center();
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    if (hw <= 0 || hh <= 0) return;
    static constexpr float OriginAngles[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    // fillOrigin is a plain public int, so it is clamped before it indexes the table.
    float start = OriginAngles[std::clamp(fillOrigin, 0, 3)] * Mathf::Deg2Rad;
    float direction = fillClockwise ? -1.0f : 1.0f;
    float sweep = fill * 2.0f * Mathf::PI;

    // Sweep offsets (0..sweep) at which the boundary ray passes a corner.
    std::vector<float> cuts = {0.0f};
    for (Vector2 corner : {Vector2(hw, hh), Vector2(-hw, hh), Vector2(-hw, -hh), Vector2(hw, -hh)}) {
        float angle = std::atan2(corner.y, corner.x);
        // Adding two full turns makes the value positive before fmod, which would otherwise keep a
        // negative sign. In a square filled clockwise from the bottom (-90 degrees), the lower
        // left corner at -135 degrees gets offset 45, so a quarter fill is cut there into two
        // triangles.
        float offset = std::fmod((angle - start) * direction + 4.0f * Mathf::PI, 2.0f * Mathf::PI);
        if (offset > 0.0f && offset < sweep) cuts.push_back(offset);
    }
    cuts.push_back(sweep);
    // The corners were visited in a fixed order, not in sweep order, and the loop below pairs
    // neighbouring cuts.
    std::sort(cuts.begin(), cuts.end());

    auto boundaryPoint = [&](float offset) {
        float angle = start + direction * offset;
        float cx = std::cos(angle), sy = std::sin(angle);
        // Stretches the unit ray until it meets the nearer pair of sides. A ray almost parallel to
        // a pair gets a huge distance for it, so the other pair decides.
        float t = std::min(std::abs(cx) > 1e-7f ? hw / std::abs(cx) : 1e30f,
                           std::abs(sy) > 1e-7f ? hh / std::abs(sy) : 1e30f);
        return center + Vector2(cx, sy) * t;
    };
    auto texture = sprite ? sprite->texture : nullptr;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        if (cuts[i + 1] - cuts[i] <= 0.0f) continue;
        Vector2 a = boundaryPoint(cuts[i]), b = boundaryPoint(cuts[i + 1]);
        if (!fillClockwise) std::swap(a, b);  // keep every triangle wound the same way
        Vector2 corners[4] = {center, a, b, b};
        Vector2 uvs[4] = {UVAt(r, center), UVAt(r, a), UVAt(r, b), UVAt(r, b)};
        AddLocalQuad(context, texture, corners, uvs, c);
    }
}

}  // namespace engine
