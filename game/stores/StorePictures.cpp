// Sections: helpers - boats - rods - crew - registry.
#include "game/stores/StorePictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "game/sea/SeaModels.h"
#include "game/ui/IconPainter.h"

using engine::Color;
using engine::Vector2;

namespace StorePictures {
namespace {

constexpr float PictureSize = 180.0f;  // canvas units, square
// With PictureSize this gives 180 * 1.6 = 288 texture pixels a side. The painters below work in
// fractions of the picture, with y pointing up.
constexpr float Resolution = 1.6f;     // texture pixels per canvas unit
const Color Ink{0.05f, 0.10f, 0.22f, 1.0f};

// A k below 1 darkens and above 1 brightens; the clamp keeps each channel in range, and alpha is
// left alone.
Color Shade(const Color& c, float k) {
    return Color(std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f),
                 std::clamp(c.b * k, 0.0f, 1.0f), c.a);
}

// A polygon with a dark rim around it, so light colours read on the pale tile.
void Outlined(IconPainter& p, const std::vector<Vector2>& points, const Color& color, float rim = 0.012f) {
    // The shape function returns a signed distance, negative inside. The points are captured by
    // copy, so the function does not depend on the caller's vector.
    p.Shape(
        [points, rim](const Vector2& q) {
            float best = 1e9f;
            bool inside = false;
            // j trails i by one and starts at the last point, so the edge that closes the polygon
            // is measured as well.
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                Vector2 a = points[j], b = points[i], ab = b - a;
                // Projects q onto the edge and clamps to its ends, giving the nearest point of the
                // segment. The tiny floor avoids a division by zero when two neighbouring points
                // coincide.
                float t = std::clamp(glm::dot(q - a, ab) / std::max(1e-9f, glm::dot(ab, ab)), 0.0f, 1.0f);
                best = std::min(best, glm::length(q - (a + ab * t)));
                // Even-odd test: each edge crossed to the right of q flips the flag. Comparing
                // both ends with the same strict sign counts a shared corner once and skips level
                // edges, whose height difference would be a zero divisor.
                if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x)
                    inside = !inside;
            }
            // Subtracting rim moves the border outwards by that much, so ink shows around the
            // polygon painted over it next.
            return (inside ? -best : best) - rim;
        },
        Ink);
    p.Polygon(points, color);
}

// Boats: a side view, bow to the right, riding a strip of water.

void Hull(IconPainter& p, const SeaModels::BoatLook& look, float left, float right, float deckY, float depth,
          float lift) {
    const float bowX = right, sternX = left;
    const float bowTip = deckY + 0.06f + lift;
    const float keelY = deckY - depth;
    const float sharp = 0.16f * (1.0f - look.bow);  // a sharp bow reaches further forward at the deck
    // Runs along the deck from stern to bow tip, then back under the keel. With look.bow at 0,
    // sharp is 0.16: the tip lies 0.048 beyond right while the point below it falls back to right
    // - 0.24. With look.bow at 1 both shifts vanish.
    std::vector<Vector2> hull = {{sternX, deckY},
                                 {bowX - 0.04f, deckY + lift * 0.5f},
                                 {bowX + sharp * 0.3f, bowTip},
                                 {bowX - 0.08f - sharp, keelY + depth * 0.25f},
                                 {bowX - 0.2f, keelY},
                                 {sternX + 0.04f, keelY + 0.01f},
                                 {sternX - 0.01f, keelY + depth * 0.45f}};
    Outlined(p, hull, look.hull);
    // The trim band under the rail.
    p.Polygon({{sternX + 0.005f, deckY - 0.012f},
               {bowX - 0.04f, deckY + lift * 0.5f - 0.012f},
               {bowX + sharp * 0.3f - 0.012f, bowTip - 0.016f},
               {bowX + sharp * 0.3f - 0.03f, bowTip - 0.05f},
               {bowX - 0.05f, deckY + lift * 0.5f - 0.05f},
               {sternX + 0.003f, deckY - 0.05f}},
              look.trim);
    // The rail (the deck seen edge-on).
    p.Line(Vector2(sternX + 0.01f, deckY + 0.008f), Vector2(bowX - 0.02f, deckY + lift * 0.5f + 0.008f),
           0.018f, look.deck);
}

// Paints from back to front, since later shapes cover earlier ones: water, rods, far hull, cabin,
// then the near hull.
std::shared_ptr<engine::Sprite> BoatPicture(const SeaModels::BoatLook& look) {
    IconPainter p;
    // Water.
    p.Ellipse(Vector2(0.5f, 0.25f), Vector2(0.48f, 0.06f), Color(0.45f, 0.75f, 0.98f, 1.0f));
    p.Ellipse(Vector2(0.5f, 0.25f), Vector2(0.40f, 0.035f), Color(0.75f, 0.9f, 1.0f, 1.0f));
    // Longer models fill more of the picture; every boat keeps a margin.
    const float share = 0.62f + 0.3f * std::clamp((look.length - 5.0f) / 5.6f, 0.0f, 1.0f);
    // The share runs from 0.62 at length 5 or less to 0.92 at 10.6 or more. A length of 7.8 gives
    // 0.77, so the hull spans 0.115 to 0.885.
    const float left = 0.5f - share * 0.5f, right = 0.5f + share * 0.5f;
    // The drawn depth lies between 0.12 and 0.17, which puts the keel at 0.30 to 0.25, inside the
    // water strip for shallow and deep boats alike.
    const float deckY = 0.42f, depth = 0.08f + 0.05f * std::clamp(look.depth - 1.0f, 0.0f, 1.0f) + 0.04f;
    const float lift = 0.03f;

    // Rods stand on the rail along the boat, one per mount.
    const Color rodColor{0.55f, 0.42f, 0.28f, 1.0f};
    // Rounded up, so an odd count gives the extra mount to this side: 5 mounts draw 3 rods.
    const int nearSide = (look.rodPoints + 1) / 2;  // the mounts of the rail facing us
    for (int i = 0; i < nearSide; ++i) {
        // Spreads the rods evenly from left + 0.08 to left + share - 0.12. A single rod takes the
        // middle, which also avoids dividing by nearSide - 1 when that is 0.
        float x =
            left + 0.08f + (share - 0.2f) * (nearSide > 1 ? static_cast<float>(i) / (nearSide - 1) : 0.5f);
        p.Line(Vector2(x, deckY), Vector2(x - 0.07f, deckY + 0.3f), 0.012f, rodColor);
        p.Circle(Vector2(x - 0.07f, deckY + 0.3f), 0.01f, Color(0.95f, 0.2f, 0.2f, 1.0f));
    }
    // A twin hull shows its far hull behind, a shade darker.
    if (look.twinHull) {
        // Hull reads its colours from the look, so the far hull gets a darkened copy and the
        // caller's look stays as it is.
        SeaModels::BoatLook far = look;
        far.hull = Shade(look.hull, 0.75f);
        far.trim = Shade(look.trim, 0.75f);
        // Shifted right and up and made shallower, so that it shows past the near hull, which is
        // painted over it later.
        Hull(p, far, left + 0.05f, right + 0.03f, deckY + 0.05f, depth * 0.8f, lift);
        // The bridge deck between the hulls.
        p.Box(Vector2(0.5f + 0.02f, deckY + 0.035f), Vector2(share * 0.42f, 0.02f), 0.01f, look.deck);
    }
    // The cabin, towards the stern as on the model.
    if (look.cabinSize.x > 0.0f) {
        // The cabin's part of the boat length is held between 0.16 and 0.32 before scaling. A
        // cabin of 2 on a boat of 8 is 0.25 of the drawn hull.
        const float along = std::clamp(look.cabinSize.z / look.length, 0.16f, 0.32f) * share;
        const float tall = 0.08f + 0.06f * std::clamp(look.cabinSize.y / 2.6f, 0.0f, 1.0f);
        // cabinZ is measured from the middle of the boat; negative values move the cabin left,
        // towards the stern.
        const float cx = 0.5f + (look.cabinZ / look.length) * share;
        p.Box(Vector2(cx, deckY + tall * 0.5f + 0.01f), Vector2(along * 0.5f + 0.012f, tall * 0.5f + 0.012f),
              0.025f, Ink);
        p.Box(Vector2(cx, deckY + tall * 0.5f + 0.01f), Vector2(along * 0.5f, tall * 0.5f), 0.02f,
              look.cabin);
        p.Box(Vector2(cx, deckY + tall + 0.02f), Vector2(along * 0.5f + 0.02f, 0.012f), 0.008f, look.trim);
        // Short cabins get two windows: the smallest, 0.16 * 0.62, is about 0.1 long and falls
        // under the limit.
        const int windows = along > 0.12f ? 3 : 2;
        for (int w = 0; w < windows; ++w) {
            // Centres each window in its equal slice of the cabin; three windows sit at 1/6, 1/2
            // and 5/6.
            float wx = cx - along * 0.5f + along * (w + 0.5f) / windows;
            p.Box(Vector2(wx, deckY + tall * 0.62f), Vector2(along * 0.32f / windows, tall * 0.18f), 0.01f,
                  Color(0.55f, 0.85f, 1.0f, 1.0f));
        }
    }
    // Must stay last, so that the hull covers the feet of the rods.
    Hull(p, look, left, right, deckY, depth, lift);
    return p.Paint(PictureSize, "Boat " + look.prefabName, Resolution);
}

// Rods: lying across the picture, grip at the lower left, with line and bobber.

std::shared_ptr<engine::Sprite> RodPicture(const SeaModels::RodLook& look) {
    IconPainter p;
    // Grows from 0.55 at length 2.2 to 0.85 at 3.3. The tip then lies about 0.60 to 0.81 from the
    // butt along the rod.
    const float reach = 0.55f + 0.3f * std::clamp((look.length - 2.2f) / 1.1f, 0.0f, 1.0f);
    const Vector2 butt(0.12f, 0.16f);
    const Vector2 dir = glm::normalize(Vector2(1.0f, 0.95f));
    const Vector2 gripEnd = butt + dir * 0.2f;
    const Vector2 tip = butt + dir * (0.2f + reach * 0.72f);
    // Line down to a bobber.
    const Vector2 bobber(std::min(0.9f, tip.x + 0.04f), 0.3f);
    // Ends 0.04 above the bobber's centre, which is the top edge of its white disc.
    p.Line(tip, bobber + Vector2(0.0f, 0.04f), 0.008f, Color(0.35f, 0.4f, 0.5f, 1.0f));
    p.Circle(bobber, 0.05f, Ink);
    p.Circle(bobber, 0.04f, Color(1.0f, 1.0f, 1.0f, 1.0f));
    // The max of two distances keeps only their overlap, here the disc below its centre line, so
    // the lower half turns red and the upper stays white.
    p.Shape([bobber](const Vector2& q) { return std::max(glm::length(q - bobber) - 0.04f, q.y - bobber.y); },
            Color(0.95f, 0.2f, 0.2f, 1.0f));
    // Pole: dark rim, then the colour; it thins towards the tip.
    const Vector2 mid = gripEnd + (tip - gripEnd) * 0.5f;
    // Both ink halves go down before either coloured half; otherwise the second rim could cut
    // across the colour where they meet at mid.
    p.Line(gripEnd, mid, 0.05f, Ink);
    p.Line(mid, tip, 0.036f, Ink);
    p.Line(gripEnd, mid, 0.034f, look.pole);
    p.Line(mid, tip, 0.022f, look.pole);
    for (float t : {0.3f, 0.55f, 0.8f})
        p.Circle(gripEnd + (tip - gripEnd) * t, 0.018f, Shade(look.pole, 0.6f));
    p.Circle(tip, 0.022f, Color(0.95f, 0.2f, 0.2f, 1.0f));
    // Grip and reel.
    p.Line(butt, gripEnd, 0.075f, Ink);
    p.Line(butt, gripEnd, 0.058f, look.grip);
    // Set off to the lower right of the grip, so the reel hangs below the rod.
    const Vector2 reel = butt + dir * 0.15f + Vector2(0.06f, -0.06f);
    p.Circle(reel, 0.075f, Ink);
    p.Circle(reel, 0.062f, look.reel);
    p.Circle(reel, 0.025f, Shade(look.reel, 0.6f));
    p.Line(reel, reel + Vector2(0.07f, -0.02f), 0.02f, Ink);
    return p.Paint(PictureSize, "Rod " + look.prefabName, Resolution);
}

// Crew: head and shoulders, facing us.

void HalfDisc(IconPainter& p, Vector2 centre, Vector2 radii, const Color& color) {
    // Keeps the upper half of an ellipse. Dividing by the radii turns it into a unit circle, and
    // the smaller radius scales the result back to roughly picture units; the second term cuts
    // away everything under the centre.
    p.Shape(
        [centre, radii](const Vector2& q) {
            Vector2 d = (q - centre) / radii;
            return std::max((glm::length(d) - 1.0f) * std::min(radii.x, radii.y), centre.y - q.y);
        },
        color);
}

// Offsets and sizes are multiples of the head radius r, so the hat scales with the head. The main
// shapes are painted in ink first and then slightly smaller in colour, which leaves the rim.
void Hat(IconPainter& p, const SeaModels::CharacterLook& look, Vector2 head, float r) {
    using SeaModels::HatStyle;
    const Color band{0.12f, 0.12f, 0.16f, 1.0f};
    switch (look.hatStyle) {
        case HatStyle::Bucket:
            p.Ellipse(head + Vector2(0, r * 0.55f), Vector2(r * 1.35f, r * 0.22f), Ink);
            p.Ellipse(head + Vector2(0, r * 0.55f), Vector2(r * 1.28f, r * 0.16f), look.hat);
            p.Box(head + Vector2(0, r * 0.85f), Vector2(r * 0.8f, r * 0.34f), r * 0.2f, Ink);
            p.Box(head + Vector2(0, r * 0.85f), Vector2(r * 0.74f, r * 0.3f), r * 0.18f, look.hat);
            break;
        case HatStyle::Cap:
            // The ink dome tops out at 1.13r and the coloured one at 1.10r, and their flat bases
            // differ by 0.03r too, so the rim is even above and below.
            HalfDisc(p, head + Vector2(0, r * 0.35f), Vector2(r * 1.05f, r * 0.78f), Ink);
            HalfDisc(p, head + Vector2(0, r * 0.38f), Vector2(r * 0.99f, r * 0.72f), look.hat);
            // Reaches from -0.2r to 1.3r, so the peak points to the right.
            p.Ellipse(head + Vector2(r * 0.55f, r * 0.38f), Vector2(r * 0.75f, r * 0.13f),
                      Shade(look.hat, 0.75f));
            p.Circle(head + Vector2(0, r * 1.1f), r * 0.1f, Shade(look.hat, 0.7f));
            break;
        case HatStyle::Captain:
            p.Box(head + Vector2(0, r * 0.95f), Vector2(r * 1.08f, r * 0.38f), r * 0.15f, Ink);
            p.Box(head + Vector2(0, r * 0.95f), Vector2(r * 1.02f, r * 0.33f), r * 0.13f, look.hat);
            p.Box(head + Vector2(0, r * 0.62f), Vector2(r * 0.92f, r * 0.11f), r * 0.04f, band);
            p.Ellipse(head + Vector2(0, r * 0.5f), Vector2(r * 0.8f, r * 0.1f), band);
            p.Circle(head + Vector2(0, r * 0.9f), r * 0.15f, Color(1.0f, 0.8f, 0.2f, 1.0f));
            break;
        case HatStyle::Bandana:
            HalfDisc(p, head + Vector2(0, r * 0.2f), Vector2(r * 1.04f, r * 0.9f), Ink);
            HalfDisc(p, head + Vector2(0, r * 0.24f), Vector2(r * 0.98f, r * 0.84f), look.hat);
            for (float dx : {-0.45f, 0.0f, 0.45f})
                p.Circle(head + Vector2(dx * r, r * 0.6f), r * 0.09f, Color(1, 1, 1, 0.9f));
            // Two shrinking discs beyond the right side of the head make the knot and its tail.
            p.Circle(head + Vector2(r * 1.0f, r * 0.35f), r * 0.2f, look.hat);
            p.Circle(head + Vector2(r * 1.22f, r * 0.2f), r * 0.16f, look.hat);
            break;
        case HatStyle::Straw:
            // The widest hat: at r = 0.2 the brim reaches 0.35 to each side, from 0.15 to 0.85 of
            // the picture.
            p.Ellipse(head + Vector2(0, r * 0.55f), Vector2(r * 1.75f, r * 0.26f), Ink);
            p.Ellipse(head + Vector2(0, r * 0.55f), Vector2(r * 1.68f, r * 0.2f), look.hat);
            HalfDisc(p, head + Vector2(0, r * 0.6f), Vector2(r * 0.8f, r * 0.62f), Shade(look.hat, 0.92f));
            p.Box(head + Vector2(0, r * 0.72f), Vector2(r * 0.8f, r * 0.1f), r * 0.03f,
                  Color(0.85f, 0.2f, 0.25f, 1.0f));
            break;
        case HatStyle::Beanie:
            HalfDisc(p, head + Vector2(0, r * 0.3f), Vector2(r * 1.04f, r * 0.86f), Ink);
            HalfDisc(p, head + Vector2(0, r * 0.33f), Vector2(r * 0.98f, r * 0.8f), look.hat);
            // The fold spans 0.24r to 0.52r and so hides the flat base of the dome, which must be
            // painted before it.
            p.Box(head + Vector2(0, r * 0.38f), Vector2(r * 1.02f, r * 0.14f), r * 0.08f,
                  Shade(look.hat, 0.78f));
            p.Circle(head + Vector2(0, r * 1.18f), r * 0.22f, Ink);
            p.Circle(head + Vector2(0, r * 1.18f), r * 0.17f, Color(0.97f, 0.97f, 0.97f, 1.0f));
            break;
    }
}

// Paints from back to front: shirt, neck, hair, ears, head, face, beard, smile and hat. Moving a
// step changes what is hidden, as the head covers all but a thin edge of the hair.
std::shared_ptr<engine::Sprite> CrewPicture(const SeaModels::CharacterLook& look) {
    IconPainter p;
    const Vector2 head(0.5f, 0.56f);
    const float r = 0.2f;
    // Shoulders and shirt.
    p.Box(Vector2(0.5f, 0.12f), Vector2(0.36f, 0.2f), 0.14f, Ink);
    p.Box(Vector2(0.5f, 0.12f), Vector2(0.34f, 0.18f), 0.13f, look.shirt);
    p.Polygon({{0.42f, 0.3f}, {0.58f, 0.3f}, {0.5f, 0.2f}}, Shade(look.shirt, 0.7f));    // collar
    p.Box(Vector2(0.5f, 0.33f), Vector2(0.06f, 0.06f), 0.02f, Shade(look.skin, 0.85f));  // neck
    // Hair behind the head, the head, ears.
    p.Circle(head + Vector2(0.0f, 0.01f), r + 0.03f, Ink);
    p.Ellipse(head + Vector2(0.0f, -0.01f), Vector2(r + 0.02f, r + 0.02f), look.hair);
    // Painted before the head, which then covers their inner halves.
    for (float side : {-1.0f, 1.0f}) p.Circle(head + Vector2(side * r * 0.98f, -0.01f), r * 0.2f, look.skin);
    p.Circle(head, r, look.skin);
    // Face.
    for (float side : {-1.0f, 1.0f}) {
        p.Ellipse(head + Vector2(side * r * 0.38f, r * 0.05f), Vector2(r * 0.11f, r * 0.15f), Ink);
        p.Circle(head + Vector2(side * r * 0.34f, r * 0.1f), r * 0.04f, Color(1, 1, 1, 1));
        p.Circle(head + Vector2(side * r * 0.6f, -r * 0.25f), r * 0.13f,
                 Color(1.0f, 0.5f, 0.5f, 0.45f));  // cheeks
    }
    if (look.beard) {
        // An ellipse around the chin, cut off above head.y - 0.2r so that it stays clear of the
        // eyes and cheek tops.
        p.Shape(
            [head, r](const Vector2& q) {
                Vector2 d = (q - (head + Vector2(0, -r * 0.35f))) / Vector2(r * 0.95f, r * 0.75f);
                return std::max((glm::length(d) - 1.0f) * r * 0.75f, q.y - (head.y - r * 0.2f));
            },
            look.hair);
    }
    p.Shape(
        [head, r](const Vector2& q) {
            Vector2 c = head + Vector2(0.0f, -r * 0.22f);
            // Taking the absolute value turns a disc into a ring: at r = 0.2 its radius is 0.064
            // with 0.012 to either side. The next line keeps only the part below the centre, which
            // leaves an upturned arc.
            float ring = std::fabs(glm::length(q - c) - r * 0.32f) - r * 0.06f;
            return std::max(ring, q.y - (c.y - r * 0.05f));
        },
        look.beard ? Color(0.95f, 0.95f, 0.95f, 1.0f) : Ink);  // the smile
    Hat(p, look, head, r);
    return p.Paint(PictureSize, "Character " + look.prefabName, Resolution);
}

// Registry

std::string Register(const std::string& path, const std::function<std::shared_ptr<engine::Sprite>()>& paint) {
    // Paints only when nothing exists under the path, so a sprite already there wins and repeated
    // calls cost no painting. If the painter returns null nothing is registered, the path is still
    // returned, and the next call tries again.
    if (!engine::Sprites::Exists(path))
        if (std::shared_ptr<engine::Sprite> sprite = paint()) engine::Sprites::Register(path, sprite);
    return path;
}

}  // namespace

// The name must match a look exactly; an unknown one gives null, which Register tolerates.
std::shared_ptr<engine::Sprite> PaintBoat(const std::string& prefabName) {
    for (const SeaModels::BoatLook& look : SeaModels::BoatLooks())
        if (look.prefabName == prefabName) return BoatPicture(look);
    return nullptr;
}

std::shared_ptr<engine::Sprite> PaintRod(const std::string& prefabName) {
    for (const SeaModels::RodLook& look : SeaModels::RodLooks())
        if (look.prefabName == prefabName) return RodPicture(look);
    return nullptr;
}

std::shared_ptr<engine::Sprite> PaintCharacter(const std::string& prefabName) {
    for (const SeaModels::CharacterLook& look : SeaModels::CharacterLooks())
        if (look.prefabName == prefabName) return CrewPicture(look);
    return nullptr;
}

// Every type other than Ship is treated as a rod. The path comes from SpriteName but the look from
// PrefabName, so items sharing a sprite name share whichever picture was registered first.
// Capturing by reference works because Register runs the painter before it returns.
std::string ShopItemPicture(const ShopItemData& item) {
    const bool ship = item.ShopItemType == ShopItemType::Ship;
    return Register(std::string("Sprites/") + (ship ? "Boat/" : "Rod/") + item.SpriteName,
                    [&] { return ship ? PaintBoat(item.PrefabName) : PaintRod(item.PrefabName); });
}

std::string CharacterPicture(const CharacterData& character) {
    return Register("Sprites/Character/" + character.SpriteName,
                    [&] { return PaintCharacter(character.PrefabName); });
}

}  // namespace StorePictures
