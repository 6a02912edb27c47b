// Mesh storage, then the builders. The builders lay out vertices with their normals and let
// OrientTriangles pick each triangle's winding from them, so every shape is front-facing
// from outside without hand-ordered indices.
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
uint64_t NextMeshId() {
    static uint64_t next = 1;  // mesh ids are never reused within a run
    // Ids start at 1, so no mesh gets id 0 from here.
    return next++;
}

// Front faces wind clockwise seen from the front (left-handed), which makes
// cross(b - a, c - a) point out of the front.
void OrientTriangles(Mesh& mesh) {
    // Needs a normal for each indexed vertex. Writing the bound as i + 2 skips an incomplete last
    // triple and avoids the unsigned wrap that size() - 2 would give on an empty list.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        Vector3 face = glm::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
        // The sum of the corner normals stands for the outward direction. If the face points
        // against it, swapping two corners reverses the winding; a triangle without area gives 0
        // and stays as it is.
        Vector3 wanted = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
        if (glm::dot(face, wanted) < 0.0f) std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
    }
}

// Grows the three lists in step, so that one index is valid in each of them. Colours are left to
// Finish, which fills them once the vertex count is final.
uint32_t AddVertex(Mesh& mesh, const Vector3& position, const Vector3& normal, const Vector2& uv) {
    mesh.vertices.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uv.push_back(uv);
    return static_cast<uint32_t>(mesh.vertices.size() - 1);
}

// The corners must follow the outline of the quad, since the two triangles share the diagonal a-c.
// Either direction will do, because OrientTriangles settles the winding later.
void AddQuadIndices(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    for (uint32_t i : {a, b, c, a, c, d}) mesh.indices.push_back(i);
}

// A (columns + 1) x (rows + 1) vertex grid from a parametric surface, joined by quads.
template <class Surface>
void AddGrid(Mesh& mesh, int columns, int rows, Surface&& surface) {
    // Indices count from here, so a grid can be added to a mesh that already has vertices.
    uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    // Both loops include their end. On a closed shape the last column repeats the first column's
    // positions with u = 1 instead of 0, so the texture does not run backwards across the seam. A
    // grid of 24 x 16 quads has 25 x 17 = 425 vertices.
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            float u = static_cast<float>(c) / static_cast<float>(columns);
            float v = static_cast<float>(r) / static_cast<float>(rows);
            auto [position, normal] = surface(u, v);
            AddVertex(mesh, position, normal, {u, v});
        }
    uint32_t stride = static_cast<uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            uint32_t i = base + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(c);
            // With 3 columns the stride is 4, so the quad at r = 1, c = 2 starts at base + 6 and
            // uses base + 6, 10, 11 and 7.
            AddQuadIndices(mesh, i, i + stride, i + stride + 1, i + 1);
        }
}

// A flat disc at height y facing `up` (+1) or down (-1).
void AddDisc(Mesh& mesh, float radius, float y, float facing, int segments) {
    // The disc has its own vertices even where it meets a side wall, because the normals differ
    // there and sharing them would smooth away the hard edge. The sign of `facing` reaches the
    // winding through these normals.
    uint32_t center = AddVertex(mesh, {0, y, 0}, {0, facing, 0}, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
    // The rim has segments + 1 points, the last on top of the first, so the fan below can use i +
    // 1 without wrapping round.
    for (int i = 0; i <= segments; ++i) {
        float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        AddVertex(mesh, {std::cos(a) * radius, y, std::sin(a) * radius}, {0, facing, 0},
                  {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int i = 0; i < segments; ++i)
        for (uint32_t index :
             {center, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>(i) + 1})
            mesh.indices.push_back(index);
}

// Must run after all vertices and indices are in place: the winding is corrected per stored
// triangle, and the colour list is sized to the vertex count at this moment.
std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> mesh) {
    OrientTriangles(*mesh);
    mesh->SetColor(Color(1, 1, 1, 1));
    return mesh;
}

// Angle 0 lies on +X and a quarter turn on +Z. With radius 1 and y 0 the result also serves as an
// outward unit direction.
Vector3 Around(float angle, float radius, float y) {
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

// The regular solids share their corners between faces, so a round part a few pixels across
// costs a dozen vertices instead of the grid of a sphere; smooth normals keep it round.
std::shared_ptr<Mesh> Solid(float radius, const std::vector<Vector3>& corners,
                            const std::vector<uint32_t>& faces) {
    auto mesh = std::make_shared<Mesh>();
    for (const Vector3& corner : corners) {
        // Corners may have any length other than zero, as only their direction is used. The face
        // list needs no particular winding, since Finish corrects it.
        Vector3 n = Vec::Normalized(corner);
        // Longitude and latitude are mapped to 0..1: the corner on +X gets (0.5, 0.5) and the one
        // on +Y gets v = 1.
        AddVertex(*mesh, n * radius, n,
                  {0.5f + std::atan2(n.z, n.x) / (2.0f * Mathf::PI), 0.5f + std::asin(n.y) / Mathf::PI});
    }
    mesh->indices = faces;
    return Finish(mesh);
}
}  // namespace

Mesh::Mesh() : meshId(NextMeshId()) {}

void Mesh::RecalculateNormals() {
    // Starting from zero discards the old normals, so the result depends only on positions and
    // winding.
    normals.assign(vertices.size(), Vector3(0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        Vector3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // The cross product is left unnormalised: its length is twice the triangle's area, so
        // large triangles weigh more in a shared corner. Corners that are duplicated between faces
        // receive separate sums and keep a hard edge.
        normals[a] += face, normals[b] += face, normals[c] += face;
    }
    for (Vector3& n : normals) n = Vec::Normalized(n);
    MarkChanged();
}

void Mesh::SetColor(const Color& color) {
    // Replaces any earlier per-vertex colours and brings the list to the vertex count.
    colors.assign(vertices.size(), color);
    MarkChanged();
}

Bounds Mesh::bounds() const {
    // An empty mesh gives a zero box at the origin. The box is computed anew on each call, at a
    // cost that grows with the vertex count.
    if (vertices.empty()) return {};
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) lo = glm::min(lo, v), hi = glm::max(hi, v);
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void Mesh::Append(const Mesh& other, const Vector3& offset, const Quaternion& rotation) {
    // Taken before anything is added, because the other mesh's indices are shifted by it: onto 10
    // vertices, its index 3 becomes 13. `other` must be a different mesh, as the loop below reads
    // its size while this one grows.
    uint32_t base = static_cast<uint32_t>(vertices.size());
    // An optional list stays empty only when both meshes lack it. Otherwise the side without it is
    // padded, with white or with zero uv, so that entries still line up with their vertices.
    bool keepColors = !colors.empty() || !other.colors.empty();
    bool keepUv = !uv.empty() || !other.uv.empty();
    if (keepColors) colors.resize(vertices.size(), Color(1, 1, 1, 1));
    if (keepUv) uv.resize(vertices.size(), Vector2(0.0f));
    normals.resize(vertices.size(), Vec::Up);
    for (size_t i = 0; i < other.vertices.size(); ++i) {
        // Rotation is about the other mesh's own origin, and the offset is applied afterwards,
        // unrotated. Normals take the rotation alone.
        vertices.push_back(rotation * other.vertices[i] + offset);
        normals.push_back(i < other.normals.size() ? rotation * other.normals[i] : Vec::Up);
        if (keepColors) colors.push_back(i < other.colors.size() ? other.colors[i] : Color(1, 1, 1, 1));
        if (keepUv) uv.push_back(i < other.uv.size() ? other.uv[i] : Vector2(0.0f));
    }
    for (uint32_t index : other.indices) indices.push_back(base + index);
    MarkChanged();
}

namespace MeshBuilder {

std::shared_ptr<Mesh> Box(const Vector3& size) {
    auto mesh = std::make_shared<Mesh>();
    Vector3 h = size * 0.5f;
    const Vector3 axes[6] = {Vec::Right, Vec::Left, Vec::Up, Vec::Down, Vec::Forward, Vec::Back};
    // Each face gets four vertices of its own, 24 in all, so that its normal stays flat up to the
    // edges.
    for (const Vector3& n : axes) {
        // Two axes spanning the face, chosen so that their cross is not the normal's axis.
        Vector3 a = std::abs(n.y) > 0.5f ? Vec::Right : Vec::Up;
        Vector3 b = glm::cross(n, a);
        // The products are per component. For size (2, 4, 6) the +X face has its centre at (1, 0,
        // 0), ea = (0, 2, 0) and eb = (0, 0, 3), so its first corner is (1, -2, -3).
        Vector3 center = n * h;
        Vector3 ea = a * h, eb = b * h;
        uint32_t i0 = AddVertex(*mesh, center - ea - eb, n, {0, 0});
        uint32_t i1 = AddVertex(*mesh, center + ea - eb, n, {1, 0});
        uint32_t i2 = AddVertex(*mesh, center + ea + eb, n, {1, 1});
        uint32_t i3 = AddVertex(*mesh, center - ea + eb, n, {0, 1});
        AddQuadIndices(*mesh, i0, i1, i2, i3);
    }
    return Finish(mesh);
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
    auto mesh = std::make_shared<Mesh>();
    segments = std::max(3, segments), rings = std::max(2, rings);
    AddGrid(*mesh, segments, rings, [&](float u, float v) {
        // Theta runs once round Y while phi climbs from the bottom pole to the top one. The first
        // and last rows each collapse to a pole, where one triangle of each quad has no area.
        float theta = u * 2.0f * Mathf::PI, phi = (v - 0.5f) * Mathf::PI;
        Vector3 n(std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta));
        return std::pair{n * radius, n};
    });
    return Finish(mesh);
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
    auto mesh = std::make_shared<Mesh>();
    segments = std::max(3, segments);
    float half = height * 0.5f;
    // One band is enough because the wall is straight along Y; its normals are horizontal, so the
    // caps need separate vertices.
    AddGrid(*mesh, segments, 1, [&](float u, float v) {
        float a = u * 2.0f * Mathf::PI;
        return std::pair{Around(a, radius, -half + v * height), Around(a, 1.0f, 0.0f)};
    });
    AddDisc(*mesh, radius, half, 1.0f, segments);
    AddDisc(*mesh, radius, -half, -1.0f, segments);
    return Finish(mesh);
}

std::shared_ptr<Mesh> Cone(float radius, float height, int segments) {
    auto mesh = std::make_shared<Mesh>();
    segments = std::max(3, segments);
    // The normal's rise per unit outward is radius / height, which makes it perpendicular to the
    // slanted side: radius 3 and height 4 give 0.75, normalised to 0.8 outward and 0.6 up. The
    // lower limit avoids dividing by zero.
    float slope = radius / std::max(height, 1e-6f);
    AddGrid(*mesh, segments, 1, [&](float u, float v) {
        float a = u * 2.0f * Mathf::PI;
        Vector3 n = Vec::Normalized(Around(a, 1.0f, slope));
        // At v = 1 all columns meet at the tip but keep their own normals, so shading there
        // follows each side.
        return std::pair{Around(a, radius * (1.0f - v), v * height), n};
    });
    AddDisc(*mesh, radius, 0.0f, -1.0f, segments);
    return Finish(mesh);
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, int rings) {
    auto mesh = std::make_shared<Mesh>();
    segments = std::max(3, segments), rings = std::max(2, rings);
    // Distance from the middle to each half-sphere's centre: radius 0.5 and height 2 give 0.5. A
    // height below twice the radius gives 0, and the shape becomes a sphere of that radius.
    float straight = std::max(0.0f, height * 0.5f - radius);
    // Top half-sphere, side, bottom half-sphere as one grid: v runs from the bottom pole up.
    int bands = rings * 2 + 1;
    AddGrid(*mesh, segments, bands, [&](float u, float v) {
        float theta = u * 2.0f * Mathf::PI;
        // Recovers the whole row number from v; truncating could land one row low after float
        // rounding.
        int band = static_cast<int>(std::lround(v * static_cast<float>(bands)));
        float phi;
        float offset;
        // With 8 rings there are 17 bands and rows 0 to 17. Rows 8 and 9 both lie on the equator,
        // phi = 0, but at -straight and +straight, so the band between them is the side wall.
        if (band <= rings) {
            phi = -Mathf::PI * 0.5f + Mathf::PI * 0.5f * static_cast<float>(band) / static_cast<float>(rings);
            offset = -straight;
        } else {
            phi = Mathf::PI * 0.5f * static_cast<float>(band - rings - 1) / static_cast<float>(rings);
            offset = straight;
        }
        Vector3 n(std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta));
        return std::pair{n * radius + Vector3(0, offset, 0), n};
    });
    return Finish(mesh);
}

std::shared_ptr<Mesh> PlaneGrid(float width, float depth, int divisionsX, int divisionsZ) {
    auto mesh = std::make_shared<Mesh>();
    divisionsX = std::max(1, divisionsX), divisionsZ = std::max(1, divisionsZ);
    AddGrid(*mesh, divisionsX, divisionsZ, [&](float u, float v) {
        // Centred on the origin: with width 10, u = 0.3 lands at x = -2.
        return std::pair{Vector3((u - 0.5f) * width, 0.0f, (v - 0.5f) * depth), Vec::Up};
    });
    return Finish(mesh);
}

std::shared_ptr<Mesh> Torus(float majorRadius, float minorRadius, int segments, int sides) {
    auto mesh = std::make_shared<Mesh>();
    segments = std::max(3, segments), sides = std::max(3, sides);
    AddGrid(*mesh, segments, sides, [&](float u, float v) {
        float a = u * 2.0f * Mathf::PI, b = v * 2.0f * Mathf::PI;
        Vector3 ringDir = Around(a, 1.0f, 0.0f);
        // The tube's circle lies in the plane of ringDir and Up. At b = 0 the point is outermost,
        // at majorRadius + minorRadius from the axis; half a turn later it is on the inner side.
        Vector3 n = ringDir * std::cos(b) + Vec::Up * std::sin(b);
        return std::pair{ringDir * majorRadius + n * minorRadius, n};
    });
    return Finish(mesh);
}

std::shared_ptr<Mesh> Ring(float innerRadius, float outerRadius, int segments) {
    auto mesh = std::make_shared<Mesh>();
    segments = std::max(3, segments);
    AddGrid(*mesh, segments, 1, [&](float u, float v) {
        float a = u * 2.0f * Mathf::PI;
        // The texture's v runs from the inner edge to the outer one. There is a single layer of
        // triangles, so only the upper side is a front face.
        return std::pair{Around(a, Mathf::Lerp(innerRadius, outerRadius, v), 0.0f), Vec::Up};
    });
    return Finish(mesh);
}

std::shared_ptr<Mesh> Spike(float radius, float height, int sides) {
    auto mesh = std::make_shared<Mesh>();
    sides = std::max(3, sides);
    // Corner normals lean down so that the base's triangles face down as the sides face out.
    const uint32_t tip = AddVertex(*mesh, {0, height, 0}, Vec::Up, {0.5f, 1.0f});
    for (int i = 0; i < sides; ++i) {
        float u = static_cast<float>(i) / static_cast<float>(sides), a = u * 2.0f * Mathf::PI;
        AddVertex(*mesh, Around(a, radius, 0.0f), Vec::Normalized(Around(a, 1.0f, -0.5f)), {u, 0.0f});
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(sides); ++i) {
        // The last side wraps to the first corner instead of using a duplicate, so the whole shape
        // has only sides + 1 vertices.
        uint32_t next = (i + 1) % static_cast<uint32_t>(sides);
        for (uint32_t index : {tip, tip + 1 + i, tip + 1 + next}) mesh->indices.push_back(index);
        // The base is a fan from the first corner, and sides touching that corner add no triangle.
        // With 4 sides, i = 1 and i = 2 contribute, making 4 + 2 = 6 triangles in total.
        if (i > 0 && next > 0 && i + 1 < static_cast<uint32_t>(sides))
            for (uint32_t index : {tip + 1, tip + 1 + i, tip + 1 + next}) mesh->indices.push_back(index);
    }
    return Finish(mesh);
}

std::shared_ptr<Mesh> Octahedron(float radius) {
    // Corners come in opposite pairs, 0/1, 2/3 and 4/5, and each of the 8 faces takes one from
    // each pair.
    return Solid(radius, {Vec::Right, Vec::Left, Vec::Up, Vec::Down, Vec::Forward, Vec::Back},
                 {0, 2, 4, 0, 4, 3, 0, 3, 5, 0, 5, 2, 1, 2, 5, 1, 5, 3, 1, 3, 4, 1, 4, 2});
}

std::shared_ptr<Mesh> Icosahedron(float radius) {
    // The golden ratio, about 1.618, makes all edges equal in length. The corners lie about 1.9
    // from the origin until Solid scales them to the radius.
    const float g = (1.0f + std::sqrt(5.0f)) * 0.5f;
    return Solid(
        radius,
        {{-1, g, 0},
         {1, g, 0},
         {-1, -g, 0},
         {1, -g, 0},
         {0, -1, g},
         {0, 1, g},
         {0, -1, -g},
         {0, 1, -g},
         {g, 0, -1},
         {g, 0, 1},
         {-g, 0, -1},
         {-g, 0, 1}},
        {0, 11, 5, 0, 5, 1, 0, 1, 7, 0, 7, 10, 0, 10, 11, 1, 5, 9, 5, 11, 4,  11, 10, 2,  10, 7, 6, 7, 1, 8,
         3, 9,  4, 3, 4, 2, 3, 2, 6, 3, 6, 8,  3, 8,  9,  4, 9, 5, 2, 4,  11, 6,  2,  10, 8,  6, 7, 9, 8, 1});
}

}  // namespace MeshBuilder
}  // namespace engine
