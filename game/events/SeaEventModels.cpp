// Sections: helpers - raft - shark - wreck - merchant ship.

#include "game/events/SeaEventModels.h"

#include "game/core/MeshKit.h"

namespace SeaEventModels {
namespace {

using engine::Color;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector3;
namespace MB = engine::MeshBuilder;
using engine::Quat::Euler;

using MeshKit::Add;
using MeshKit::Rgb;

// The event models share their corners' normals.
std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> mesh) {
    mesh->RecalculateNormals();
    return MeshKit::Finish(std::move(mesh));
}

const Color kPlank = Rgb(196, 146, 88);
const Color kDarkWood = Rgb(110, 72, 44);
const Color kRope = Rgb(232, 210, 160);

}  // namespace

// Raft

std::shared_ptr<Mesh> Raft() {
    auto mesh = std::make_shared<Mesh>();
    for (int i = 0; i < 5; ++i)
        Add(*mesh, MB::Cylinder(0.3f, 3.2f, 10), i % 2 ? kPlank : Rgb(176, 126, 74),
            Vector3(-1.2f + i * 0.6f, 0.1f, 0.0f), Vector3(1.0f), Euler(90, 0, 0));
    for (float z : {-1.1f, 1.1f})
        Add(*mesh, MB::Box(), kRope, Vector3(0, 0.32f, z), Vector3(3.2f, 0.12f, 0.2f));
    // A tall pole with a bright red flag: seen from far off.
    Add(*mesh, MB::Cylinder(0.07f, 3.6f, 8), kDarkWood, Vector3(1.1f, 2.0f, 1.0f));
    Add(*mesh, MB::Box(), Rgb(235, 50, 45), Vector3(1.75f, 3.3f, 1.0f), Vector3(1.3f, 0.8f, 0.06f));
    Add(*mesh, MB::Box(), Rgb(255, 240, 230), Vector3(1.75f, 3.3f, 1.0f), Vector3(1.32f, 0.16f, 0.08f));
    // A life ring leaning on the pole.
    Add(*mesh, MB::Torus(0.45f, 0.12f, 20, 8), Rgb(250, 120, 40), Vector3(-0.9f, 0.45f, -0.8f));
    return Finish(mesh);
}

// Shark

std::shared_ptr<Mesh> Shark() {
    auto mesh = std::make_shared<Mesh>();
    const Color back = Rgb(84, 104, 128), belly = Rgb(226, 232, 238), fin = Rgb(64, 82, 104);
    Add(*mesh, MB::Sphere(0.5f, 20, 12), back, Vector3(0, -0.15f, 0), Vector3(1.1f, 0.9f, 4.2f));
    Add(*mesh, MB::Sphere(0.5f, 16, 10), belly, Vector3(0, -0.4f, 0.2f), Vector3(0.9f, 0.5f, 3.4f));
    // The dorsal fin: the tall dark triangle that says "shark" before anything else.
    Add(*mesh, MB::Cone(0.5f, 1.6f, 4), fin, Vector3(0, 0.1f, 0.1f), Vector3(0.18f, 1.0f, 1.6f),
        Euler(0, 45, 0) * Euler(-12, 0, 0));
    Add(*mesh, MB::Cone(0.5f, 1.1f, 4), fin, Vector3(0, -0.1f, -2.1f), Vector3(0.15f, 1.0f, 1.0f),
        Euler(-35, 45, 0));
    Add(*mesh, MB::Cone(0.5f, 0.8f, 4), fin, Vector3(0, -0.3f, -2.1f), Vector3(0.15f, 1.0f, 0.8f),
        Euler(215, 45, 0));
    for (float side : {-1.0f, 1.0f})
        Add(*mesh, MB::Cone(0.4f, 0.9f, 4), fin, Vector3(side * 0.45f, -0.4f, 0.5f),
            Vector3(0.12f, 1.0f, 0.9f), Euler(0, 0, side * -70.0f));
    // The wake where the fin cuts the water.
    Add(*mesh, MB::Ring(1.0f, 1.5f, 24), Rgb(240, 250, 255), Vector3(0, 0.02f, 0.4f),
        Vector3(1.0f, 1.0f, 2.2f));
    return Finish(mesh);
}

// Wreck

std::shared_ptr<Mesh> Wreck() {
    auto mesh = std::make_shared<Mesh>();
    const Color hull = Rgb(120, 84, 56), rot = Rgb(86, 70, 52), sail = Rgb(220, 208, 180);
    const Quaternion list = Euler(0, 0, 14);  // it lists to one side
    Add(*mesh, MB::Box(), hull, Vector3(0, 0.2f, 0), Vector3(3.2f, 1.6f, 8.0f), list);
    Add(*mesh, MB::Box(), rot, Vector3(0, 1.05f, 0), Vector3(2.8f, 0.15f, 7.6f), list);
    Add(*mesh, MB::Cone(1.6f, 2.4f, 4), hull, Vector3(0, 0.3f, 4.8f), Vector3(1.0f, 0.5f, 1.0f),
        list * Euler(90, 45, 0));
    // Broken ribs sticking out of the stern.
    for (float z : {-4.4f, -3.7f, -3.0f})
        Add(*mesh, MB::Box(), rot, Vector3(1.2f, 1.3f, z), Vector3(0.2f, 1.4f, 0.2f),
            list * Euler(0, 0, -25));
    // The mast snapped half-way, its torn sail hanging.
    Add(*mesh, MB::Cylinder(0.18f, 4.2f, 8), rot, Vector3(-0.4f, 3.0f, 1.2f), Vector3(1.0f),
        list * Euler(0, 0, 12));
    Add(*mesh, MB::Box(), sail, Vector3(-0.9f, 3.3f, 1.2f), Vector3(0.08f, 2.0f, 2.4f),
        list * Euler(0, 0, 18));
    // A treasure chest on deck, bright gold so the prize is seen.
    Add(*mesh, MB::Box(), Rgb(150, 90, 40), Vector3(0.3f, 1.55f, -1.4f), Vector3(1.3f, 0.8f, 0.9f), list);
    Add(*mesh, MB::Box(), Rgb(255, 205, 50), Vector3(0.3f, 2.0f, -1.4f), Vector3(1.1f, 0.3f, 0.8f), list);
    Add(*mesh, MB::Box(), Rgb(255, 205, 50), Vector3(0.3f, 1.55f, -1.4f), Vector3(1.35f, 0.12f, 0.95f), list);
    // Foam around the sunk side.
    Add(*mesh, MB::Ring(3.6f, 4.6f, 32), Rgb(240, 250, 255), Vector3(0, 0.02f, 0), Vector3(1.0f, 1.0f, 1.6f));
    return Finish(mesh);
}

// Merchant ship

std::shared_ptr<Mesh> MerchantShip() {
    auto mesh = std::make_shared<Mesh>();
    const Color hull = Rgb(196, 44, 40), band = Rgb(250, 250, 245), keel = Rgb(40, 44, 60);
    const Color bridge = Rgb(245, 245, 240), glass = Rgb(60, 140, 210), deck = Rgb(170, 150, 120);
    Add(*mesh, MB::Box(), keel, Vector3(0, -0.2f, 0), Vector3(5.2f, 0.6f, 15.0f));
    Add(*mesh, MB::Box(), hull, Vector3(0, 0.6f, 0), Vector3(5.6f, 1.4f, 15.0f));
    // The bow: a square turned on its corner, half of it standing out of the hull as a point.
    const Quaternion corner = Euler(0, 45, 0);
    Add(*mesh, MB::Box(), keel, Vector3(0, -0.2f, 7.5f), Vector3(3.67f, 0.6f, 3.67f), corner);
    Add(*mesh, MB::Box(), hull, Vector3(0, 0.6f, 7.5f), Vector3(3.96f, 1.4f, 3.96f), corner);
    Add(*mesh, MB::Box(), band, Vector3(0, 1.26f, 0), Vector3(5.7f, 0.16f, 15.1f));
    Add(*mesh, MB::Box(), band, Vector3(0, 1.26f, 7.5f), Vector3(4.03f, 0.16f, 4.03f), corner);
    Add(*mesh, MB::Box(), deck, Vector3(0, HoldFloor - 0.02f, 0.6f), Vector3(5.0f, 0.1f, 16.0f));
    // The bridge at the stern, tall and white, with a blue window band and a funnel.
    Add(*mesh, MB::Box(), bridge, Vector3(0, 3.0f, -5.6f), Vector3(4.6f, 3.2f, 2.8f));
    Add(*mesh, MB::Box(), glass, Vector3(0, 4.0f, -4.18f), Vector3(4.2f, 0.6f, 0.1f));
    Add(*mesh, MB::Cylinder(0.6f, 2.0f, 12), Rgb(250, 190, 40), Vector3(0, 5.4f, -6.3f));
    Add(*mesh, MB::Cylinder(0.62f, 0.4f, 12), keel, Vector3(0, 6.3f, -6.3f));
    // Cargo crates at the bow, the open hold amidships between two low rails.
    const Color crates[] = {Rgb(40, 120, 210), Rgb(40, 170, 90), Rgb(245, 170, 40)};
    for (int i = 0; i < 3; ++i)
        Add(*mesh, MB::Box(), crates[i],
            Vector3(i == 1 ? -1.2f : 1.2f, HoldFloor + 0.7f, 4.2f + (i % 2) * 1.0f),
            Vector3(2.2f, 1.4f, 2.0f));
    for (float side : {-1.0f, 1.0f})
        Add(*mesh, MB::Box(), band, Vector3(side * 2.55f, HoldFloor + 0.35f, -0.2f),
            Vector3(0.15f, 0.7f, 6.4f));
    // A mast with a pennant at the bow.
    Add(*mesh, MB::Cylinder(0.1f, 3.0f, 8), keel, Vector3(0, HoldFloor + 1.5f, 6.4f));
    Add(*mesh, MB::Box(), Rgb(255, 215, 0), Vector3(0.5f, HoldFloor + 2.7f, 6.4f),
        Vector3(1.0f, 0.5f, 0.05f));
    return Finish(mesh);
}

}  // namespace SeaEventModels
