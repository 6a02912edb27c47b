/*
 * Appends the parts of a fish to a mesh the caller owns and works out the colour of its skin. Body
 * lofts elliptical rings into a closed hull; Fin and Eyes add pieces, with indices offset by the
 * vertices already there. SkinAt decides the skin colour: Body bakes it into the vertices for
 * SkinPaint::Vertices, and otherwise writes white vertices whose uv points into a skin texture.
 * Vertices, normals and colours have to be equally long on entry.
 */
#include "game/sea/FishLoft.h"

#include "game/core/MeshKit.h"

namespace SeaModels::FishLoft {

using engine::Color;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;
using MeshKit::Add;
using MeshKit::Mix;

// Needs at least two points, and a first triangle with some area, because the normal comes from
// that triangle alone. Four points give five corners and three triangles per face.
void Fin(Mesh& mesh, const Vector3& root, const std::vector<Vector3>& points, const Color& color) {
    const Vector3 normal = engine::Vec::Normalized(glm::cross(points[0] - root, points[1] - root));
    for (const float facing : {1.0f, -1.0f}) {
        const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back(root);
        mesh.vertices.insert(mesh.vertices.end(), points.begin(), points.end());
        mesh.normals.resize(mesh.vertices.size(), normal * facing);
        mesh.colors.resize(mesh.vertices.size(), color);
        for (uint32_t i = 1; i < points.size(); ++i) {
            const uint32_t a = first + i, b = a + 1;
            // Swapping a and b reverses the winding for the second face.
            mesh.indices.insert(mesh.indices.end(), {first, facing > 0.0f ? a : b, facing > 0.0f ? b : a});
        }
    }
}

Color SkinAt(const FishLook& look, float s, float v, float side) {
    const float up = engine::Mathf::Clamp01(v * 0.5f + 0.5f);
    // Pure belly colour up to v = -0.4, pure back colour from about v = 0.51, blended between
    // them.
    Color c = Mix(look.belly, look.back, engine::Mathf::Clamp01((up - 0.3f) * 2.2f));
    const bool body = s > 0.12f && s < 0.86f;
    switch (look.marking) {
        case FishMarking::None:
            break;
        case FishMarking::Bands: {
            // Three marks cut the 0.74 of marked length into periods of about 0.247, and the first
            // 38 percent of a period is painted.
            float u = (s - 0.12f) / 0.74f * static_cast<float>(look.marks);
            if (body && u - std::floor(u) < 0.38f && v > -0.75f) c = look.mark;
            break;
        }
        case FishMarking::Stripe:
            if (body && std::fabs(v - 0.05f) < 0.2f) c = look.mark;
            break;
        case FishMarking::Spots:
            for (int i = 0; i < look.marks; ++i) {
                // Spot centres run from s = 0.2 to 0.82; a lone spot sits midway, which also
                // avoids a division by zero.
                float ss = 0.2f + 0.62f * (look.marks > 1 ? static_cast<float>(i) / (look.marks - 1) : 0.5f);
                float vv = (i % 2 == 0 ? 0.45f : 0.0f) + 0.05f * static_cast<float>(i % 3);
                float ds = (s - ss) * 5.5f, dv = (v - vv) * 1.4f;
                if (ds * ds + dv * dv < 0.16f && side != 0.0f) c = look.mark;
            }
            break;
    }
    return c;
}

void Body(Mesh& mesh, const FishLook& look, const Cut& cut, Vector3 center, float length, float width,
          float height, float fullAt, float tail, SkinPaint paint) {
    const int sections = cut.sections, around = cut.around;
    const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    // Fin adds no uv, so the array may lag behind; padding it to base keeps the new entries
    // matched to their vertices.
    if (paint == SkinPaint::Texture) mesh.uv.resize(base, Vector2(0.0f));
    // A quarter sine rises from the tail share to 1 at fullAt, then a quarter ellipse falls to 0
    // at the nose.
    auto profile = [&](float s) {
        if (s < fullAt) {
            float u = s / fullAt;
            return tail + (1.0f - tail) * std::sin(u * 1.5708f);
        }
        float u = (s - fullAt) / (1.0f - fullAt);
        return std::sqrt(std::max(0.0f, 1.0f - u * u));
    };
    auto point = [&](const Vector3& at, const Vector3& normal, float s, float y, float x) {
        mesh.vertices.push_back(at);
        mesh.normals.push_back(normal);
        if (paint == SkinPaint::Texture) {
            mesh.colors.push_back(Color(1, 1, 1, 1));
            mesh.uv.push_back(FishSkinUv(s, y));
        } else {
            mesh.colors.push_back(SkinAt(look, s, y, x));
        }
    };
    for (int i = 0; i < sections; ++i) {
        const float s = static_cast<float>(i) / sections;
        const float p = profile(s);
        const float z = -length * 0.5f + s * length;
        for (int k = 0; k < around; ++k) {
            const float a = static_cast<float>(k) / around * 6.28318f;
            const float x = std::cos(a), y = std::sin(a);
            point(center + Vector3(x * width * 0.5f * p, y * height * 0.5f * p, z),
                  engine::Vec::Normalized(Vector3(x / width, y / height, 0.0f)), s, y, x);
        }
    }
    const uint32_t nose = static_cast<uint32_t>(mesh.vertices.size());
    point(center + Vector3(0.0f, 0.0f, length * 0.5f), engine::Vec::Forward, 1.0f, 0.0f, 1.0f);
    const uint32_t ring = static_cast<uint32_t>(around);
    for (uint32_t i = 0; i < static_cast<uint32_t>(sections); ++i)
        for (uint32_t k = 0; k < ring; ++k) {
            const uint32_t a = base + i * ring + k, b = base + i * ring + (k + 1) % ring;
            if (i + 1 == static_cast<uint32_t>(sections)) {
                mesh.indices.insert(mesh.indices.end(), {a, b, nose});
            } else {
                const uint32_t c = a + ring, d = b + ring;
                mesh.indices.insert(mesh.indices.end(), {a, b, c, b, d, c});
            }
        }
    // Wound opposite to the flanks, since this cap faces backwards.
    for (uint32_t k = 1; k + 1 < ring; ++k)  // close the tail end
        mesh.indices.insert(mesh.indices.end(), {base, base + k + 1, base + k});
}

void Eyes(Mesh& mesh, const Cut& cut, const Vector3& left, const Vector3& right, float size) {
    for (const Vector3& at : {left, right}) {
        const float side = at.x < 0.0f ? -1.0f : 1.0f;
        Add(mesh, cut.eye(), Color(1, 1, 1), at, Vector3(size));
        // The pupil reaches about 0.6 of size from the eye's centre, past the ball's 0.5, so it
        // stays visible.
        Add(mesh, cut.pupil(), Color(0.04f, 0.04f, 0.07f),
            at + Vector3(side * size * 0.28f, 0.0f, size * 0.12f), Vector3(size * 0.6f));
    }
}

}  // namespace SeaModels::FishLoft
