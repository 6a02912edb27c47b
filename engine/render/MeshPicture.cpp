// Sections: placing the parts; drawing the triangles into a supersampled buffer; the rim
// around the outline; averaging down to the picture.
#include "engine/render/MeshPicture.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Draws a list of mesh parts on the CPU into a square RGBA picture, seen without perspective. Add
// collects the parts and Paint does the rest, leaving the list unchanged. Paint measures the
// outline of the placed vertices, scales it to fit the square, and fills a buffer with
// kSupersample by kSupersample samples per pixel under a depth test. It then paints the rim into
// uncovered samples and averages each block down to one pixel. A sample's alpha doubles as its
// coverage mark, which the rim and the averaging both rely on.
constexpr int kSupersample = 3;

// The infinite depth lets the first triangle to reach a sample win; alpha stays 0 until something
// is painted there.
struct Sample {
    float depth = std::numeric_limits<float>::infinity();
    Color color{0, 0, 0, 0};
};

struct Placed {
    Vector2 at;  // supersampled pixels, y down
    float depth;
    Vector3 normal;
    Color color;
    Vector2 uv;
};

// Bilinear texel of `texture` at uv (v = 0 at the bottom row).
Color Texel(const Texture& texture, const std::vector<uint8_t>& pixels, Vector2 uv) {
    const int w = texture.width(), h = texture.height(), bytes = texture.bytesPerPixel();
    // Texel centres lie at half steps, hence the 0.5: with w = 4, uv.x = 0.5 gives fx = 1.5, an
    // even mix of texels 1 and 2.
    const float fx = std::clamp(uv.x, 0.0f, 1.0f) * static_cast<float>(w) - 0.5f;
    // Flipped because row 0 of the pixels is the top one, while v = 0 is the bottom.
    const float fy = (1.0f - std::clamp(uv.y, 0.0f, 1.0f)) * static_cast<float>(h) - 0.5f;
    const int x0 = std::clamp(static_cast<int>(std::floor(fx)), 0, w - 1);
    const int y0 = std::clamp(static_cast<int>(std::floor(fy)), 0, h - 1);
    const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    // At uv.x = 0, fx is -0.5 and x0 is clamped to 0; clamping the weight too yields the edge
    // texel alone.
    const float tx = std::clamp(fx - static_cast<float>(x0), 0.0f, 1.0f);
    const float ty = std::clamp(fy - static_cast<float>(y0), 0.0f, 1.0f);
    auto at = [&](int x, int y) {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) *
                         static_cast<size_t>(bytes);
        // A single byte is read as opacity over white; other formats are read as four bytes per
        // texel.
        if (bytes == 1) return Vector4(1.0f, 1.0f, 1.0f, pixels[i] / 255.0f);
        return Vector4(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]) / 255.0f;
    };
    const Vector4 c =
        glm::mix(glm::mix(at(x0, y0), at(x1, y0), tx), glm::mix(at(x0, y1), at(x1, y1), tx), ty);
    return Color(c.r, c.g, c.b, c.a);
}

Color Times(const Color& a, const Color& b) {
    return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

// Chamfer distance (in samples) from every sample to the nearest covered one.
std::vector<float> DistanceToCovered(const std::vector<Sample>& samples, int n) {
    // Larger than a path across the n by n grid can cost, so it stands for "nothing found yet".
    const float far = static_cast<float>(n) * 4.0f;
    std::vector<float> d(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) d[i] = samples[i].color.a > 0.0f ? 0.0f : far;
    constexpr float straight = 1.0f, diagonal = 1.4142f;
    auto relax = [&](int x, int y, int dx, int dy, float cost) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= n || ny >= n) return;
        float& here = d[static_cast<size_t>(y) * n + x];
        here = std::min(here, d[static_cast<size_t>(ny) * n + nx] + cost);
    };
    // Two sweeps are enough: this one carries distances from the left and above, the next from the
    // right and below. A sample 2 across and 1 down from a covered one gets 1 + 1.4142 = 2.4142.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            relax(x, y, -1, 0, straight), relax(x, y, 0, -1, straight);
            relax(x, y, -1, -1, diagonal), relax(x, y, 1, -1, diagonal);
        }
    for (int y = n - 1; y >= 0; --y)
        for (int x = n - 1; x >= 0; --x) {
            relax(x, y, 1, 0, straight), relax(x, y, 0, 1, straight);
            relax(x, y, 1, 1, diagonal), relax(x, y, -1, 1, diagonal);
        }
    return d;
}

}  // namespace

MeshPicture& MeshPicture::Add(std::shared_ptr<const Mesh> mesh, std::shared_ptr<const Texture> texture,
                              const Vector3& offset, const Quaternion& rotation, const Vector3& scale,
                              bool doubleSided) {
    // A null mesh is skipped, so Paint can dereference each part's mesh unchecked. The values
    // follow the order of the part's fields, with scale before rotation, unlike the parameters.
    if (mesh) parts.push_back({std::move(mesh), std::move(texture), offset, scale, rotation, doubleSided});
    return *this;
}

// Returns rows from the top, four bytes per pixel, colour not multiplied by alpha. `right` and
// `up` must be non-zero and perpendicular for the projection to keep its shape.
std::vector<uint8_t> MeshPicture::Paint(int pixels, const View& view) const {
    pixels = std::max(1, pixels);
    std::vector<uint8_t> rgba(static_cast<size_t>(pixels) * static_cast<size_t>(pixels) * 4, 0);
    const Vector3 right = glm::normalize(view.right), up = glm::normalize(view.up);
    const Vector3 into = glm::cross(right, up);  // from the viewer into the picture
    const Vector3 light = glm::normalize(view.towardsLight);

    // Placing the parts: the model's outline in picture coordinates, fitted to the square.
    float minU = std::numeric_limits<float>::max(), maxU = -minU, minV = minU, maxV = -minU;
    auto place = [](const Part& part, const Vector3& v) {
        // Scale first, then rotation, then offset, so the scale acts along the mesh's own axes.
        return part.offset + part.rotation * (part.scale * v);
    };
    for (const Part& part : parts)
        for (const Vector3& v : part.mesh->vertices) {
            const Vector3 p = place(part, v);
            minU = std::min(minU, glm::dot(p, right)), maxU = std::max(maxU, glm::dot(p, right));
            minV = std::min(minV, glm::dot(p, up)), maxV = std::max(maxV, glm::dot(p, up));
        }
    // The limits start out inverted and stay so when there are no vertices; the picture is then
    // fully transparent.
    if (minU > maxU) return rgba;
    const int n = pixels * kSupersample;
    // The longer side sets the scale for both axes, which keeps proportions; the small floor
    // avoids dividing by zero for a single point.
    const float extent = std::max({maxU - minU, maxV - minV, 1e-6f});
    // For 64 pixels n is 192; a margin of 0.1 and an extent of 2 give 0.8 * 192 / 2 = 76.8 samples
    // per unit, leaving 19.2 free at each end.
    const float scale = (1.0f - 2.0f * std::clamp(view.margin, 0.0f, 0.45f)) * static_cast<float>(n) / extent;
    const float centreU = (minU + maxU) * 0.5f, centreV = (minV + maxV) * 0.5f;

    // Drawing the triangles, nearest first wins.
    std::vector<Sample> samples(static_cast<size_t>(n) * static_cast<size_t>(n));
    for (const Part& part : parts) {
        const Mesh& mesh = *part.mesh;
        // Optional lists count only with one entry per vertex; otherwise white, a normal facing
        // the viewer, or no texture stands in.
        const bool hasColors = mesh.colors.size() == mesh.vertices.size();
        const bool hasNormals = mesh.normals.size() == mesh.vertices.size();
        const bool textured = part.texture && mesh.uv.size() == mesh.vertices.size();
        const std::vector<uint8_t>* texels = textured ? &part.texture->pixels() : nullptr;
        std::vector<Placed> placed(mesh.vertices.size());
        std::vector<Vector3> world(mesh.vertices.size());
        for (size_t i = 0; i < mesh.vertices.size(); ++i) {
            const Vector3 p = place(part, mesh.vertices[i]);
            world[i] = p;
            // Dividing by the scale keeps normals perpendicular to unevenly stretched surfaces.
            Vector3 normal = hasNormals ? part.rotation * (mesh.normals[i] / part.scale) : -into;
            if (glm::dot(normal, normal) > 0.0f) normal = glm::normalize(normal);
            placed[i] = {Vector2((glm::dot(p, right) - centreU) * scale + n * 0.5f,
                                 n * 0.5f - (glm::dot(p, up) - centreV) * scale),
                         glm::dot(p, into), normal, hasColors ? mesh.colors[i] : Color(1, 1, 1, 1),
                         textured ? mesh.uv[i] : Vector2(0.0f)};
        }
        // An incomplete last triple is ignored, but indices must be below the vertex count.
        for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            const Placed& a = placed[mesh.indices[t]];
            const Placed& b = placed[mesh.indices[t + 1]];
            const Placed& c = placed[mesh.indices[t + 2]];
            if (!part.doubleSided) {
                // Front faces wind clockwise: their cross product points out of them.
                const Vector3& wa = world[mesh.indices[t]];
                const Vector3 face =
                    glm::cross(world[mesh.indices[t + 1]] - wa, world[mesh.indices[t + 2]] - wa);
                if (glm::dot(face, into) >= 0.0f) continue;
            }
            // Twice the signed area. Dividing by it below makes inside weights positive for either
            // winding, as double-sided parts need.
            const float area = (b.at.x - a.at.x) * (c.at.y - a.at.y) - (b.at.y - a.at.y) * (c.at.x - a.at.x);
            if (std::fabs(area) < 1e-8f) continue;
            const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.at.x, b.at.x, c.at.x}))));
            const int x1 = std::min(n - 1, static_cast<int>(std::ceil(std::max({a.at.x, b.at.x, c.at.x}))));
            const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.at.y, b.at.y, c.at.y}))));
            const int y1 = std::min(n - 1, static_cast<int>(std::ceil(std::max({a.at.y, b.at.y, c.at.y}))));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const Vector2 q(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                    // Each weight is the area opposite its corner over the whole: for a (0,0), b
                    // (4,0), c (0,4) and q (0.5,0.5), wa = 12 / 16 = 0.75 and wb = wc = 0.125.
                    const float wa =
                        ((b.at.x - q.x) * (c.at.y - q.y) - (b.at.y - q.y) * (c.at.x - q.x)) / area;
                    const float wb =
                        ((c.at.x - q.x) * (a.at.y - q.y) - (c.at.y - q.y) * (a.at.x - q.x)) / area;
                    const float wc = 1.0f - wa - wb;
                    // Zero weights pass, so samples on a shared edge are not left as gaps.
                    if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
                    Sample& sample = samples[static_cast<size_t>(y) * n + x];
                    // Plain linear blending is exact here because the projection has no
                    // perspective.
                    const float depth = wa * a.depth + wb * b.depth + wc * c.depth;
                    // On equal depth the earlier triangle stays, so the order of Add decides
                    // between coinciding surfaces.
                    if (depth >= sample.depth) continue;
                    Vector3 normal = wa * a.normal + wb * b.normal + wc * c.normal;
                    if (glm::dot(normal, normal) > 0.0f) normal = glm::normalize(normal);
                    if (glm::dot(normal, into) > 0.0f) normal = -normal;  // both faces lit alike
                    // Ambient is the floor: with 0.3 and a dot product of 0.5, lit is 0.3 + 0.7 *
                    // 0.5 = 0.65.
                    const float lit =
                        view.ambient + (1.0f - view.ambient) * std::max(0.0f, glm::dot(normal, light));
                    Color color(wa * a.color.r + wb * b.color.r + wc * c.color.r,
                                wa * a.color.g + wb * b.color.g + wc * c.color.g,
                                wa * a.color.b + wb * b.color.b + wc * c.color.b, 1.0f);
                    if (texels) {
                        Color texel = Texel(*part.texture, *texels, wa * a.uv + wb * b.uv + wc * c.uv);
                        // Covered samples must stay opaque, so texture alpha is dropped, as vertex
                        // alpha is above.
                        texel.a = 1.0f;
                        color = Times(color, texel);
                    }
                    sample.depth = depth;
                    sample.color = Color(std::min(1.0f, color.r * lit), std::min(1.0f, color.g * lit),
                                         std::min(1.0f, color.b * lit), 1.0f);
                }
        }
    }

    // The rim: a band of `rimColor` around the outline, so a pale model reads on a pale card.
    const float rim = view.rim * static_cast<float>(n);
    if (rim > 0.0f) {
        // Measured before painting, so rim samples don't widen the band themselves.
        const std::vector<float> distance = DistanceToCovered(samples, n);
        for (size_t i = 0; i < samples.size(); ++i)
            if (samples[i].color.a == 0.0f && distance[i] <= rim) samples[i].color = view.rimColor;
    }

    // Averaging down, weighted by coverage.
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSupersample; ++sy)
                for (int sx = 0; sx < kSupersample; ++sx) {
                    const Color& c =
                        samples[static_cast<size_t>(y * kSupersample + sy) * n + (x * kSupersample + sx)]
                            .color;
                    // Colours are weighted by alpha so that empty samples don't darken the edges:
                    // 3 opaque red samples of 9 give r / a = 1 and an alpha of 85.
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            uint8_t* out = &rgba[(static_cast<size_t>(y) * pixels + x) * 4];
            if (a > 0.0f) {
                out[0] = static_cast<uint8_t>(std::lround(std::clamp(r / a, 0.0f, 1.0f) * 255.0f));
                out[1] = static_cast<uint8_t>(std::lround(std::clamp(g / a, 0.0f, 1.0f) * 255.0f));
                out[2] = static_cast<uint8_t>(std::lround(std::clamp(b / a, 0.0f, 1.0f) * 255.0f));
            }
            out[3] = static_cast<uint8_t>(std::lround(a / (kSupersample * kSupersample) * 255.0f));
        }
    return rgba;
}

}  // namespace engine
