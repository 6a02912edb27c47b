#pragma once
// The lofting the fish and the creatures share: the lofted body with its skin colours, the
// two-faced fin, the eyes, and how finely each of them is cut.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "game/sea/SeaModels.h"

namespace SeaModels::FishLoft {

// Segment counts of a fish's round parts: the lofted body (sections along it, points around
// each section), the balls its eyes and pupils are made of, and the share of the close-up's
// segments that its small cones and balls keep.
struct Cut {
    int sections, around;
    std::shared_ptr<engine::Mesh> (*eye)();
    std::shared_ptr<engine::Mesh> (*pupil)();
    float roundness;
    int Segments(int full) const {
        return std::max(3, static_cast<int>(std::lround(static_cast<float>(full) * roundness)));
    }
    int Rings(int full) const {
        return std::max(2, static_cast<int>(std::lround(static_cast<float>(full) * roundness)));
    }
    // A close-up cone is round; a distant one a spike of a few sides sharing its corners.
    std::shared_ptr<engine::Mesh> Cone(float radius, float height, int fullSegments) const {
        return roundness >= 1.0f ? engine::MeshBuilder::Cone(radius, height, fullSegments)
                                 : engine::MeshBuilder::Spike(radius, height, Segments(fullSegments));
    }
    // A thin rod along y centred on the origin: a cylinder close up, a spike from afar.
    std::shared_ptr<engine::Mesh> Rod(float radius, float length, int fullSegments) const {
        if (roundness >= 1.0f) return engine::MeshBuilder::Cylinder(radius, length, fullSegments);
        auto spike = engine::MeshBuilder::Spike(radius, length, Segments(fullSegments));
        for (engine::Vector3& v : spike->vertices) v.y -= length * 0.5f;
        return spike;
    }
};
// The distant cuts draw the body at a few dozen vertices: its markings are in the skin
// texture, not on the vertices, so they show on any cut. Around counts that are multiples of
// four keep a point at the top, the bottom and each side, so the outline keeps its height.
inline constexpr Cut kFullCut{28, 20, [] { return engine::MeshBuilder::Sphere(0.5f, 10, 8); },
                              [] { return engine::MeshBuilder::Sphere(0.5f, 8, 6); }, 1.0f};
inline constexpr Cut kDistantCut{8, 8, [] { return engine::MeshBuilder::Icosahedron(0.5f); },
                                 [] { return engine::MeshBuilder::Octahedron(0.5f); }, 0.5f};
inline constexpr Cut kFarCut{5, 8, [] { return engine::MeshBuilder::Octahedron(0.5f); },
                             [] { return engine::MeshBuilder::Octahedron(0.5f); }, 0.35f};

// Colour of the body surface at length position s (0 tail .. 1 nose) and height v (-1 belly .. 1 back).
engine::Color SkinAt(const FishLook& look, float s, float v, float side);

// Where a body's colours come from: the look's skin texture (white vertices with uv into it),
// or its vertices (the creatures' lofted parts, whose material has no texture).
enum class SkinPaint { Texture, Vertices };

// A lofted body along z with elliptical sections: `fullAt` is where it is widest (0 tail .. 1
// nose), `tail` the share of the width left at the tail. Centred on `center`. The rings run
// from the tail to the last section before the nose, which is one point.
void Body(engine::Mesh& mesh, const FishLook& look, const Cut& cut, engine::Vector3 center, float length,
          float width, float height, float fullAt, float tail, SkinPaint paint = SkinPaint::Texture);

// A fin: a fan from `root` through `points` (a flat outline), with a face to either side, so
// the fish is drawn with its back faces dropped. Each face shares its corners.
void Fin(engine::Mesh& mesh, const engine::Vector3& root, const std::vector<engine::Vector3>& points,
         const engine::Color& color);

// A pair of eyes, each a ball with its pupil turned to its own side.
void Eyes(engine::Mesh& mesh, const Cut& cut, const engine::Vector3& left, const engine::Vector3& right,
          float size);

}  // namespace SeaModels::FishLoft
