/*
 * Builds primitive meshes and checks their geometry without drawing anything. A table of named
 * builders feeds two checks, winding and index range, while the torus and the exact sizes have
 * tests of their own. The winding check turns a triangle into a face normal and compares it with
 * the direction away from a point the surface surrounds. Later tests cover appending one mesh to
 * another and recalculating normals.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Mesh.h"

using namespace engine;

namespace {

// One row of the table. The builder is a function, so the mesh is made inside the test, and the
// name becomes part of the test's name.
struct Shape {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> build;
    Vector3 inside;  // a point the surface wraps around
};

class MeshBuilders : public ::testing::TestWithParam<Shape> {};

}  // namespace

// Front faces wind clockwise seen from outside; a wrong winding is culled away on screen.
TEST_P(MeshBuilders, EveryTriangleFacesOutwards) {
    std::shared_ptr<Mesh> mesh = GetParam().build();
    ASSERT_FALSE(mesh->indices.empty());
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    // Normals and colours run parallel to the vertices, so one index must be valid in all three
    // lists.
    ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
    ASSERT_EQ(mesh->colors.size(), mesh->vertices.size());
    int checked = 0;
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
        const Vector3& a = mesh->vertices[mesh->indices[i]];
        const Vector3& b = mesh->vertices[mesh->indices[i + 1]];
        const Vector3& c = mesh->vertices[mesh->indices[i + 2]];
        // The order of the corners decides which way this points. Swapping any two of them would
        // turn it around.
        Vector3 face = glm::cross(b - a, c - a);
        if (glm::length(face) < 1e-6f) continue;  // collapsed at a pole
        Vector3 centroid = (a + b + c) / 3.0f;
        // For the flat shapes the reference point lies 1000 units below, so this is almost
        // straight up for all their triangles.
        Vector3 outward = centroid - GetParam().inside;
        ASSERT_GT(glm::dot(face, outward), 0.0f) << GetParam().name << " triangle " << i / 3;
        ++checked;
    }
    // Without this, a mesh of nothing but collapsed triangles would pass.
    EXPECT_GT(checked, 0);
}

TEST_P(MeshBuilders, IndicesStayInsideTheVertexList) {
    std::shared_ptr<Mesh> mesh = GetParam().build();
    for (uint32_t index : mesh->indices) ASSERT_LT(index, mesh->vertices.size());
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshBuilders,
    ::testing::Values(Shape{"Box",
                            [] {
                                return MeshBuilder::Box({2, 1, 3});
                            },
                            {0, 0, 0}},
                      Shape{"Sphere", [] { return MeshBuilder::Sphere(1.0f, 12, 8); }, {0, 0, 0}},
                      Shape{"Cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2.0f, 12); }, {0, 0, 0}},
                      Shape{"Cone", [] { return MeshBuilder::Cone(0.5f, 1.0f, 12); }, {0, 0.25f, 0}},
                      Shape{"Capsule", [] { return MeshBuilder::Capsule(0.5f, 3.0f, 12, 4); }, {0, 0, 0}},
                      // A plane faces up: "inside" is below it.
                      Shape{"PlaneGrid", [] { return MeshBuilder::PlaneGrid(4, 4, 3, 5); }, {0, -1000, 0}},
                      Shape{"Ring", [] { return MeshBuilder::Ring(0.4f, 0.5f, 16); }, {0, -1000, 0}},
                      Shape{"Spike", [] { return MeshBuilder::Spike(0.5f, 1.0f, 5); }, {0, 0.25f, 0}},
                      Shape{"Octahedron", [] { return MeshBuilder::Octahedron(0.5f); }, {0, 0, 0}},
                      Shape{"Icosahedron", [] { return MeshBuilder::Icosahedron(0.5f); }, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// No single inside point works for a torus, since the hole's wall faces the middle. Each triangle
// is measured from the nearest point on the tube's centre circle instead.
TEST(Mesh, TorusFacesAwayFromItsTube) {
    auto mesh = MeshBuilder::Torus(1.0f, 0.25f, 16, 8);
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
        const Vector3& a = mesh->vertices[mesh->indices[i]];
        const Vector3& b = mesh->vertices[mesh->indices[i + 1]];
        const Vector3& c = mesh->vertices[mesh->indices[i + 2]];
        Vector3 centroid = (a + b + c) / 3.0f;
        Vector3 flat(centroid.x, 0.0f, centroid.z);
        // Dropping y and scaling to the main radius of 1 gives the middle of the tube beside this
        // triangle.
        Vector3 tubeCentre = Vec::Normalized(flat) * 1.0f;
        ASSERT_GT(glm::dot(glm::cross(b - a, c - a), centroid - tubeCentre), 0.0f);
    }
}

TEST(Mesh, BoundsCoverTheBuiltSize) {
    auto box = MeshBuilder::Box({2, 4, 6});
    Bounds bounds = box->bounds();
    // Extents are half the size: 2, 4, 6 become 1, 2, 3.
    EXPECT_FLOAT_EQ(bounds.extents.x, 1.0f);
    EXPECT_FLOAT_EQ(bounds.extents.y, 2.0f);
    EXPECT_FLOAT_EQ(bounds.extents.z, 3.0f);
    auto plane = MeshBuilder::PlaneGrid(10, 20, 4, 8);
    // 4 by 8 cells share their corners, giving 5 * 9 = 45 vertices, and two triangles per cell
    // give 4 * 8 * 6 = 192 indices.
    EXPECT_EQ(plane->vertices.size(), 5u * 9u);
    EXPECT_EQ(plane->indices.size(), 4u * 8u * 6u);
}

TEST(Mesh, AppendMovesTheAddedPartAndChangesTheVersion) {
    auto hull = MeshBuilder::Box({2, 1, 4});
    uint64_t before = hull->version();
    // Taken before Append, which grows this same mesh in place.
    size_t vertexCount = hull->vertices.size();
    auto mast = MeshBuilder::Cylinder(0.1f, 2.0f, 8);
    hull->Append(*mast, {0, 1.5f, 0});
    EXPECT_GT(hull->version(), before);
    EXPECT_EQ(hull->vertices.size(), vertexCount + mast->vertices.size());
    // The mast is 2 high around its centre, so moved up by 1.5 it reaches 2.5, well above the
    // box's top at 0.5.
    EXPECT_NEAR(hull->bounds().max().y, 2.5f, 1e-5f);
    for (uint32_t index : hull->indices) ASSERT_LT(index, hull->vertices.size());
}

TEST(Mesh, RecalculatedNormalsPointOutOfFrontFaces) {
    auto sphere = MeshBuilder::Sphere(1.0f, 16, 12);
    sphere->RecalculateNormals();
    for (size_t i = 0; i < sphere->vertices.size(); ++i) {
        if (std::abs(sphere->vertices[i].y) > 0.99f) continue;  // poles repeat one point many times
        // On a unit sphere the position is itself the true normal. 0.9 allows about 25 degrees of
        // deviation for the flat facets.
        EXPECT_GT(glm::dot(sphere->normals[i], sphere->vertices[i]), 0.9f);
    }
}
