// Sections: sampling helpers, sliceable panels, plain shapes, icons.
#include "engine/ui/ProceduralSprites.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// A premultiplied colour sample.
struct Sample {
    // The zero defaults mean fully transparent, which is what shaders return as Sample{} outside
    // their shape.
    float r = 0, g = 0, b = 0, a = 0;
};

// Coverage scales alpha before the colour is multiplied by it, so all four channels fade together.
Sample Paint(const Color& c, float coverage = 1.0f) {
    float a = c.a * coverage;
    return Sample{c.r * a, c.g * a, c.b * a, a};
}

// `over` drawn on top of `under`.
Sample Over(const Sample& under, const Sample& over) {
    // With premultiplied colours one factor serves all channels: what `over` leaves uncovered lets
    // that share of `under` through.
    float k = 1.0f - over.a;
    return Sample{over.r + under.r * k, over.g + under.g * k, over.b + under.b * k, over.a + under.a * k};
}

// Averages 4 x 4 samples of `shader` (p in texture pixels, origin bottom left) per pixel, so
// hard-edged shapes come out anti-aliased. The shader is a plain function object, called in
// a plain loop, and only once the texture's pixels are first read.
template <class Shader>
std::shared_ptr<Texture> Rasterize(int width, int height, Shader shader) {
    width = std::max(1, width), height = std::max(1, height);
    // Captures by value because the painter outlives this call. Shaders passed in must do the
    // same, since a reference to a caller's local would dangle by the time the pixels are read.
    auto paint = [width, height, shader]() {
        std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        constexpr int N = 4;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                Sample sum;
                for (int sy = 0; sy < N; ++sy)
                    for (int sx = 0; sx < N; ++sx) {
                        // The samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel on each
                        // axis, evenly spread about its centre.
                        Sample s = shader(Vector2(x + (sx + 0.5f) / N, y + (sy + 0.5f) / N));
                        sum.r += s.r, sum.g += s.g, sum.b += s.b, sum.a += s.a;
                    }
                float a = sum.a / (N * N);
                // Dividing by the alpha sum rather than by 16 keeps edge colours pure: 8 opaque
                // red samples out of 16 give red 8 / 8 = 1 with alpha 8 / 16 = 0.5, not a darkened
                // red. An empty pixel takes 0 to avoid dividing by zero.
                float inv = a > 0.0f ? 1.0f / sum.a : 0.0f;        // back to straight alpha
                size_t row = static_cast<size_t>(height - 1 - y);  // textures store the top row first
                uint8_t* px = &rgba[(row * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
                auto byte = [](float v) {
                    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
                };
                px[0] = byte(sum.r * inv), px[1] = byte(sum.g * inv), px[2] = byte(sum.b * inv),
                px[3] = byte(a);
            }
        return rgba;
    };
    return std::make_shared<Texture>(width, height, Texture::Painter(std::move(paint)));
}

// Signed distance to the outline: negative inside, 0 on the edge, positive outside. The first term
// handles points past the inner box, the second those within it. At the centre of a box with half
// size 10 and radius 2, q is -8 on both axes and the result is -8 - 2 = -10.
float RoundedBoxDistance(const Vector2& p, const Vector2& center, const Vector2& half, float radius) {
    Vector2 q = glm::abs(p - center) - (half - Vector2(radius));
    return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Counts the edges crossed by a ray going right from p; an odd count means inside, which also
// works for concave outlines such as the star and the arrow.
bool InsidePolygon(const Vector2& p, const std::vector<Vector2>& polygon) {
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vector2& a = polygon[i];
        const Vector2& b = polygon[j];
        // The first test passes only for edges whose ends lie on different sides of p.y. That
        // leaves out horizontal edges, so the division is never by zero, and counts a vertex
        // shared by two edges consistently.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// The points arrive by value, so the scaling works on a private copy that is then returned.
std::vector<Vector2> Scaled(std::vector<Vector2> unitPoints, float size) {
    for (Vector2& p : unitPoints) p *= size;
    return unitPoints;
}

// Rounds up, so 10.2 units at resolution 2 take 21 pixels, and a tiny or zero size still gets one.
int PixelsFor(float units, float resolution) {
    return std::max(1, static_cast<int>(std::ceil(units * resolution)));
}

const Color White{1, 1, 1, 1};

}  // namespace

// Sliceable panels

std::shared_ptr<Sprite> ProceduralSprites::RoundedRect(const RoundedRectStyle& style) {
    float res = std::max(0.25f, style.resolution);
    float radius = std::max(0.0f, style.radius) * res;
    float borderWidth = std::max(0.0f, style.borderWidth) * res;
    // The fixed corner has to hold the whole curve and the whole border, plus one spare pixel.
    // Radius 8 and border 2 at resolution 2 become 16 and 4, so slice is 17 and size 36, leaving 2
    // plain pixels in the middle to stretch.
    int slice = static_cast<int>(std::ceil(std::max(radius, borderWidth))) + 1;
    int size = slice * 2 + 2;
    Vector2 center(size * 0.5f), half(size * 0.5f);
    auto texture = Rasterize(size, size, [=](const Vector2& p) {
        float d = RoundedBoxDistance(p, center, half, radius);
        if (d > 0.0f) return Sample{};
        // The border is the band just inside the outline, from distance -borderWidth up to 0.
        // Testing it before the fill keeps the fill from covering it.
        if (borderWidth > 0.0f && d > -borderWidth) return Paint(style.border);
        return Paint(style.fill);
    });
    float s = static_cast<float>(slice);
    // Pixels per unit grow with the resolution, so a finer texture looks sharper without drawing
    // larger: 16 pixels of radius at 200 per unit are again 8 canvas units.
    return Sprite::Create(texture, Vector4(s, s, s, s), 100.0f * res, "RoundedRect");
}

std::shared_ptr<Sprite> ProceduralSprites::SoftShadow(float radius, float blur, float opacity,
                                                      float resolution) {
    float res = std::max(0.25f, resolution);
    // The blur is at least half a pixel because the fade below divides by it.
    float r = std::max(0.0f, radius) * res, b = std::max(0.5f, blur * res);
    // The fade reaches b outside the shadow's edge and b inside it, so the corner needs 2b beyond
    // the radius before the shade is even enough to stretch.
    int slice = static_cast<int>(std::ceil(r + b * 2.0f)) + 1;
    int size = slice * 2 + 2;
    // The box is inset by b to leave room for the outer half of the fade, which therefore reaches
    // zero at the texture's edge instead of being cut off.
    Vector2 center(size * 0.5f), half(size * 0.5f - b);
    auto texture = Rasterize(size, size, [=](const Vector2& p) {
        float d = RoundedBoxDistance(p, center, half, std::min(r, half.x));
        // t runs from 1 at b inside the edge to 0 at b outside, with 0.5 on the edge itself. The
        // smoothstep curve in the next line flattens both ends, so no visible line marks where the
        // blur starts or stops.
        float t = std::clamp(0.5f - d / (2.0f * b), 0.0f, 1.0f);
        return Paint(Color(0, 0, 0, opacity), t * t * (3.0f - 2.0f * t));
    });
    float s = static_cast<float>(slice);
    return Sprite::Create(texture, Vector4(s, s, s, s), 100.0f * res, "SoftShadow");
}

// Plain shapes

std::shared_ptr<Sprite> ProceduralSprites::Circle(float diameter, float resolution) {
    int n = PixelsFor(diameter, resolution);
    float radius = n * 0.5f;
    auto texture = Rasterize(n, n, [=](const Vector2& p) {
        // Plain shapes are white, so a tint that multiplies the texture comes out as its own
        // colour.
        return glm::length(p - Vector2(radius)) <= radius ? Paint(White) : Sample{};
    });
    return Sprite::Create(texture, Vector4(0.0f), 100.0f * resolution, "Circle");
}

std::shared_ptr<Sprite> ProceduralSprites::Ring(float diameter, float thickness, float resolution) {
    int n = PixelsFor(diameter, resolution);
    // A thickness of at least the radius gives inner 0 and so a solid disc. Diameter 20, thickness
    // 3 and resolution 2 give outer 20 and inner 14 pixels.
    float outer = n * 0.5f, inner = std::max(0.0f, outer - thickness * resolution);
    auto texture = Rasterize(n, n, [=](const Vector2& p) {
        float d = glm::length(p - Vector2(outer));
        return d <= outer && d >= inner ? Paint(White) : Sample{};
    });
    return Sprite::Create(texture, Vector4(0.0f), 100.0f * resolution, "Ring");
}

std::shared_ptr<Sprite> ProceduralSprites::Gradient(const Color& bottom, const Color& top, int steps) {
    // At least two rows are needed for both end colours, and this keeps steps - 1 from being zero
    // below.
    steps = std::max(2, steps);
    // The pixels are built at once rather than by a painter: one row per step, four identical
    // texels across.
    std::vector<uint8_t> rgba(static_cast<size_t>(steps) * 4 * 4);
    for (int row = 0; row < steps; ++row) {
        Color c = LerpColor(top, bottom,
                            static_cast<float>(row) / static_cast<float>(steps - 1));  // row 0 is the top
        for (int x = 0; x < 4; ++x) {
            uint8_t* px = &rgba[(static_cast<size_t>(row) * 4 + static_cast<size_t>(x)) * 4];
            // The cast has no clamp, so the channels of both colours must lie in 0..1.
            px[0] = static_cast<uint8_t>(c.r * 255.0f + 0.5f),
            px[1] = static_cast<uint8_t>(c.g * 255.0f + 0.5f);
            px[2] = static_cast<uint8_t>(c.b * 255.0f + 0.5f),
            px[3] = static_cast<uint8_t>(c.a * 255.0f + 0.5f);
        }
    }
    auto texture = std::make_shared<Texture>(4, steps, std::move(rgba));
    auto sprite = Sprite::Create(texture, Vector4(0.0f), 100.0f, "Gradient");
    // Sample texel centres only, so the ends are the exact colours and nothing bleeds sideways.
    sprite->rect = Rect{1.5f, 0.5f, 1.0f, static_cast<float>(steps) - 1.0f};
    return sprite;
}

// Icons

std::shared_ptr<Sprite> ProceduralSprites::Coin(float size, float resolution) {
    int n = PixelsFor(size, resolution);
    float r = n * 0.5f;
    const Color rim = Color::FromRgba8(0xD9, 0x8A, 0x12), face = Color::FromRgba8(0xFF, 0xC9, 0x3C);
    const Color inner = Color::FromRgba8(0xF4, 0xA8, 0x1F), shine = Color(1.0f, 0.97f, 0.8f, 0.85f);
    auto texture = Rasterize(n, n, [=](const Vector2& p) {
        Vector2 q = p - Vector2(r);
        float d = glm::length(q);
        if (d > r) return Sample{};
        // Layers go from the outside in, each replacing the one before, so the order of these
        // tests decides what shows. All sizes are fractions of the radius.
        Sample s = Paint(rim);
        if (d <= r * 0.86f) s = Paint(face);
        if (d <= r * 0.62f && d >= r * 0.52f) s = Paint(inner);
        // A short highlight arc towards the upper left.
        Vector2 e = (q - Vector2(-0.3f, 0.32f) * r) / (r * Vector2(0.28f, 0.12f));
        if (glm::dot(e, e) <= 1.0f) s = Over(s, Paint(shine));
        return s;
    });
    return Sprite::Create(texture, Vector4(0.0f), 100.0f * resolution, "Coin");
}

std::shared_ptr<Sprite> ProceduralSprites::Gem(float size, float resolution) {
    int n = PixelsFor(size, resolution);
    float s = static_cast<float>(n);
    // Corners are fractions of the size with y pointing up, so the gem's point is at 0.04 and its
    // flat top at 0.9.
    auto outline = Scaled({{0.5f, 0.04f}, {0.02f, 0.62f}, {0.24f, 0.9f}, {0.76f, 0.9f}, {0.98f, 0.62f}}, s);
    auto crown = Scaled({{0.02f, 0.62f}, {0.24f, 0.9f}, {0.76f, 0.9f}, {0.98f, 0.62f}}, s);
    auto leftFacet = Scaled({{0.5f, 0.04f}, {0.02f, 0.62f}, {0.34f, 0.62f}}, s);
    auto table = Scaled({{0.34f, 0.62f}, {0.4f, 0.88f}, {0.6f, 0.88f}, {0.66f, 0.62f}}, s);
    const Color body = Color::FromRgba8(0x2B, 0xB8, 0xF0), light = Color::FromRgba8(0x8E, 0xE6, 0xFF);
    const Color dark = Color::FromRgba8(0x17, 0x86, 0xD0), top = Color::FromRgba8(0xC8, 0xF4, 0xFF);
    auto texture = Rasterize(n, n, [=](const Vector2& p) {
        if (!InsidePolygon(p, outline)) return Sample{};
        Sample c = Paint(body);
        // Later facets replace earlier ones. The table lies within the crown, so it has to be
        // tested after it or it would not show.
        if (InsidePolygon(p, crown)) c = Paint(light);
        if (InsidePolygon(p, leftFacet)) c = Paint(dark);
        if (InsidePolygon(p, table)) c = Paint(top);
        return c;
    });
    return Sprite::Create(texture, Vector4(0.0f), 100.0f * resolution, "Gem");
}

std::shared_ptr<Sprite> ProceduralSprites::Star(float size, float resolution) {
    int n = PixelsFor(size, resolution);
    float r = n * 0.5f;
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, starting straight up. Even ones are the tips at 0.98 of
        // the radius and odd ones the notches at 0.45.
        float angle = Mathf::PI * 0.5f + static_cast<float>(i) * Mathf::PI / 5.0f;
        float radius = (i % 2 == 0 ? 0.98f : 0.45f) * r;
        // The centre is lowered to 0.94 r because a star reaches further up than down: the top tip
        // ends at 1.92 r and the lower tips at about 0.15 r, which evens out the margins.
        points.push_back(Vector2(r, r * 0.94f) + Vector2(std::cos(angle), std::sin(angle)) * radius);
    }
    const Color gold = Color::FromRgba8(0xFF, 0xD2, 0x3F), edge = Color::FromRgba8(0xF2, 0x9E, 0x1A);
    auto texture = Rasterize(n, n, [=](const Vector2& p) {
        if (!InsidePolygon(p, points)) return Sample{};
        // Darker on the lower right half gives the star a folded look.
        return Paint(p.x - r > (p.y - r) * 0.6f ? edge : gold);
    });
    return Sprite::Create(texture, Vector4(0.0f), 100.0f * resolution, "Star");
}

std::shared_ptr<Sprite> ProceduralSprites::Arrow(float size, float resolution) {
    int n = PixelsFor(size, resolution);
    // A shaft from the left edge joined to a triangular head, with the tip at the right, halfway
    // up.
    auto shape = Scaled({{0.08f, 0.38f},
                         {0.08f, 0.62f},
                         {0.52f, 0.62f},
                         {0.52f, 0.86f},
                         {0.94f, 0.5f},
                         {0.52f, 0.14f},
                         {0.52f, 0.38f}},
                        static_cast<float>(n));
    auto texture =
        Rasterize(n, n, [=](const Vector2& p) { return InsidePolygon(p, shape) ? Paint(White) : Sample{}; });
    return Sprite::Create(texture, Vector4(0.0f), 100.0f * resolution, "Arrow");
}

std::shared_ptr<Sprite> ProceduralSprites::Cross(float size, float resolution) {
    int n = PixelsFor(size, resolution);
    float s = static_cast<float>(n);
    // dir must have length 1. Projecting onto dir and its perpendicular turns the point into the
    // bar's own axes, where the bar is an upright box and RoundedBoxDistance applies. A corner
    // radius equal to the half thickness makes the ends round.
    auto bar = [s](const Vector2& p, const Vector2& dir) {
        Vector2 c(s * 0.5f);
        Vector2 q = p - c;
        Vector2 local(glm::dot(q, dir), glm::dot(q, Vector2(-dir.y, dir.x)));
        return RoundedBoxDistance(local, Vector2(0.0f), Vector2(s * 0.42f, s * 0.09f), s * 0.09f) <= 0.0f;
    };
    const float k = 0.70710678f;
    auto texture = Rasterize(n, n, [=](const Vector2& p) {
        // The two diagonals are joined with a plain "or", so where they meet is painted once.
        return bar(p, Vector2(k, k)) || bar(p, Vector2(k, -k)) ? Paint(White) : Sample{};
    });
    return Sprite::Create(texture, Vector4(0.0f), 100.0f * resolution, "Cross");
}

std::shared_ptr<Sprite> ProceduralSprites::FishSilhouette(float size, float resolution) {
    // The picture is 0.6 as high as it is wide, and the parts below scale x by sw and y by sh to
    // follow that shape.
    int w = PixelsFor(size, resolution), h = PixelsFor(size * 0.6f, resolution);
    float sw = static_cast<float>(w), sh = static_cast<float>(h);
    // The tail's tip at 0.3 and the fin's base at 0.8 lie inside the body ellipse, which starts at
    // 0.18 across and peaks at 0.86 up, so no gap opens between the parts.
    auto tail =
        std::vector<Vector2>{{0.02f * sw, 0.1f * sh}, {0.3f * sw, 0.5f * sh}, {0.02f * sw, 0.9f * sh}};
    auto fin =
        std::vector<Vector2>{{0.42f * sw, 0.8f * sh}, {0.52f * sw, 0.99f * sh}, {0.66f * sw, 0.8f * sh}};
    auto texture = Rasterize(w, h, [=](const Vector2& p) {
        Vector2 e = (p - Vector2(0.58f * sw, 0.5f * sh)) / Vector2(0.4f * sw, 0.36f * sh);
        // Both axes are divided by the same length, so the eye stays round although the body is
        // stretched. It is tested first because it is a hole, which the body would otherwise fill.
        Vector2 eye = (p - Vector2(0.8f * sw, 0.56f * sh)) / (0.06f * sh);
        if (glm::dot(eye, eye) <= 1.0f) return Sample{};
        bool inside = glm::dot(e, e) <= 1.0f || InsidePolygon(p, tail) || InsidePolygon(p, fin);
        return inside ? Paint(White) : Sample{};
    });
    return Sprite::Create(texture, Vector4(0.0f), 100.0f * resolution, "FishSilhouette");
}

}  // namespace engine
