#pragma once
// Triangle meshes in memory and the procedural builders the game's models are made of.
// The renderer uploads a mesh on first use and again whenever its version changes.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};  // half the size
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
};

class Mesh {
public:
    Mesh();

    // One entry per vertex in each filled list; `colors` and `uv` may be empty.
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Color> colors;
    std::vector<Vector2> uv;        // v = 0 at the bottom row of the texture
    std::vector<uint32_t> indices;  // triangles, clockwise seen from the front (left-handed)

    // Call after changing the lists so the renderer uploads them again.
    void MarkChanged() { ++meshVersion; }
    void RecalculateNormals();
    void SetColor(const Color& color);  // every vertex
    Bounds bounds() const;
    // Appends `other` moved by `offset` and rotated by `rotation` (for composite models).
    void Append(const Mesh& other, const Vector3& offset = Vector3(0.0f),
                const Quaternion& rotation = Quat::Identity);

    uint64_t id() const { return meshId; }
    uint64_t version() const { return meshVersion; }

private:
    uint64_t meshId;
    uint64_t meshVersion = 1;
};

// Builders. Every shape is centred on the origin unless said otherwise, with outward
// normals, white vertex colours and uv in 0..1.
namespace MeshBuilder {
std::shared_ptr<Mesh> Box(const Vector3& size = Vec::One);
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Along Y, from -height/2 to height/2, with caps.
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
// Base at y = 0, tip at y = height.
std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
// Along Y, total height including the two half-sphere ends.
std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);
// On the XZ plane facing +Y, `divisionsX` by `divisionsZ` quads.
std::shared_ptr<Mesh> PlaneGrid(float width = 10.0f, float depth = 10.0f, int divisionsX = 10,
                                int divisionsZ = 10);
// Around Y on the XZ plane.
std::shared_ptr<Mesh> Torus(float majorRadius = 0.5f, float minorRadius = 0.15f, int segments = 32,
                            int sides = 12);
// A flat ring on the XZ plane facing +Y.
std::shared_ptr<Mesh> Ring(float innerRadius = 0.4f, float outerRadius = 0.5f, int segments = 48);
// The cheapest shapes, for parts a few pixels across, each corner shared by its faces: a
// closed cone of a few sides (base at y = 0, tip at y = height), and balls of 6 and 12 vertices.
std::shared_ptr<Mesh> Spike(float radius = 0.5f, float height = 1.0f, int sides = 4);
std::shared_ptr<Mesh> Octahedron(float radius = 0.5f);
std::shared_ptr<Mesh> Icosahedron(float radius = 0.5f);
}  // namespace MeshBuilder

}  // namespace engine
