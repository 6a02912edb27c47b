/*
 * Collects shapes as distance functions with a colour and turns the list into RGBA8 pixels. The
 * shape methods wrap their geometry in a lambda and append it through Shape, so call order is
 * stacking order, with the latest on top. Paint hands a copy of the list to a texture, and
 * Rasterize later walks it: one sample per pixel away from outlines, sixteen near them.
 */
#include "game/ui/IconPainter.h"

#include <algorithm>
#include <cmath>

using engine::Color;
using engine::Vector2;

IconPainter& IconPainter::Shape(Distance distance, const Color& color) {
    layers.push_back(Layer{std::move(distance), color});
    return *this;
}

IconPainter& IconPainter::Circle(Vector2 center, float radius, const Color& color) {
    return Shape([=](const Vector2& p) { return glm::length(p - center) - radius; }, color);
}

IconPainter& IconPainter::Ellipse(Vector2 center, Vector2 radii, const Color& color) {
    // Distance of the stretched circle, scaled back by the smaller radius: close enough
    // for the edge band the supersampling needs.
    return Shape(
        [=](const Vector2& p) {
            // The sign is exact but the size falls short along the longer axis: with radii (0.36,
            // 0.1), a point 0.1 past the right end gives (0.46 / 0.36 - 1) * 0.1, about 0.028.
            // Neither radius may be zero.
            Vector2 q = (p - center) / radii;
            return (glm::length(q) - 1.0f) * std::min(radii.x, radii.y);
        },
        color);
}

IconPainter& IconPainter::Ring(Vector2 center, float radius, float thickness, const Color& color) {
    return Shape(
        [=](const Vector2& p) { return std::fabs(glm::length(p - center) - radius) - thickness * 0.5f; },
        color);
}

IconPainter& IconPainter::Box(Vector2 center, Vector2 half, float cornerRadius, const Color& color,
                              float angleDegrees) {
    // The sample point is turned back by the angle instead of turning the box, hence the minus; a
    // positive angle turns the box counter-clockwise.
    float c = std::cos(glm::radians(-angleDegrees)), s = std::sin(glm::radians(-angleDegrees));
    return Shape(
        [=](const Vector2& p) {
            Vector2 d = p - center;
            Vector2 local(d.x * c - d.y * s, d.x * s + d.y * c);
            // The half size includes the rounding: the box shrinks by the corner radius here and
            // grows back by it in the result. Half (0.36, 0.06) with radius 0.05 leaves a core of
            // (0.31, 0.01).
            Vector2 q = glm::abs(local) - (half - Vector2(cornerRadius));
            return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) -
                   cornerRadius;
        },
        color);
}

IconPainter& IconPainter::Line(Vector2 a, Vector2 b, float width, const Color& color) {
    return Shape(
        [=](const Vector2& p) {
            Vector2 ab = b - a;
            // Clamping t to the segment gives the line round ends. The lower bound on the divisor
            // covers a equal to b, which then draws a dot of diameter width.
            float t = std::clamp(glm::dot(p - a, ab) / std::max(1e-6f, glm::dot(ab, ab)), 0.0f, 1.0f);
            return glm::length(p - (a + ab * t)) - width * 0.5f;
        },
        color);
}

IconPainter& IconPainter::Polygon(std::vector<Vector2> points, const Color& color) {
    return Shape(
        [points = std::move(points)](const Vector2& p) {
            // Distance to the nearest edge, negative inside (even-odd rule).
            float best = 1e9f;
            bool inside = false;
            // j trails i by one and starts at the last point, which closes the outline. An empty
            // list skips the loop and returns 1e9, so it covers nothing.
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                Vector2 a = points[j], b = points[i];
                Vector2 ab = b - a;
                float t = std::clamp(glm::dot(p - a, ab) / std::max(1e-9f, glm::dot(ab, ab)), 0.0f, 1.0f);
                best = std::min(best, glm::length(p - (a + ab * t)));
                // One end must be strictly above p and the other not, so a corner shared by two
                // edges counts once and a level edge is skipped before its zero height could
                // divide.
                if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                    inside = !inside;
            }
            return inside ? -best : best;
        },
        color);
}

// Call this before the glyph, since it would cover earlier layers. Rim and gloss are opaque
// whatever the alpha of the given colour.
IconPainter& IconPainter::Badge(const Color& color) {
    Color rim(color.r * 0.62f, color.g * 0.62f, color.b * 0.62f, 1.0f);
    Color gloss(std::min(1.0f, color.r + 0.18f), std::min(1.0f, color.g + 0.18f),
                std::min(1.0f, color.b + 0.18f), 1.0f);
    Circle(Vector2(0.5f), 0.48f, rim);
    Circle(Vector2(0.5f), 0.43f, color);
    Shape(
        [](const Vector2& p) {
            // The larger of two distances is the overlap of two shapes: here the inner disc and
            // the half plane above y 0.52.
            float disc = glm::length(p - Vector2(0.5f)) - 0.43f;
            float upper = 0.52f - p.y;
            return std::max(disc, upper);
        },
        gloss);
    return *this;
}

// The texture's painter keeps its own copy of the layers, so this object may be changed or
// destroyed before the pixels are read. A size of 64 at resolution 2 gives 128 pixels a side.
std::shared_ptr<engine::Sprite> IconPainter::Paint(float size, const std::string& name,
                                                   float resolution) const {
    int pixels = std::max(4, static_cast<int>(std::ceil(size * resolution)));
    // Painted when the pixels are first read (the renderer's upload): a run that draws
    // nothing never pays for its icons.
    auto paint = [pixels, layers = layers]() { return Rasterize(layers, pixels); };
    auto texture =
        std::make_shared<engine::Texture>(pixels, pixels, engine::Texture::Painter(std::move(paint)));
    return engine::Sprite::Create(texture, engine::Vector4(0.0f), 100.0f * resolution, name);
}

std::vector<uint8_t> IconPainter::Rasterize(const std::vector<Layer>& layers, int pixels) {
    std::vector<uint8_t> rgba(static_cast<size_t>(pixels) * static_cast<size_t>(pixels) * 4);
    constexpr int N = 4;
    float inv = 1.0f / static_cast<float>(pixels);
    // The true half diagonal is about 0.707 of a pixel; 0.75 leaves a little slack.
    float halfDiagonal =
        0.75f * inv;  // a layer farther than this from the pixel centre covers it fully or not at all
    std::vector<float> centreDistance(layers.size());
    // Blends bottom to top in premultiplied colour. Known carries the distances already measured
    // at the pixel centre; null measures them again at p.
    auto composite = [&](const Vector2& p, const float* known, float out[4]) {
        float pr = 0, pg = 0, pb = 0, pa = 0;
        for (size_t i = 0; i < layers.size(); ++i) {
            float d = known ? known[i] : layers[i].distance(p);
            if (d > 0.0f) continue;
            const Color& c = layers[i].color;
            float k = 1.0f - c.a;
            pr = c.r * c.a + pr * k, pg = c.g * c.a + pg * k, pb = c.b * c.a + pb * k, pa = c.a + pa * k;
        }
        out[0] = pr, out[1] = pg, out[2] = pb, out[3] = pa;
    };
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x) {
            Vector2 centre((x + 0.5f) * inv, (y + 0.5f) * inv);
            bool edge = false;
            for (size_t i = 0; i < layers.size(); ++i) {
                centreDistance[i] = layers[i].distance(centre);
                edge = edge || std::fabs(centreDistance[i]) < halfDiagonal;
            }
            float sum[4] = {0, 0, 0, 0};  // premultiplied
            if (!edge) {
                composite(centre, centreDistance.data(), sum);
            } else {
                for (int sy = 0; sy < N; ++sy)
                    for (int sx = 0; sx < N; ++sx) {
                        float s[4];
                        composite(Vector2((x + (sx + 0.5f) / N) * inv, (y + (sy + 0.5f) / N) * inv), nullptr,
                                  s);
                        // Averaging premultiplied values keeps empty samples from darkening the
                        // edge colour.
                        for (int k = 0; k < 4; ++k) sum[k] += s[k] / (N * N);
                    }
            }
            size_t row = static_cast<size_t>(pixels - 1 - y);  // textures store the top row first
            uint8_t* px = &rgba[(row * static_cast<size_t>(pixels) + static_cast<size_t>(x)) * 4];
            // Undoes the premultiplication. If 8 of 16 samples hit opaque white, the sums are 0.5,
            // so colour returns to 255 while alpha becomes 128. A fully empty pixel stays zero
            // without dividing.
            float straight = sum[3] > 0.0f ? 1.0f / sum[3] : 0.0f;
            auto byte = [](float v) {
                return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
            };
            px[0] = byte(sum[0] * straight), px[1] = byte(sum[1] * straight), px[2] = byte(sum[2] * straight);
            px[3] = byte(sum[3]);
        }
    return rgba;
}
