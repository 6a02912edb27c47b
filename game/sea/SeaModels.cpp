// The buoys and the plain lit material; boats, fish and creatures have their own files.

#include "game/sea/SeaModels.h"

#include "game/core/MeshKit.h"

namespace SeaModels {
namespace {

using engine::Color;
using engine::Mesh;
using engine::Vector3;
namespace MB = engine::MeshBuilder;

using MeshKit::Add;
using MeshKit::Finish;

}  // namespace

// Buoys

std::shared_ptr<engine::Mesh> Buoy(const Color& top, const Color& band) {
    auto mesh = std::make_shared<Mesh>();
    Add(*mesh, MB::Sphere(0.5f, 14, 10), top, Vector3(0, 0.2f, 0), Vector3(0.9f, 0.8f, 0.9f));
    // The float is 0.45 wide from its middle after scaling, so a band of radius 0.47 stands out by
    // 0.02 all round.
    Add(*mesh, MB::Cylinder(0.47f, 0.18f, 14), band, Vector3(0, 0.25f, 0));
    Add(*mesh, MB::Cylinder(0.05f, 0.5f, 6), Color(0.3f, 0.3f, 0.3f), Vector3(0, 0.75f, 0));
    // The normals are not recalculated here, so the parts keep those they came with, as adjusted
    // by Add.
    return Finish(mesh);
}

// Materials

std::shared_ptr<engine::Material> LitVertexColor() {
    auto m = engine::Material::Create(engine::MaterialKind::Lit);
    // Drawing both sides lets an open shell be seen from within as well.
    m->doubleSided = true;
    m->name = "SeaLit";
    return m;
}

}  // namespace SeaModels
