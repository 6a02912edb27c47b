// Sections: crane - bins - icons - gate and pointer - the pier and the zone pads.

#include "game/dock/DockModels.h"

#include "game/core/MeshKit.h"

namespace DockModels {
namespace {

using engine::Color;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector3;
namespace MB = engine::MeshBuilder;

using MeshKit::Add;
using MeshKit::Finish;
using MeshKit::Mix;
using MeshKit::Rgb;

const Color kSteel = Rgb(245, 180, 40);  // crane yellow
const Color kDarkSteel = Rgb(70, 70, 80);
const Color kWood = Rgb(190, 140, 85);
const Color kDarkWood = Rgb(120, 80, 50);

}  // namespace

// Crane

std::shared_ptr<Mesh> CraneTower(float height, float reach) {
    // The origin is at the foot of the mast, so the caller's position is where the tower stands.
    auto mesh = std::make_shared<Mesh>();
    Add(*mesh, MB::Box(), kDarkSteel, Vector3(0, 0.25f, 0), Vector3(2.2f, 0.5f, 2.2f));
    // The bands below are 0.86 wide on a mast of 0.8, so they stand out by 0.03 on each side. For
    // a height of 7 they fall at 1.0, 2.2, 3.4, 4.6 and 5.8.
    Add(*mesh, MB::Box(), kSteel, Vector3(0, height * 0.5f, 0), Vector3(0.8f, height, 0.8f));
    // Lattice stripes on the mast.
    for (float y = 1.0f; y < height - 0.5f; y += 1.2f)
        Add(*mesh, MB::Box(), kDarkSteel, Vector3(0, y, 0), Vector3(0.86f, 0.12f, 0.86f));
    // The boom runs from 2 behind the mast to reach in front of it, so reach is counted from the
    // mast's centre. With reach 8 it is 10 long and centred at z 3, which makes it span -2 to 8.
    Add(*mesh, MB::Box(), kSteel, Vector3(0, height + 0.3f, reach * 0.5f - 1.0f),
        Vector3(0.6f, 0.5f, reach + 2.0f));
    Add(*mesh, MB::Box(), kDarkSteel, Vector3(0, height + 0.3f, -1.8f),
        Vector3(1.2f, 1.0f, 1.4f));  // counterweight
    Add(*mesh, MB::Box(), Rgb(90, 170, 230), Vector3(0, height - 0.8f, 0.7f),
        Vector3(1.2f, 1.1f, 1.1f));  // cab
    mesh->RecalculateNormals();
    return Finish(mesh);
}

std::shared_ptr<Mesh> CraneHead() {
    auto mesh = std::make_shared<Mesh>();
    Add(*mesh, MB::Box(), kSteel, Vector3(0, 0, 0), Vector3(1.3f, 0.5f, 1.3f));
    // The pulley spans y -0.5 to -0.2; the offset of the rope in DockLayout is chosen to end in
    // it.
    Add(*mesh, MB::Cylinder(0.35f, 0.3f, 16), kDarkSteel, Vector3(0, -0.35f, 0));
    mesh->RecalculateNormals();
    return Finish(mesh);
}

std::shared_ptr<Mesh> CraneHook(float ropeLength) {
    auto mesh = std::make_shared<Mesh>();
    // The origin is the rope's lower end: the rope goes up to ropeLength and the hook's ring hangs
    // just below 0. Whoever places it must lower it by the rope's length to hang it from a point.
    Add(*mesh, MB::Cylinder(0.05f, ropeLength, 6), kDarkSteel, Vector3(0, ropeLength * 0.5f, 0));
    Add(*mesh, MB::Torus(0.28f, 0.07f, 16, 8), kDarkSteel, Vector3(0, -0.15f, 0), Vector3(1.0f),
        engine::Quat::Euler(90, 0, 0));
    Add(*mesh, MB::Box(), Rgb(230, 60, 50), Vector3(0, 0.25f, 0), Vector3(0.4f, 0.3f, 0.4f));
    mesh->RecalculateNormals();
    return Finish(mesh);
}

// Bins

std::shared_ptr<Mesh> SaleBin(float size) {
    auto mesh = std::make_shared<Mesh>();
    // Wall thickness is fixed, while the height follows the size: 3.2 gives 1.44.
    const float wall = 0.18f, h = size * 0.45f;
    Add(*mesh, MB::Box(), kDarkWood, Vector3(0, 0.05f, 0), Vector3(size, 0.1f, size));
    // Each pass makes one wall on x and one on z. Pulling the centres in by half the thickness
    // keeps the outer faces flush with the floor: for 3.2 they sit at 1.51 and end at 1.6.
    for (float side : {-1.0f, 1.0f}) {
        Add(*mesh, MB::Box(), kWood, Vector3(side * (size - wall) * 0.5f, h * 0.5f, 0),
            Vector3(wall, h, size));
        Add(*mesh, MB::Box(), kWood, Vector3(0, h * 0.5f, side * (size - wall) * 0.5f),
            Vector3(size, h, wall));
    }
    mesh->RecalculateNormals();
    return Finish(mesh);
}

// Icons

std::shared_ptr<Mesh> UpgradeIcon(const Color& color) {
    auto mesh = std::make_shared<Mesh>();
    // With four sides the cone is a pyramid, and wider than the square shaft, which gives the
    // arrow its head.
    Add(*mesh, MB::Cone(0.75f, 0.9f, 4), color, Vector3(0, 0.7f, 0), Vector3(1.0f),
        engine::Quat::Euler(0, 45, 0));
    Add(*mesh, MB::Box(), color, Vector3(0, 0.3f, 0), Vector3(0.55f, 0.8f, 0.55f));
    mesh->RecalculateNormals();
    return Finish(mesh);
}

std::shared_ptr<Mesh> ShopIcon() {
    auto mesh = std::make_shared<Mesh>();
    Add(*mesh, MB::Box(), Rgb(230, 70, 60), Vector3(0, 0.25f, 0), Vector3(1.6f, 0.5f, 0.7f));
    Add(*mesh, MB::Box(), Rgb(250, 250, 245), Vector3(-0.2f, 0.65f, 0), Vector3(0.6f, 0.4f, 0.5f));
    // Turned -30 degrees about z the rod leans towards +x. Its lower end comes to about (0.1,
    // 0.32), inside the hull, so it does not float.
    Add(*mesh, MB::Cylinder(0.04f, 1.8f, 6), kDarkWood, Vector3(0.55f, 1.1f, 0), Vector3(1.0f),
        engine::Quat::Euler(0, 0, -30));
    mesh->RecalculateNormals();
    return Finish(mesh);
}

std::shared_ptr<Mesh> CostumeIcon() {
    auto mesh = std::make_shared<Mesh>();
    Add(*mesh, MB::Cylinder(0.8f, 0.12f, 20), Rgb(30, 40, 80), Vector3(0, 0.06f, 0));
    Add(*mesh, MB::Cylinder(0.55f, 0.55f, 20), Rgb(250, 250, 250), Vector3(0, 0.4f, 0));
    // The band's radius is 0.02 larger than the crown's, so it shows around it instead of sharing
    // its surface. The badge sits on the -z side, which is the hat's front.
    Add(*mesh, MB::Cylinder(0.57f, 0.12f, 20), Rgb(30, 40, 80), Vector3(0, 0.2f, 0));
    Add(*mesh, MB::Sphere(0.12f, 10, 8), Rgb(250, 200, 40), Vector3(0, 0.35f, -0.56f));
    mesh->RecalculateNormals();
    return Finish(mesh);
}

std::shared_ptr<Mesh> CoinIcon() {
    auto mesh = std::make_shared<Mesh>();
    Add(*mesh, MB::Cylinder(0.7f, 0.18f, 24), Rgb(255, 205, 50), Vector3(0, 0.75f, 0), Vector3(1.0f),
        engine::Quat::Euler(90, 0, 0));
    // The inner disc is 0.2 thick against the coin's 0.18, so it stands out by 0.01 on both faces
    // and is visible from either side.
    Add(*mesh, MB::Cylinder(0.5f, 0.2f, 24), Rgb(240, 170, 30), Vector3(0, 0.75f, 0), Vector3(1.0f),
        engine::Quat::Euler(90, 0, 0));
    mesh->RecalculateNormals();
    return Finish(mesh);
}

// Gate and pointer

std::shared_ptr<Mesh> Barrier(float side) {
    auto mesh = std::make_shared<Mesh>();
    const float half = side * 0.5f;
    for (float x : {-half, half})
        for (float z : {-half, half})
            Add(*mesh, MB::Cylinder(0.22f, 2.4f, 10), Rgb(60, 60, 70), Vector3(x, 0.6f, z));
    const int stripes = 6;
    // Each pass adds one stripe to all four sides, red for even i and white for odd. For a side of
    // 5.6 a stripe is about 0.93 long and the centres run from -2.33 to 2.33, so the six fill the
    // side exactly.
    for (int i = 0; i < stripes; ++i) {
        const Color c = i % 2 ? Rgb(250, 250, 250) : Rgb(230, 50, 40);
        const float t = -half + (i + 0.5f) * side / stripes, len = side / stripes;
        for (float edge : {-half, half}) {
            Add(*mesh, MB::Box(), c, Vector3(t, 1.2f, edge), Vector3(len, 0.35f, 0.2f));
            Add(*mesh, MB::Box(), c, Vector3(edge, 1.2f, t), Vector3(0.2f, 0.35f, len));
        }
    }
    mesh->RecalculateNormals();
    return Finish(mesh);
}

std::shared_ptr<Mesh> Planks(float length, float width) {
    auto mesh = std::make_shared<Mesh>();
    // The extra one keeps the count at 1 or more, so the divisions below hold for a narrow width
    // too. A width of 4 gives 5 planks at a pitch of 0.8, each 0.736 wide, with gaps between them.
    const int count = static_cast<int>(width / 0.9f) + 1;
    for (int i = 0; i < count; ++i)
        Add(*mesh, MB::Box(), i % 2 ? kWood : Rgb(205, 160, 100),
            Vector3(0, 0.0f, -width * 0.5f + (i + 0.5f) * width / count),
            Vector3(length, 0.2f, width / count * 0.92f));
    for (float x : {-length * 0.45f, length * 0.45f})
        for (float z : {-width * 0.4f, width * 0.4f})
            Add(*mesh, MB::Cylinder(0.22f, 2.4f, 10), kDarkWood, Vector3(x, -1.1f, z));
    mesh->RecalculateNormals();
    return Finish(mesh);
}

std::shared_ptr<Mesh> Pointer() {
    auto mesh = std::make_shared<Mesh>();
    // The half turn about x points the cone downward, with the shaft above it.
    Add(*mesh, MB::Cone(0.9f, 1.2f, 4), Rgb(255, 220, 40), Vector3(0, 0.6f, 0), Vector3(1.0f),
        engine::Quat::Euler(180, 45, 0));
    Add(*mesh, MB::Box(), Rgb(255, 220, 40), Vector3(0, 1.3f, 0), Vector3(0.6f, 1.4f, 0.6f));
    mesh->RecalculateNormals();
    return Finish(mesh);
}

// The pier and the zone pads

std::shared_ptr<engine::Mesh> Dock(float length, float width) {
    auto mesh = std::make_shared<Mesh>();
    const Color plank = Rgb(200, 150, 95), dark = Rgb(140, 95, 60);
    // There is no extra plank here, so length must be at least 0.9 or the count is 0 and the
    // divisions below break. A length of 26 gives 28 planks at a pitch of about 0.93.
    int planks = static_cast<int>(length / 0.9f);
    for (int i = 0; i < planks; ++i)
        Add(*mesh, MB::Box(), i % 2 ? plank : Mix(plank, dark, 0.2f),
            Vector3(-length * 0.5f + (i + 0.5f) * length / planks, 0.6f, 0.0f),
            Vector3(length / planks * 0.92f, 0.2f, width));
    // A pair of piles stands at every third plank edge, starting at the -x end: 28 planks give i
    // from 0 to 27, ten pairs. They rise to 0.9, a little above the deck's 0.7.
    for (int i = 0; i <= planks; i += 3)
        for (float side : {-1.0f, 1.0f})
            Add(*mesh, MB::Cylinder(0.22f, 3.0f, 10), dark,
                Vector3(-length * 0.5f + i * length / planks, -0.6f, side * width * 0.45f));
    mesh->RecalculateNormals();
    return Finish(mesh);
}

std::shared_ptr<engine::Mesh> ZonePad(const Color& color) {
    auto mesh = std::make_shared<Mesh>();
    Add(*mesh, MB::Ring(2.2f, 2.6f, 40), color, Vector3(0, 0.05f, 0));
    // The disc's top is at 0.045, just under the ring at 0.05, and it ends where the ring begins,
    // so the two do not overlap.
    Add(*mesh, MB::Cylinder(2.2f, 0.05f, 40), Mix(color, Color(1, 1, 1), 0.6f), Vector3(0, 0.02f, 0));
    return Finish(mesh);
}

}  // namespace DockModels
