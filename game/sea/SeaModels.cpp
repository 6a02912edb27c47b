// Sections: boats - fish - creatures - rods and people - buoys - materials.

#include "game/sea/SeaModels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

#include "game/core/MeshKit.h"

namespace SeaModels {
namespace {

using engine::Color;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
namespace MB = engine::MeshBuilder;

using MeshKit::Add;
using MeshKit::Finish;
using MeshKit::Mix;
using MeshKit::Rgb;

}  // namespace

// Boats

std::vector<BoatLook> BoatLooks() {
    std::vector<BoatLook> looks = [] {
        std::vector<BoatLook> l;
        auto boat = [&](std::string name, float length, float width, float bow, Color hull, Color trim,
                        Color deck, Color cabin, Vector3 cabinSize, int rods, int cols, int rows, int layers,
                        bool twin = false) {
            BoatLook b;
            b.prefabName = std::move(name);
            b.length = length, b.width = width, b.depth = 0.8f + length * 0.05f, b.bow = bow;
            b.hull = hull, b.trim = trim, b.deck = deck, b.cabin = cabin, b.cabinSize = cabinSize;
            b.cabinZ = -length * 0.22f;
            b.rodPoints = rods, b.slotColumns = cols, b.slotRows = rows, b.slotLayers = layers,
            b.twinHull = twin;
            l.push_back(b);
        };
        // Bigger boats mount more rods: the rod-count upgrade needs a boat with room for them.
        const Color wood = Rgb(196, 140, 86), plank = Rgb(226, 184, 128), white = Rgb(246, 246, 240);
        boat("Boat_01", 5.0f, 2.2f, 0.15f, Rgb(236, 96, 72), white, plank, white, Vector3(0.0f), 2, 3, 2, 2);
        boat("Boat_02", 5.8f, 2.4f, 0.05f, Rgb(60, 150, 230), white, plank, Rgb(250, 220, 90),
             Vector3(1.4f, 1.0f, 1.2f), 4, 3, 2, 3);
        boat("Boat_03", 7.0f, 3.0f, 0.35f, Rgb(40, 160, 110), Rgb(250, 210, 70), wood, white,
             Vector3(2.0f, 1.6f, 1.8f), 6, 3, 3, 3);
        boat("Boat_04", 6.6f, 4.2f, 0.3f, Rgb(250, 200, 60), Rgb(40, 90, 170), plank, Rgb(80, 180, 240),
             Vector3(2.2f, 1.2f, 1.6f), 8, 4, 3, 3, true);
        boat("Boat_05", 8.0f, 3.2f, 0.1f, Rgb(150, 80, 200), white, wood, Rgb(255, 150, 200),
             Vector3(2.2f, 1.8f, 2.0f), 10, 4, 3, 3);
        boat("Boat_06", 8.6f, 3.4f, 0.0f, white, Rgb(30, 60, 120), Rgb(200, 200, 205), Rgb(60, 160, 230),
             Vector3(2.4f, 2.0f, 2.6f), 12, 4, 3, 4);
        boat("Boat_07", 9.6f, 3.6f, 0.25f, Rgb(30, 70, 140), Rgb(240, 80, 60), wood, white,
             Vector3(2.6f, 2.2f, 2.2f), 16, 4, 4, 4);
        boat("Boat_08", 10.6f, 4.0f, 0.05f, Rgb(230, 180, 40), Rgb(120, 30, 40), Rgb(250, 240, 220),
             Rgb(180, 40, 50), Vector3(3.0f, 2.6f, 3.0f), 20, 5, 4, 4);
        return l;
    }();
    return looks;
}

namespace {
// One lofted hull: U-shaped sections from the stern (-z) to the bow (+z), deck at y = 0.
void AddHull(Mesh& mesh, const BoatLook& look, float xOffset, float width) {
    const int sections = 14;
    const float halfLength = look.length * 0.5f;
    const int ring = 7;  // deck left, side left, chine left, keel, chine right, side right, deck right
    auto profile = [&](float s) {  // 0 at the stern, 1 at the bow
        float bowStart = 0.55f;
        if (s < bowStart) return 1.0f - 0.06f * (1.0f - s / bowStart);
        float u = (s - bowStart) / (1.0f - bowStart);
        return look.bow + (1.0f - look.bow) * std::sqrt(std::max(0.0f, 1.0f - u * u));
    };
    const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    for (int i = 0; i <= sections; ++i) {
        float s = static_cast<float>(i) / sections;
        float z = -halfLength + s * look.length;
        float w = width * 0.5f * profile(s);
        float rise = s > 0.7f ? (s - 0.7f) * 0.8f : 0.0f;  // the bow lifts a little
        float d = look.depth * (1.0f - 0.35f * s * s);
        const Vector3 pts[ring] = {
            {-w, 0.25f + rise, z},    {-w * 0.98f, -d * 0.45f, z}, {-w * 0.6f, -d * 0.9f, z}, {0.0f, -d, z},
            {w * 0.6f, -d * 0.9f, z}, {w * 0.98f, -d * 0.45f, z},  {w, 0.25f + rise, z}};
        for (int k = 0; k < ring; ++k) {
            mesh.vertices.push_back(pts[k] + Vector3(xOffset, 0.0f, 0.0f));
            mesh.normals.push_back(engine::Vec::Up);
            bool stripe = k == 1 || k == 5;
            mesh.colors.push_back(k == 0 || k == ring - 1
                                      ? Mix(look.hull, Color(1, 1, 1), 0.15f)
                                      : (stripe ? Mix(look.hull, look.trim, 0.35f) : look.hull));
        }
    }
    for (int i = 0; i < sections; ++i)
        for (int k = 0; k < ring - 1; ++k) {
            uint32_t a = base + i * ring + k, b = a + 1, c = a + ring, d = c + 1;
            mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
        }
    // Deck inside a broad gunwale of the hull's colour, so the boat reads by its colour from
    // above; then the transom, a fan over the stern section.
    const Color gunwale = Mix(look.hull, Color(1, 1, 1), 0.15f);
    const uint32_t deckStart = static_cast<uint32_t>(mesh.vertices.size());
    for (int i = 0; i <= sections; ++i) {
        Vector3 left = mesh.vertices[base + i * ring], right = mesh.vertices[base + i * ring + ring - 1];
        const float rim = std::min(0.32f, (right.x - left.x) * 0.16f);
        const Vector3 points[4] = {left, Vector3(left.x + rim, 0.15f, left.z),
                                   Vector3(right.x - rim, 0.15f, right.z), right};
        const Color colors[4] = {gunwale, look.deck, look.deck, gunwale};
        for (int n = 0; n < 4; ++n) {
            mesh.vertices.push_back(points[n]);
            mesh.normals.push_back(engine::Vec::Up);
            mesh.colors.push_back(colors[n]);
        }
    }
    for (int i = 0; i < sections; ++i)
        for (uint32_t n = 0; n < 3; ++n) {
            uint32_t a = deckStart + i * 4 + n, b = a + 1, c = a + 4, d = c + 1;
            mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
        }
    for (int k = 0; k < ring - 1; ++k)
        mesh.indices.insert(mesh.indices.end(),
                            {base + 3, base + static_cast<uint32_t>(k), base + static_cast<uint32_t>(k + 1)});
}
}  // namespace

std::shared_ptr<engine::Mesh> BoatHull(const BoatLook& look) {
    auto mesh = std::make_shared<Mesh>();
    if (look.twinHull) {
        float hullWidth = look.width * 0.32f;
        AddHull(*mesh, look, -look.width * 0.34f, hullWidth);
        AddHull(*mesh, look, look.width * 0.34f, hullWidth);
        Add(*mesh, MB::Box(), look.deck, Vector3(0.0f, 0.35f, -0.2f),
            Vector3(look.width * 0.95f, 0.18f, look.length * 0.8f));
    } else {
        AddHull(*mesh, look, 0.0f, look.width);
    }
    if (look.cabinSize.x > 0.0f) {
        Vector3 c = look.cabinSize;
        Add(*mesh, MB::Box(), look.cabin, Vector3(0.0f, 0.2f + c.y * 0.5f, look.cabinZ), c);
        Add(*mesh, MB::Box(), Mix(look.cabin, Color(0.1f, 0.2f, 0.35f), 0.7f),
            Vector3(0.0f, 0.2f + c.y * 0.62f, look.cabinZ + c.z * 0.51f),
            Vector3(c.x * 0.8f, c.y * 0.3f, 0.04f));
        Add(*mesh, MB::Box(), look.trim, Vector3(0.0f, 0.2f + c.y + 0.08f, look.cabinZ),
            Vector3(c.x * 1.15f, 0.16f, c.z * 1.15f));
        Add(*mesh, MB::Cylinder(0.06f, 1.2f, 8), look.trim, Vector3(0.0f, 0.2f + c.y + 0.7f, look.cabinZ));
    }
    // Rail posts along the sides.
    for (int i = 0; i < 5; ++i) {
        float z = -look.length * 0.4f + i * look.length * 0.16f;
        for (float side : {-1.0f, 1.0f})
            Add(*mesh, MB::Cylinder(0.05f, 0.5f, 6), look.trim, Vector3(side * look.width * 0.46f, 0.45f, z));
    }
    mesh->RecalculateNormals();
    return Finish(mesh);
}

// Fish

namespace {

struct FishKind {
    const char* name;  // the table's English name, for the reader
    FishShape shape;
    Color back, belly, fin, mark;
    FishMarking marking;
    int marks;
    float size;  // on top of the growth along the table
    bool tallFin, spines;
};

// The thirty sea fish in table order (Fish_01 .. Fish_30). Kinds that share a stage differ
// in colour family and mostly in build too.
const std::vector<FishKind>& SeaFishKinds() {
    using S = FishShape;
    using M = FishMarking;
    static const std::vector<FishKind> kinds = {
        {"Sardine", S::Torpedo, Rgb(30, 100, 210), Rgb(225, 235, 245), Rgb(150, 190, 235), Rgb(15, 35, 90),
         M::Spots, 5, 0.9f, false, false},
        {"Anchovy", S::Slender, Rgb(20, 150, 120), Rgb(230, 245, 235), Rgb(120, 200, 170), Rgb(245, 252, 255),
         M::Stripe, 1, 0.95f, false, false},
        {"Herring", S::Deep, Rgb(120, 70, 190), Rgb(235, 225, 250), Rgb(185, 150, 230), Rgb(0, 0, 0), M::None,
         0, 1.0f, false, false},
        {"Mackerel", S::Torpedo, Rgb(40, 130, 80), Rgb(240, 240, 225), Rgb(110, 170, 120), Rgb(15, 45, 35),
         M::Bands, 7, 1.0f, false, false},
        {"Blue Tang", S::Deep, Rgb(25, 70, 225), Rgb(70, 120, 245), Rgb(255, 215, 30), Rgb(10, 20, 60),
         M::Stripe, 1, 0.9f, false, false},
        {"Clownfish", S::Deep, Rgb(255, 115, 15), Rgb(255, 160, 60), Rgb(255, 130, 40), Rgb(255, 255, 255),
         M::Bands, 3, 0.8f, false, false},
        {"Sea Bream", S::Deep, Rgb(235, 110, 130), Rgb(255, 215, 215), Rgb(245, 150, 160), Rgb(80, 170, 240),
         M::Spots, 7, 1.0f, false, false},
        {"Flounder", S::Flat, Rgb(150, 115, 70), Rgb(245, 240, 230), Rgb(175, 140, 95), Rgb(80, 60, 40),
         M::Spots, 7, 1.0f, false, false},
        {"Pufferfish", S::Round, Rgb(215, 190, 80), Rgb(250, 245, 225), Rgb(230, 205, 110), Rgb(90, 65, 30),
         M::Spots, 8, 0.85f, false, true},
        {"Squid", S::Squid, Rgb(235, 195, 240), Rgb(250, 235, 250), Rgb(225, 170, 235), Rgb(150, 60, 160),
         M::Spots, 8, 1.0f, false, false},
        {"Red Snapper", S::Torpedo, Rgb(220, 40, 45), Rgb(255, 190, 180), Rgb(240, 90, 80), Rgb(0, 0, 0),
         M::None, 0, 1.0f, true, false},
        {"Sea Bass", S::Torpedo, Rgb(70, 90, 160), Rgb(225, 230, 240), Rgb(100, 120, 180), Rgb(35, 45, 80),
         M::Stripe, 1, 1.0f, false, true},
        {"Cod", S::Torpedo, Rgb(175, 125, 50), Rgb(245, 235, 205), Rgb(190, 145, 80), Rgb(110, 75, 30),
         M::Spots, 9, 1.05f, false, false},
        {"Octopus", S::Octopus, Rgb(185, 70, 150), Rgb(240, 160, 200), Rgb(200, 90, 165), Rgb(120, 30, 90),
         M::Spots, 6, 1.0f, false, false},
        {"Lionfish", S::Deep, Rgb(40, 30, 35), Rgb(250, 240, 235), Rgb(205, 70, 55), Rgb(255, 250, 245),
         M::Bands, 7, 0.9f, true, true},
        {"Salmon", S::Torpedo, Rgb(225, 65, 110), Rgb(255, 200, 200), Rgb(200, 90, 110), Rgb(60, 55, 70),
         M::Spots, 8, 1.0f, false, false},
        {"Halibut", S::Flat, Rgb(75, 90, 55), Rgb(245, 245, 235), Rgb(95, 110, 70), Rgb(150, 165, 110),
         M::Spots, 8, 1.15f, false, false},
        {"Barracuda", S::Slender, Rgb(150, 170, 185), Rgb(245, 248, 250), Rgb(110, 125, 140), Rgb(55, 65, 80),
         M::Bands, 9, 1.05f, false, false},
        {"Mahi-Mahi", S::Deep, Rgb(40, 175, 85), Rgb(250, 220, 30), Rgb(50, 140, 200), Rgb(30, 110, 220),
         M::Spots, 8, 1.0f, true, false},
        {"Grouper", S::Deep, Rgb(135, 90, 55), Rgb(215, 185, 145), Rgb(150, 105, 65), Rgb(75, 45, 25),
         M::Spots, 10, 1.05f, false, true},
        {"Yellowtail", S::Torpedo, Rgb(55, 95, 195), Rgb(240, 245, 250), Rgb(250, 215, 35), Rgb(250, 215, 35),
         M::Stripe, 1, 1.0f, false, false},
        {"Stingray", S::Ray, Rgb(120, 110, 160), Rgb(245, 240, 245), Rgb(100, 90, 140), Rgb(180, 170, 210),
         M::Spots, 8, 1.0f, false, false},
        {"Moray Eel", S::Eel, Rgb(70, 135, 40), Rgb(185, 205, 90), Rgb(85, 150, 50), Rgb(30, 60, 20),
         M::Spots, 10, 1.0f, false, false},
        {"Swordfish", S::Billfish, Rgb(30, 100, 110), Rgb(210, 225, 225), Rgb(25, 80, 90), Rgb(0, 0, 0),
         M::None, 0, 1.0f, false, false},
        {"Sunfish", S::Sunfish, Rgb(170, 178, 195), Rgb(238, 238, 242), Rgb(140, 148, 165),
         Rgb(120, 128, 145), M::Spots, 6, 1.0f, false, false},
        {"Giant Trevally", S::Deep, Rgb(100, 90, 55), Rgb(215, 210, 175), Rgb(40, 40, 45), Rgb(0, 0, 0),
         M::None, 0, 1.05f, false, false},
        {"Marlin", S::Billfish, Rgb(25, 85, 215), Rgb(225, 235, 250), Rgb(20, 60, 170), Rgb(130, 200, 255),
         M::Bands, 7, 1.05f, true, false},
        {"Bluefin Tuna", S::Torpedo, Rgb(20, 35, 100), Rgb(215, 222, 238), Rgb(250, 205, 50), Rgb(0, 0, 0),
         M::None, 0, 1.1f, false, false},
        {"Hammerhead", S::Hammerhead, Rgb(120, 128, 138), Rgb(240, 240, 236), Rgb(100, 108, 118),
         Rgb(0, 0, 0), M::None, 0, 1.05f, true, false},
        {"Coelacanth", S::Deep, Rgb(70, 110, 165), Rgb(70, 95, 150), Rgb(45, 75, 140), Rgb(235, 240, 250),
         M::Spots, 10, 1.05f, false, false},
    };
    return kinds;
}

// The old fish are elders of these sea fish (OldFish_01 .. OldFish_08).
constexpr int kOldFishOf[8] = {21, 7, 5, 8, 23, 15, 19, 4};

int NumberAfter(const std::string& name, size_t prefixLength) {
    return std::atoi(name.c_str() + prefixLength);
}

}  // namespace

FishLook FishLookFor(const std::string& prefabName) {
    const auto& kinds = SeaFishKinds();
    int index = 0;
    const bool old = prefabName.rfind("OldFish_", 0) == 0;
    if (prefabName.rfind("Fish_", 0) == 0) index = NumberAfter(prefabName, 5) - 1;
    if (old) index = kOldFishOf[std::clamp(NumberAfter(prefabName, 8) - 1, 0, 7)];
    index = std::clamp(index, 0, static_cast<int>(kinds.size()) - 1);
    const FishKind& kind = kinds[static_cast<size_t>(index)];
    FishLook look;
    look.shape = kind.shape;
    look.back = kind.back, look.belly = kind.belly, look.fin = kind.fin, look.mark = kind.mark;
    look.marking = kind.marking, look.marks = kind.marks;
    look.tallFin = kind.tallFin, look.spines = kind.spines;
    const float grow = 1.2f * (1.0f + index * 0.045f) * kind.size;
    look.length = grow;
    look.width = 0.3f * grow;
    look.height = 0.38f * grow;
    if (old) {  // pale, whiskered elders, a little bigger than their young kin
        look.back = Mix(look.back, Rgb(235, 230, 220), 0.3f);  // frosted with age
        look.fin = Mix(look.fin, Rgb(235, 230, 220), 0.5f);
        look.mark = Mix(look.mark, Rgb(120, 110, 95), 0.4f);
        look.whiskers = true;
        look.length *= 1.15f, look.width *= 1.15f, look.height *= 1.15f;
    }
    if (prefabName == "GoldFish") {
        look.shape = FishShape::Deep;
        // A deep orange back with dark spots and red fins, the side seen from the boat: gold
        // enough to read as the prize, dark enough to stand out from the gold sea of a golden stage.
        look.back = Rgb(230, 110, 0);
        look.belly = Rgb(255, 225, 110);
        look.fin = Rgb(200, 50, 15);
        look.mark = Rgb(120, 35, 5);
        look.marking = FishMarking::Spots;
        look.marks = 6;
        look.tallFin = true;
        look.spines = false;
    }
    if (prefabName.find("_CPI") != std::string::npos) {
        // Event fish: their kind's build in festival colours, so they never pass for the everyday kind.
        look.fin = Rgb(255, 70, 200);
        look.mark = Rgb(255, 235, 80);
        look.back = Mix(look.back, Rgb(255, 60, 190), 0.4f);
        if (look.marking == FishMarking::None) look.marking = FishMarking::Bands, look.marks = 4;
    }
    return look;
}

namespace {

// A fin: a fan from `root` through `points` (a flat outline), with a face to either side, so
// the fish is drawn with its back faces dropped. Each face shares its corners.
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
            mesh.indices.insert(mesh.indices.end(), {first, facing > 0.0f ? a : b, facing > 0.0f ? b : a});
        }
    }
}

// Segment counts of a fish's round parts: the lofted body (sections along it, points around
// each section), the balls its eyes and pupils are made of, and the share of the close-up's
// segments that its small cones and balls keep.
struct Cut {
    int sections, around;
    std::shared_ptr<Mesh> (*eye)();
    std::shared_ptr<Mesh> (*pupil)();
    float roundness;
    int Segments(int full) const {
        return std::max(3, static_cast<int>(std::lround(static_cast<float>(full) * roundness)));
    }
    int Rings(int full) const {
        return std::max(2, static_cast<int>(std::lround(static_cast<float>(full) * roundness)));
    }
    // A close-up cone is round; a distant one a spike of a few sides sharing its corners.
    std::shared_ptr<Mesh> Cone(float radius, float height, int fullSegments) const {
        return roundness >= 1.0f ? MB::Cone(radius, height, fullSegments)
                                 : MB::Spike(radius, height, Segments(fullSegments));
    }
    // A thin rod along y centred on the origin: a cylinder close up, a spike from afar.
    std::shared_ptr<Mesh> Rod(float radius, float length, int fullSegments) const {
        if (roundness >= 1.0f) return MB::Cylinder(radius, length, fullSegments);
        auto spike = MB::Spike(radius, length, Segments(fullSegments));
        for (Vector3& v : spike->vertices) v.y -= length * 0.5f;
        return spike;
    }
};
// The distant cuts draw the body at a few dozen vertices: its markings are in the skin
// texture, not on the vertices, so they show on any cut. Around counts that are multiples of
// four keep a point at the top, the bottom and each side, so the outline keeps its height.
constexpr Cut kFullCut{28, 20, [] { return MB::Sphere(0.5f, 10, 8); }, [] { return MB::Sphere(0.5f, 8, 6); },
                       1.0f};
constexpr Cut kDistantCut{8, 8, [] { return MB::Icosahedron(0.5f); }, [] { return MB::Octahedron(0.5f); },
                          0.5f};
constexpr Cut kFarCut{5, 8, [] { return MB::Octahedron(0.5f); }, [] { return MB::Octahedron(0.5f); }, 0.35f};

// Colour of the body surface at length position s (0 tail .. 1 nose) and height v (-1 belly .. 1 back).
Color SkinAt(const FishLook& look, float s, float v, float side) {
    const float up = engine::Mathf::Clamp01(v * 0.5f + 0.5f);
    Color c = Mix(look.belly, look.back, engine::Mathf::Clamp01((up - 0.3f) * 2.2f));
    const bool body = s > 0.12f && s < 0.86f;
    switch (look.marking) {
        case FishMarking::None:
            break;
        case FishMarking::Bands: {
            float u = (s - 0.12f) / 0.74f * static_cast<float>(look.marks);
            if (body && u - std::floor(u) < 0.38f && v > -0.75f) c = look.mark;
            break;
        }
        case FishMarking::Stripe:
            if (body && std::fabs(v - 0.05f) < 0.2f) c = look.mark;
            break;
        case FishMarking::Spots:
            for (int i = 0; i < look.marks; ++i) {
                float ss = 0.2f + 0.62f * (look.marks > 1 ? static_cast<float>(i) / (look.marks - 1) : 0.5f);
                float vv = (i % 2 == 0 ? 0.45f : 0.0f) + 0.05f * static_cast<float>(i % 3);
                float ds = (s - ss) * 5.5f, dv = (v - vv) * 1.4f;
                if (ds * ds + dv * dv < 0.16f && side != 0.0f) c = look.mark;
            }
            break;
    }
    return c;
}

// Where a body's colours come from: the look's skin texture (white vertices with uv into it),
// or its vertices (the creatures' lofted parts, whose material has no texture).
enum class SkinPaint { Texture, Vertices };

// A lofted body along z with elliptical sections: `fullAt` is where it is widest (0 tail .. 1
// nose), `tail` the share of the width left at the tail. Centred on `center`. The rings run
// from the tail to the last section before the nose, which is one point.
void Body(Mesh& mesh, const FishLook& look, const Cut& cut, Vector3 center, float length, float width,
          float height, float fullAt, float tail, SkinPaint paint = SkinPaint::Texture) {
    const int sections = cut.sections, around = cut.around;
    const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    if (paint == SkinPaint::Texture) mesh.uv.resize(base, Vector2(0.0f));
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
    for (uint32_t k = 1; k + 1 < ring; ++k)  // close the tail end
        mesh.indices.insert(mesh.indices.end(), {base, base + k + 1, base + k});
}

void Eyes(Mesh& mesh, const Cut& cut, const Vector3& left, const Vector3& right, float size) {
    for (const Vector3& at : {left, right}) {
        const float side = at.x < 0.0f ? -1.0f : 1.0f;
        Add(mesh, cut.eye(), Color(1, 1, 1), at, Vector3(size));
        Add(mesh, cut.pupil(), Color(0.04f, 0.04f, 0.07f),
            at + Vector3(side * size * 0.28f, 0.0f, size * 0.12f), Vector3(size * 0.6f));
    }
}

// The forked tail fin behind z = `rootZ`, `span` tall.
void TailFin(Mesh& mesh, const FishLook& look, float rootZ, float span, float reach) {
    const Vector3 root(0.0f, 0.0f, rootZ + reach * 0.15f);
    Fin(mesh, root,
        {Vector3(0.0f, span * 0.5f, rootZ - reach), Vector3(0.0f, span * 0.1f, rootZ - reach * 0.6f),
         Vector3(0.0f, -span * 0.1f, rootZ - reach * 0.6f), Vector3(0.0f, -span * 0.5f, rootZ - reach)},
        look.fin);
}

void SideFins(Mesh& mesh, const FishLook& look, float x, float y, float z, float size) {
    for (float side : {-1.0f, 1.0f})
        Fin(mesh, Vector3(side * x, y, z),
            {Vector3(side * (x + size * 0.9f), y - size * 0.35f, z - size * 0.6f),
             Vector3(side * (x + size * 0.5f), y - size * 0.5f, z - size * 1.0f)},
            look.fin);
}

void Whiskers(Mesh& mesh, const Cut& cut, float x, float y, float z, float size) {
    for (float side : {-1.0f, 1.0f})
        Add(mesh, cut.Rod(size * 0.035f, size * 0.9f, 5), Rgb(235, 225, 200),
            Vector3(side * (x + size * 0.25f), y - size * 0.3f, z), Vector3(1.0f),
            engine::Quat::Euler(-30.0f, 0.0f, side * 55.0f));
}

// The spindle fish and its kin: a lofted body with tail, back, belly and side fins.
void SpindleFish(Mesh& mesh, const FishLook& look, const Cut& cut) {
    float l = look.length, w = look.width, h = look.height, fullAt = 0.58f, tail = 0.14f;
    switch (look.shape) {
        case FishShape::Slender:
            w *= 0.6f, h *= 0.55f, fullAt = 0.5f;
            break;
        case FishShape::Deep:
            l *= 0.85f, w *= 0.8f, h *= 1.75f, fullAt = 0.6f, tail = 0.12f;
            break;
        case FishShape::Round:
            l *= 0.75f, w *= 2.2f, h *= 1.8f, fullAt = 0.5f, tail = 0.2f;
            break;
        case FishShape::Billfish:
            w *= 0.8f, h *= 0.85f, fullAt = 0.6f, tail = 0.1f;
            break;
        case FishShape::Hammerhead:
            w *= 0.85f, h *= 0.8f, fullAt = 0.65f, tail = 0.12f;
            break;
        default:
            break;
    }
    Body(mesh, look, cut, Vector3(0.0f), l, w, h, fullAt, tail);
    const float tailZ = -l * 0.5f;
    TailFin(mesh, look, tailZ, h * (look.shape == FishShape::Round ? 0.8f : 1.25f), l * 0.28f);
    // Back fin: a crest (or a sail) over the middle of the back.
    const float crest = look.tallFin ? h * 0.95f : h * 0.45f;
    const float top = h * 0.5f;
    Fin(mesh, Vector3(0.0f, top * 0.8f, -l * 0.25f),
        {Vector3(0.0f, top * 0.85f, l * 0.2f), Vector3(0.0f, top + crest, l * 0.05f),
         Vector3(0.0f, top + crest * 0.6f, -l * 0.15f), Vector3(0.0f, top * 0.7f, -l * 0.3f)},
        look.fin);
    if (look.spines)  // spines along the crest
        for (int i = 0; i < 5; ++i) {
            float z = l * (0.15f - 0.08f * i);
            Add(mesh, cut.Cone(h * 0.04f, crest * 1.3f, 5), look.mark, Vector3(0.0f, top * 0.85f, z),
                Vector3(1.0f), engine::Quat::Euler(-10.0f, 0.0f, 0.0f));
        }
    // Belly fin.
    Fin(mesh, Vector3(0.0f, -top * 0.8f, -l * 0.2f),
        {Vector3(0.0f, -top * 0.8f, -l * 0.02f), Vector3(0.0f, -top - h * 0.25f, -l * 0.12f),
         Vector3(0.0f, -top * 0.7f, -l * 0.3f)},
        look.fin);
    SideFins(mesh, look, w * 0.42f, -h * 0.12f, l * 0.15f, h * 0.45f);
    Eyes(mesh, cut, Vector3(-w * 0.36f, h * 0.12f, l * 0.3f), Vector3(w * 0.36f, h * 0.12f, l * 0.3f),
         h * 0.24f);
    if (look.shape == FishShape::Round)  // a pufferfish's prickles
        for (int i = 0; i < 12; ++i) {
            Quaternion r = engine::Quat::Euler(-60.0f + 40.0f * (i % 4), 30.0f * i, 0.0f);
            Add(mesh, cut.Cone(h * 0.04f, h * 0.22f, 5), look.mark, r * Vector3(0.0f, h * 0.48f, 0.0f),
                Vector3(1.0f), r);
        }
    if (look.shape == FishShape::Billfish)
        Add(mesh, cut.Cone(h * 0.07f, l * 0.55f, 8), Mix(look.back, Color(0, 0, 0), 0.3f),
            Vector3(0.0f, h * 0.02f, l * 0.45f), Vector3(1.0f), engine::Quat::Euler(90.0f, 0.0f, 0.0f));
    if (look.shape == FishShape::Hammerhead) {
        Add(mesh, MB::Sphere(0.5f, cut.Segments(14), cut.Rings(8)), look.back,
            Vector3(0.0f, h * 0.05f, l * 0.44f), Vector3(w * 2.6f, h * 0.25f, l * 0.12f));
        Eyes(mesh, cut, Vector3(-w * 1.3f, h * 0.08f, l * 0.44f), Vector3(w * 1.3f, h * 0.08f, l * 0.44f),
             h * 0.2f);
    }
    if (look.whiskers) Whiskers(mesh, cut, w * 0.3f, 0.0f, l * 0.42f, h);
}

// Flounder and halibut: a wide oval lying on its side, both eyes on the upper face.
void FlatFish(Mesh& mesh, const FishLook& look, const Cut& cut) {
    const float l = look.length, w = look.width * 2.6f, h = look.height * 0.32f;
    Body(mesh, look, cut, Vector3(0.0f), l, w, h, 0.55f, 0.18f);
    // The fringe fin around the body and the tail.
    for (float side : {-1.0f, 1.0f})
        Fin(mesh, Vector3(side * w * 0.3f, 0.0f, -l * 0.3f),
            {Vector3(side * w * 0.45f, 0.0f, -l * 0.25f), Vector3(side * w * 0.62f, 0.0f, 0.0f),
             Vector3(side * w * 0.45f, 0.0f, l * 0.3f)},
            look.fin);
    Fin(mesh, Vector3(0.0f, 0.0f, -l * 0.45f),
        {Vector3(-w * 0.35f, 0.0f, -l * 0.75f), Vector3(0.0f, 0.0f, -l * 0.65f),
         Vector3(w * 0.35f, 0.0f, -l * 0.75f)},
        look.fin);
    Eyes(mesh, cut, Vector3(-w * 0.1f, h * 0.45f, l * 0.3f), Vector3(w * 0.1f, h * 0.45f, l * 0.33f),
         h * 0.9f);
    if (look.whiskers) Whiskers(mesh, cut, w * 0.1f, h * 0.3f, l * 0.42f, h * 2.0f);
}

// A stingray: a flat kite of wings, a thin whip of a tail.
void Ray(Mesh& mesh, const FishLook& look, const Cut& cut) {
    const float l = look.length, span = look.length * 1.2f, h = look.height * 0.3f;
    Body(mesh, look, cut, Vector3(0.0f), l * 0.8f, span * 0.35f, h, 0.5f, 0.2f);
    for (float side : {-1.0f, 1.0f}) {
        const Color wing = Mix(look.back, look.mark, 0.25f);
        Fin(mesh, Vector3(0.0f, h * 0.2f, l * 0.35f),
            {Vector3(side * span * 0.25f, h * 0.1f, l * 0.2f), Vector3(side * span * 0.55f, 0.0f, -l * 0.05f),
             Vector3(side * span * 0.2f, h * 0.1f, -l * 0.35f), Vector3(0.0f, h * 0.2f, -l * 0.4f)},
            wing);
    }
    Add(mesh, cut.Cone(h * 0.25f, l * 0.9f, 6), look.fin, Vector3(0.0f, 0.0f, -l * 0.35f), Vector3(1.0f),
        engine::Quat::Euler(-90.0f, 0.0f, 0.0f));
    Eyes(mesh, cut, Vector3(-span * 0.08f, h * 0.5f, l * 0.22f), Vector3(span * 0.08f, h * 0.5f, l * 0.22f),
         h * 0.9f);
}

// A moray: a long body with one fin all along its back.
void Eel(Mesh& mesh, const FishLook& look, const Cut& cut) {
    const float l = look.length * 1.7f, w = look.width * 0.55f, h = look.height * 0.6f;
    Body(mesh, look, cut, Vector3(0.0f), l, w, h, 0.75f, 0.08f);
    // In pieces along the body, so the fin sways with it.
    const int pieces = cut.Rings(8);
    for (int i = 0; i < pieces; ++i) {
        float z0 = -l * 0.48f + l * 0.8f * i / pieces, z1 = z0 + l * 0.8f / pieces;
        Fin(mesh, Vector3(0.0f, h * 0.4f, z0),
            {Vector3(0.0f, h * 0.75f, z0), Vector3(0.0f, h * 0.75f, z1), Vector3(0.0f, h * 0.4f, z1)},
            look.fin);
    }
    Eyes(mesh, cut, Vector3(-w * 0.38f, h * 0.2f, l * 0.4f), Vector3(w * 0.38f, h * 0.2f, l * 0.4f),
         h * 0.22f);
    Add(mesh, MB::Box(), Rgb(40, 20, 25), Vector3(0.0f, -h * 0.1f, l * 0.47f),
        Vector3(w * 0.5f, h * 0.08f, l * 0.04f));
}

// A squid: the mantle leads with its two side fins; the arms trail behind the eyes.
void Squid(Mesh& mesh, const FishLook& look, const Cut& cut) {
    const float l = look.length, w = look.width * 0.9f;
    Body(mesh, look, cut, Vector3(0.0f, 0.0f, l * 0.1f), l * 0.8f, w, w, 0.35f, 0.45f);
    for (float side : {-1.0f, 1.0f})
        Fin(mesh, Vector3(side * w * 0.2f, 0.0f, l * 0.5f),
            {Vector3(side * w * 0.95f, 0.0f, l * 0.3f), Vector3(side * w * 0.3f, 0.0f, l * 0.12f)}, look.fin);
    const float headZ = -l * 0.32f;
    Add(mesh, MB::Sphere(0.5f, cut.Segments(12), cut.Rings(8)), look.belly, Vector3(0.0f, 0.0f, headZ),
        Vector3(w * 0.85f, w * 0.8f, l * 0.16f));
    Eyes(mesh, cut, Vector3(-w * 0.4f, w * 0.1f, headZ), Vector3(w * 0.4f, w * 0.1f, headZ), w * 0.3f);
    for (int i = 0; i < 10; ++i) {
        const float a = i * 36.0f;
        const float reach = i < 2 ? l * 0.75f : l * 0.42f;  // two long hunting tentacles
        Vector3 from(std::cos(glm::radians(a)) * w * 0.25f, std::sin(glm::radians(a)) * w * 0.25f,
                     headZ - l * 0.06f);
        Add(mesh, cut.Cone(w * 0.07f, reach, 5), look.fin, from, Vector3(1.0f),
            engine::Quat::Euler(-90.0f - std::sin(glm::radians(a)) * 8.0f, std::cos(glm::radians(a)) * 8.0f,
                                0.0f));
    }
}

// An octopus: a round head above eight arms that spread out behind it.
void Octopus(Mesh& mesh, const FishLook& look, const Cut& cut) {
    const float l = look.length, r = look.width * 1.4f;
    Body(mesh, look, cut, Vector3(0.0f, r * 0.35f, l * 0.05f), l * 0.55f, r * 1.2f, r * 1.1f, 0.45f, 0.3f);
    Eyes(mesh, cut, Vector3(-r * 0.45f, r * 0.45f, l * 0.22f), Vector3(r * 0.45f, r * 0.45f, l * 0.22f),
         r * 0.3f);
    for (int i = 0; i < 8; ++i) {
        const float yaw = -70.0f + i * 20.0f + 180.0f;  // spread behind and to the sides
        Quaternion turn = engine::Quat::Euler(0.0f, yaw, 0.0f);
        Add(mesh, cut.Cone(r * 0.16f, l * 0.6f, 6), i % 2 ? look.back : Mix(look.back, look.belly, 0.3f),
            turn * Vector3(0.0f, -r * 0.05f, r * 0.2f), Vector3(1.0f, 1.0f, 1.0f),
            turn * engine::Quat::Euler(80.0f, 0.0f, 0.0f));
    }
}

// An ocean sunfish: a tall disc, one long fin up and one down, a frill for a tail.
void Sunfish(Mesh& mesh, const FishLook& look, const Cut& cut) {
    const float l = look.length * 0.8f, w = look.width * 0.6f, h = look.height * 2.0f;
    Body(mesh, look, cut, Vector3(0.0f), l, w, h, 0.45f, 0.55f);
    Fin(mesh, Vector3(0.0f, h * 0.35f, -l * 0.2f),
        {Vector3(0.0f, h * 0.4f, -l * 0.05f), Vector3(0.0f, h * 1.0f, -l * 0.3f),
         Vector3(0.0f, h * 0.3f, -l * 0.42f)},
        look.fin);
    Fin(mesh, Vector3(0.0f, -h * 0.35f, -l * 0.2f),
        {Vector3(0.0f, -h * 0.4f, -l * 0.05f), Vector3(0.0f, -h * 1.0f, -l * 0.3f),
         Vector3(0.0f, -h * 0.3f, -l * 0.42f)},
        look.fin);
    Fin(mesh, Vector3(0.0f, 0.0f, -l * 0.45f),
        {Vector3(0.0f, h * 0.3f, -l * 0.5f), Vector3(0.0f, 0.0f, -l * 0.62f),
         Vector3(0.0f, -h * 0.3f, -l * 0.5f)},
        look.fin);
    SideFins(mesh, look, w * 0.4f, 0.0f, l * 0.1f, h * 0.15f);
    Eyes(mesh, cut, Vector3(-w * 0.38f, h * 0.1f, l * 0.3f), Vector3(w * 0.38f, h * 0.1f, l * 0.3f),
         h * 0.1f);
}

}  // namespace

std::shared_ptr<engine::Mesh> FishBody(const FishLook& look, FishDetail detail) {
    const Cut& cut = detail == FishDetail::Full      ? kFullCut
                     : detail == FishDetail::Distant ? kDistantCut
                                                     : kFarCut;
    auto mesh = std::make_shared<Mesh>();
    switch (look.shape) {
        case FishShape::Flat:
            FlatFish(*mesh, look, cut);
            break;
        case FishShape::Ray:
            Ray(*mesh, look, cut);
            break;
        case FishShape::Eel:
            Eel(*mesh, look, cut);
            break;
        case FishShape::Squid:
            Squid(*mesh, look, cut);
            break;
        case FishShape::Octopus:
            Octopus(*mesh, look, cut);
            break;
        case FishShape::Sunfish:
            Sunfish(*mesh, look, cut);
            break;
        default:
            SpindleFish(*mesh, look, cut);
            break;
    }
    mesh->uv.resize(mesh->vertices.size(), Vector2(0.0f));  // fins and the rest: the white row
    mesh->RecalculateNormals();
    return Finish(mesh);
}

// The skin texture: columns from the tail (left) to the nose, rows from the back (top) to the
// belly, evenly in the angle around the body, so each ring of a cut samples it at its own
// points. Both flanks share the rows. The bottom row is white: the parts that are not skin
// (fins, eyes, spines) keep their vertex colours through it.
namespace {
constexpr int kSkinWidth = 64, kSkinHeight = 32;
constexpr int kSkinRows = kSkinHeight - 1;  // painted rows above the white one
}  // namespace

engine::Vector2 FishSkinUv(float along, float height) {
    const float up = std::asin(std::clamp(height, -1.0f, 1.0f)) / engine::Mathf::PI + 0.5f;
    const float column = engine::Mathf::Clamp01(along) * (kSkinWidth - 1) + 0.5f;
    const float row = (1.0f - up) * (kSkinRows - 1) + 0.5f;  // from the top, between texel centres
    return {column / kSkinWidth, 1.0f - row / kSkinHeight};
}

std::shared_ptr<engine::Texture> FishSkin(const FishLook& look) {
    return std::make_shared<engine::Texture>(kSkinWidth, kSkinHeight, [look] {
        std::vector<uint8_t> rgba(static_cast<size_t>(kSkinWidth) * kSkinHeight * 4, 255);
        for (int y = 0; y < kSkinRows; ++y) {
            const float up = 1.0f - static_cast<float>(y) / (kSkinRows - 1);
            const float height = std::sin((up - 0.5f) * engine::Mathf::PI);
            for (int x = 0; x < kSkinWidth; ++x) {
                const Color c = SkinAt(look, static_cast<float>(x) / (kSkinWidth - 1), height, 1.0f);
                uint8_t* texel = &rgba[(static_cast<size_t>(y) * kSkinWidth + x) * 4];
                texel[0] = static_cast<uint8_t>(engine::Mathf::Clamp01(c.r) * 255.0f + 0.5f);
                texel[1] = static_cast<uint8_t>(engine::Mathf::Clamp01(c.g) * 255.0f + 0.5f);
                texel[2] = static_cast<uint8_t>(engine::Mathf::Clamp01(c.b) * 255.0f + 0.5f);
            }
        }
        return rgba;
    });
}

// Creatures

namespace {

// A lofted part along the direction `rotation` turns +z to, painted as `look` paints a fish.
void LoftedPart(Mesh& into, const FishLook& look, const Vector3& offset, const Quaternion& rotation,
                float length, float width, float height, float fullAt, float tail) {
    Mesh part;
    Body(part, look, kFullCut, Vector3(0.0f), length, width, height, fullAt, tail, SkinPaint::Vertices);
    into.Append(part, offset, rotation);
}

FishLook Skin(const Color& back, const Color& belly, FishMarking marking = FishMarking::None, int marks = 0,
              const Color& mark = Color(0, 0, 0, 1)) {
    FishLook look;
    look.back = back, look.belly = belly, look.fin = back, look.mark = mark;
    look.marking = marking, look.marks = marks;
    return look;
}

void Smile(Mesh& mesh, const Vector3& center, float width, const Color& color) {
    for (int i = 0; i < 5; ++i) {
        float t = (i - 2) / 2.0f;
        Add(mesh, MB::Sphere(0.5f, 6, 4), color,
            center + Vector3(t * width * 0.5f, t * t * width * 0.18f, 0.0f), Vector3(width * 0.16f));
    }
}

// Eyes looking along +z: white, coloured iris, dark pupil.
void FaceEyes(Mesh& mesh, const Vector3& center, float apart, float size, const Color& iris) {
    for (float side : {-1.0f, 1.0f}) {
        Vector3 at = center + Vector3(side * apart * 0.5f, 0.0f, 0.0f);
        Add(mesh, MB::Sphere(0.5f, 12, 8), Color(1, 1, 1), at, Vector3(size, size, size * 0.6f));
        Add(mesh, MB::Sphere(0.5f, 10, 6), iris, at + Vector3(0.0f, 0.0f, size * 0.25f),
            Vector3(size * 0.55f, size * 0.55f, size * 0.2f));
        Add(mesh, MB::Sphere(0.5f, 8, 6), Color(0.03f, 0.03f, 0.05f), at + Vector3(0.0f, 0.0f, size * 0.33f),
            Vector3(size * 0.28f, size * 0.28f, size * 0.1f));
    }
}

using Tone = std::function<Color(Color)>;

void Mermaid(CreatureParts& parts, Mesh& body, Mesh& head, Mesh& tail, bool royal, const Tone& tone) {
    const Color skin = tone(Rgb(255, 214, 182));
    const Color tailColor = tone(royal ? Rgb(170, 60, 210) : Rgb(30, 190, 165));
    const Color hair = tone(royal ? Rgb(250, 205, 60) : Rgb(235, 95, 40));
    const Color shell = tone(royal ? Rgb(255, 215, 0) : Rgb(250, 125, 160));
    // Torso, hips to shoulders, with a shell top and two arms.
    Add(body, MB::Capsule(0.3f, 1.05f, 14, 6), skin, Vector3(0.0f, 0.35f, 0.0f), Vector3(1.0f, 1.0f, 0.8f));
    for (float side : {-1.0f, 1.0f}) {
        Add(body, MB::Sphere(0.5f, 10, 8), shell, Vector3(side * 0.13f, 0.55f, 0.18f),
            Vector3(0.26f, 0.22f, 0.16f));
        Add(body, MB::Capsule(0.08f, 0.75f, 8, 4), skin, Vector3(side * 0.36f, 0.45f, 0.08f), Vector3(1.0f),
            engine::Quat::Euler(-25.0f, 0.0f, side * 22.0f));
    }
    Add(body, MB::Cylinder(0.31f, 0.12f, 16), Mix(tailColor, Color(1, 1, 1), 0.3f), Vector3(0.0f),
        Vector3(1.0f, 1.0f, 0.82f));
    // Head: face, eyes, smile, and long hair down the back.
    Add(head, MB::Sphere(0.3f, 16, 12), skin);
    FaceEyes(head, Vector3(0.0f, 0.04f, 0.25f), 0.2f, 0.11f,
             tone(royal ? Rgb(120, 60, 200) : Rgb(40, 140, 200)));
    Smile(head, Vector3(0.0f, -0.12f, 0.27f), 0.14f, Rgb(200, 70, 90));
    Add(head, MB::Sphere(0.34f, 16, 12), hair, Vector3(0.0f, 0.08f, -0.08f), Vector3(1.08f, 1.0f, 1.1f));
    Add(head, MB::Capsule(0.2f, 0.9f, 10, 4), hair, Vector3(0.0f, -0.35f, -0.22f), Vector3(1.3f, 1.0f, 0.5f));
    if (royal)
        for (int i = 0; i < 5; ++i) {
            Quaternion r = engine::Quat::Euler(0.0f, -60.0f + i * 30.0f, 0.0f);
            Add(head, MB::Cone(0.05f, 0.2f, 5), Rgb(255, 215, 0), r * Vector3(0.0f, 0.3f, 0.2f));
        }
    // A scaled tail down to a broad fluke.
    FishLook scales = Skin(tailColor, Mix(tailColor, Color(1, 1, 1), 0.45f), FishMarking::Bands, 6,
                           Mix(tailColor, Color(0, 0, 0), 0.25f));
    LoftedPart(tail, scales, Vector3(0.0f, -0.55f, 0.0f), engine::Quat::Euler(-90.0f, 0.0f, 0.0f), 1.2f, 0.6f,
               0.45f, 0.8f, 0.22f);
    const Color fluke = Mix(tailColor, Color(1, 1, 1), 0.2f);
    for (float side : {-1.0f, 1.0f})
        Fin(tail, Vector3(0.0f, -1.1f, 0.0f),
            {Vector3(side * 0.12f, -1.12f, 0.0f), Vector3(side * 0.6f, -1.45f, 0.0f),
             Vector3(side * 0.45f, -1.6f, 0.0f), Vector3(0.0f, -1.35f, 0.0f)},
            fluke);
    parts.headOffset = Vector3(0, 1.25f, 0);
    parts.tailOffset = Vector3(0, -0.2f, 0);
    parts.size = 1.4f;
    parts.swimsLying = true;
}

void Starfish(CreatureParts& parts, Mesh& body, Mesh& head, Mesh& tail, bool royal, const Tone& tone) {
    const Color pink = tone(royal ? Rgb(255, 120, 50) : Rgb(255, 135, 170));
    const Color dots = tone(royal ? Rgb(255, 215, 60) : Rgb(255, 215, 230));
    Add(body, MB::Sphere(0.5f, 14, 10), pink, Vector3(0.0f), Vector3(0.8f, 0.8f, 0.38f));
    for (int arm = 0; arm < 5; ++arm) {
        Quaternion r = engine::Quat::Euler(0, 0, arm * 72.0f);
        Add(body, MB::Cone(0.22f, 0.75f, 12), pink, r * Vector3(0, 0.25f, 0), Vector3(1, 1, 0.6f), r);
        for (int d = 0; d < 3; ++d)
            Add(body, MB::Sphere(0.5f, 6, 4), dots, r * Vector3(0.0f, 0.4f + d * 0.15f, 0.09f - d * 0.015f),
                Vector3(0.07f - d * 0.012f));
    }
    FaceEyes(head, Vector3(0.0f, 0.02f, 0.15f), 0.22f, 0.14f, Rgb(60, 120, 60));
    Smile(head, Vector3(0.0f, -0.14f, 0.17f), 0.18f, Rgb(120, 20, 40));
    Add(tail, MB::Sphere(0.5f, 6, 4), pink, Vector3(0.0f), Vector3(0.1f));
    parts.headOffset = Vector3(0, 0.15f, 0);
    parts.size = 2.0f;
}

void Sponge(CreatureParts& parts, Mesh& body, Mesh& head, Mesh& tail, bool royal, const Tone& tone) {
    const Color yellow = tone(royal ? Rgb(255, 200, 30) : Rgb(250, 235, 80));
    const Color pores = Mix(yellow, Rgb(150, 130, 30), 0.55f);
    Add(body, MB::Box(), yellow, Vector3(0.0f), Vector3(0.9f, 1.0f, 0.35f));
    for (int i = 0; i < 7; ++i)
        Add(body, MB::Sphere(0.5f, 6, 4), pores,
            Vector3(-0.34f + (i % 4) * 0.23f, -0.32f + (i / 4) * 0.5f, 0.17f),
            Vector3(0.1f + 0.03f * (i % 2)));
    for (float side : {-1.0f, 1.0f})  // arms
        Add(body, MB::Cylinder(0.04f, 0.5f, 6), yellow, Vector3(side * 0.55f, -0.05f, 0.0f), Vector3(1.0f),
            engine::Quat::Euler(0.0f, 0.0f, side * 60.0f));
    FaceEyes(head, Vector3(0.0f, 0.02f, 0.02f), 0.32f, 0.24f, Rgb(60, 140, 230));
    Add(head, MB::Capsule(0.05f, 0.22f, 8, 3), yellow, Vector3(0.0f, -0.12f, 0.08f), Vector3(1.0f),
        engine::Quat::Euler(90.0f, 0.0f, 0.0f));
    Smile(head, Vector3(0.0f, -0.28f, 0.03f), 0.4f, Rgb(140, 30, 40));
    for (float side : {-1.0f, 1.0f})
        Add(head, MB::Box(), Color(1, 1, 1), Vector3(side * 0.05f, -0.3f, 0.04f),
            Vector3(0.07f, 0.08f, 0.02f));
    // Brown shorts, then legs with white socks and black shoes.
    const Color shorts = tone(royal ? Rgb(200, 150, 30) : Rgb(150, 90, 40));
    Add(tail, MB::Box(), shorts, Vector3(0.0f), Vector3(0.9f, 0.25f, 0.37f));
    Add(tail, MB::Box(), Color(1, 1, 1), Vector3(0.0f, 0.1f, 0.0f), Vector3(0.91f, 0.06f, 0.38f));
    for (float side : {-1.0f, 1.0f}) {
        Add(tail, MB::Cylinder(0.04f, 0.3f, 6), yellow, Vector3(side * 0.2f, -0.27f, 0.0f));
        Add(tail, MB::Cylinder(0.05f, 0.12f, 6), Color(1, 1, 1), Vector3(side * 0.2f, -0.45f, 0.0f));
        Add(tail, MB::Sphere(0.5f, 8, 6), Rgb(20, 20, 25), Vector3(side * 0.2f, -0.53f, 0.05f),
            Vector3(0.14f, 0.09f, 0.2f));
    }
    parts.headOffset = Vector3(0, 0.2f, 0.2f);
    parts.tailOffset = Vector3(0, -0.55f, 0);
    parts.size = 1.8f;
}

// Sea beasts: one long lofted body along +z, a head with its snout, and a tail.
void SeaBeast(CreatureParts& parts, Mesh& body, Mesh& head, Mesh& tail, const std::string& name) {
    Color skin = Rgb(120, 150, 190), bellyColor = Rgb(230, 235, 240);
    float length = 2.2f, girth = 0.8f;
    FishMarking marking = FishMarking::None;
    Color mark(0, 0, 0, 1);
    if (name == "Crocodile")
        skin = Rgb(70, 125, 55), bellyColor = Rgb(205, 210, 140), length = 2.4f, girth = 0.6f;
    if (name == "Manatee")
        skin = Rgb(140, 140, 135), bellyColor = Rgb(190, 188, 180), length = 2.0f, girth = 1.0f;
    if (name == "Narwhal") {
        skin = Rgb(150, 160, 180), bellyColor = Rgb(235, 238, 242), length = 2.4f;
        marking = FishMarking::Spots, mark = Rgb(80, 90, 110);
    }
    if (name == "Orca") skin = Rgb(22, 22, 30), bellyColor = Rgb(248, 248, 248), length = 2.8f, girth = 0.9f;
    const FishLook hide = Skin(skin, bellyColor, marking, 9, mark);
    LoftedPart(body, hide, Vector3(0.0f), engine::Quat::Identity, length, girth, girth * 0.9f, 0.6f, 0.35f);
    // Back fin and flippers.
    const float top = girth * 0.42f;
    if (name == "Orca" || name == "Dolphin")
        Fin(body, Vector3(0.0f, top, -0.2f),
            {Vector3(0.0f, top, 0.3f), Vector3(0.0f, top + (name == "Orca" ? 0.9f : 0.45f), -0.25f),
             Vector3(0.0f, top, -0.45f)},
            skin);
    for (float side : {-1.0f, 1.0f})
        Fin(body, Vector3(side * girth * 0.4f, -girth * 0.2f, length * 0.2f),
            {Vector3(side * girth * 0.95f, -girth * 0.45f, length * 0.02f),
             Vector3(side * girth * 0.7f, -girth * 0.4f, -length * 0.06f)},
            name == "Crocodile" ? skin : Mix(skin, bellyColor, 0.2f));
    if (name == "Crocodile") {
        for (int i = 0; i < 7; ++i)  // the ridge of scutes
            Add(body, MB::Cone(0.06f, 0.14f, 4), Mix(skin, Color(0, 0, 0), 0.25f),
                Vector3(0.0f, top * 0.95f, length * (0.35f - i * 0.1f)));
        for (float side : {-1.0f, 1.0f})
            for (float z : {length * 0.25f, -length * 0.25f})
                Add(body, MB::Capsule(0.08f, 0.45f, 8, 3), skin,
                    Vector3(side * girth * 0.5f, -girth * 0.35f, z), Vector3(1.0f),
                    engine::Quat::Euler(0.0f, 0.0f, side * 50.0f));
    }
    if (name == "Orca") {  // the white patch behind the eye and the grey saddle
        for (float side : {-1.0f, 1.0f})
            Add(body, MB::Sphere(0.5f, 10, 6), Color(1, 1, 1),
                Vector3(side * girth * 0.36f, girth * 0.15f, length * 0.32f), Vector3(0.1f, 0.18f, 0.4f));
        Add(body, MB::Sphere(0.5f, 10, 6), Rgb(120, 120, 130), Vector3(0.0f, top * 0.92f, -length * 0.15f),
            Vector3(girth * 0.5f, 0.1f, 0.5f));
    }
    // Head with eyes and the snout of its kind.
    Add(head, MB::Sphere(0.5f, 16, 10), skin, Vector3(0.0f), Vector3(girth * 0.8f, girth * 0.72f, 0.85f));
    Add(head, MB::Sphere(0.5f, 12, 8), bellyColor, Vector3(0.0f, -girth * 0.12f, 0.05f),
        Vector3(girth * 0.66f, girth * 0.5f, 0.75f));
    const float eyeX = girth * 0.32f;
    for (float side : {-1.0f, 1.0f}) {
        Add(head, MB::Sphere(0.5f, 8, 6), Color(1, 1, 1), Vector3(side * eyeX, girth * 0.12f, 0.18f),
            Vector3(0.13f));
        Add(head, MB::Sphere(0.5f, 8, 6), Color(0.04f, 0.04f, 0.05f),
            Vector3(side * (eyeX + 0.03f), girth * 0.13f, 0.21f), Vector3(0.08f));
    }
    if (name == "Dolphin")  // the beak
        Add(head, MB::Capsule(0.12f, 0.55f, 10, 4), skin, Vector3(0.0f, -0.08f, 0.5f),
            Vector3(1.0f, 0.8f, 1.0f), engine::Quat::Euler(90.0f, 0.0f, 0.0f));
    if (name == "Narwhal")  // the spiral tusk
        for (int i = 0; i < 6; ++i)
            Add(head, MB::Cone(0.07f - i * 0.01f, 0.32f, 8), i % 2 ? Rgb(245, 240, 220) : Rgb(215, 205, 180),
                Vector3(0.0f, 0.05f, 0.35f + i * 0.22f), Vector3(1.0f),
                engine::Quat::Euler(90.0f, i * 30.0f, 0.0f));
    if (name == "Crocodile") {
        Add(head, MB::Box(), skin, Vector3(0.0f, -0.08f, 0.55f), Vector3(0.42f, 0.2f, 0.85f));
        for (int i = 0; i < 6; ++i)
            for (float side : {-1.0f, 1.0f})
                Add(head, MB::Cone(0.025f, 0.08f, 4), Color(1, 1, 1),
                    Vector3(side * 0.19f, -0.2f, 0.25f + i * 0.12f), Vector3(1.0f),
                    engine::Quat::Euler(180.0f, 0.0f, 0.0f));
        for (float side : {-1.0f, 1.0f})
            Add(head, MB::Sphere(0.5f, 8, 6), Rgb(230, 200, 40), Vector3(side * 0.14f, 0.22f, 0.2f),
                Vector3(0.12f));
    }
    if (name == "Manatee") {
        Add(head, MB::Sphere(0.5f, 12, 8), Mix(skin, bellyColor, 0.4f), Vector3(0.0f, -0.1f, 0.42f),
            Vector3(0.5f, 0.35f, 0.3f));
        for (float side : {-1.0f, 1.0f})
            for (int w = 0; w < 3; ++w)
                Add(head, MB::Cylinder(0.008f, 0.18f, 4), Rgb(60, 55, 50),
                    Vector3(side * (0.16f + w * 0.03f), -0.12f + w * 0.04f, 0.52f), Vector3(1.0f),
                    engine::Quat::Euler(0.0f, 0.0f, side * 75.0f));
    }
    // Tail: a crocodile's tapering tail, a manatee's round paddle, a whale's flukes.
    if (name == "Crocodile") {
        LoftedPart(tail, hide, Vector3(0.0f, 0.0f, -0.4f), engine::Quat::Identity, 1.2f, girth * 0.6f,
                   girth * 0.5f, 0.9f, 0.1f);
    } else if (name == "Manatee") {
        Add(tail, MB::Sphere(0.5f, 14, 6), skin, Vector3(0.0f, 0.0f, -0.25f), Vector3(1.0f, 0.12f, 0.7f));
    } else {
        for (float side : {-1.0f, 1.0f})
            Fin(tail, Vector3(0.0f, 0.0f, 0.2f),
                {Vector3(side * 0.15f, 0.0f, 0.1f), Vector3(side * 0.65f, 0.0f, -0.3f),
                 Vector3(side * 0.5f, 0.0f, -0.4f), Vector3(0.0f, 0.0f, -0.15f)},
                skin);
    }
    parts.headOffset = Vector3(0, 0.05f, length * 0.5f);
    parts.tailOffset = Vector3(0, 0.0f, -length * 0.55f);
    parts.size = 1.3f;
}

}  // namespace

CreatureParts Creature(const std::string& name) {
    CreatureParts parts;
    auto body = std::make_shared<Mesh>(), head = std::make_shared<Mesh>(), tail = std::make_shared<Mesh>();
    const bool old = name.rfind("Old_", 0) == 0;
    const bool royal = name.back() == '2';
    const Tone tone = [old](Color c) { return old ? Mix(c, Rgb(150, 140, 120), 0.45f) : c; };
    if (name.find("Mermaid") != std::string::npos)
        Mermaid(parts, *body, *head, *tail, royal, tone);
    else if (name.find("PatrickStar") != std::string::npos)
        Starfish(parts, *body, *head, *tail, royal, tone);
    else if (name.find("Sponge") != std::string::npos)
        Sponge(parts, *body, *head, *tail, royal, tone);
    else
        SeaBeast(parts, *body, *head, *tail, name);
    if (old)  // elders wear a white beard
        Add(*head, MB::Sphere(0.5f, 10, 6), Rgb(245, 245, 240), Vector3(0.0f, -0.25f, 0.2f),
            Vector3(0.3f, 0.3f, 0.15f));
    for (auto* m : {&body, &head, &tail}) (*m)->RecalculateNormals();
    parts.body = Finish(body), parts.head = Finish(head), parts.tail = Finish(tail);
    return parts;
}

// Rods and people

std::vector<RodLook> RodLooks() {
    // Each rod its own pole colour and length, so a tile and the boat tell them apart.
    return {
        {"Rod_01", Rgb(191, 158, 89), Rgb(115, 77, 46), Rgb(200, 200, 210), 2.2f},   // bamboo
        {"Rod_02", Rgb(51, 140, 230), Rgb(38, 38, 51), Rgb(220, 220, 230), 2.4f},    // fibreglass
        {"Rod_03", Rgb(38, 38, 46), Rgb(217, 51, 51), Rgb(230, 60, 60), 2.6f},       // carbon
        {"Rod_04", Rgb(204, 204, 217), Rgb(51, 102, 204), Rgb(90, 150, 240), 2.5f},  // telescopic
        {"Rod_05", Rgb(242, 140, 38), Rgb(51, 51, 51), Rgb(250, 200, 60), 2.9f},     // surf
        {"Rod_06", Rgb(26, 153, 102), Rgb(230, 204, 77), Rgb(240, 240, 240), 2.8f},  // trolling
        {"Rod_07", Rgb(64, 51, 140), Rgb(230, 230, 230), Rgb(170, 120, 250), 3.1f},  // deep sea
        {"Rod_08", Rgb(255, 204, 51), Rgb(153, 26, 38), Rgb(255, 120, 200), 3.3f},   // legend
    };
}

std::shared_ptr<engine::Mesh> RodPole(const RodLook& look) {
    auto mesh = std::make_shared<Mesh>();
    Add(*mesh, MB::Cylinder(0.06f, 0.5f, 8), look.grip, Vector3(0, 0.25f, 0));
    Add(*mesh, MB::Cylinder(0.035f, look.length, 8), look.pole, Vector3(0, 0.5f + look.length * 0.5f, 0));
    Add(*mesh, MB::Cylinder(0.12f, 0.1f, 12), look.reel, Vector3(0.1f, 0.45f, 0), Vector3(1.0f),
        engine::Quat::Euler(0, 0, 90));
    Add(*mesh, MB::Sphere(0.05f, 6, 4), Color(0.95f, 0.2f, 0.2f), Vector3(0, 0.5f + look.length, 0));
    return Finish(mesh);
}

std::vector<CharacterLook> CharacterLooks() {
    const Color light = Rgb(255, 214, 179), tan = Rgb(217, 166, 122), brown = Rgb(153, 107, 77),
                dark = Rgb(102, 69, 51);
    const Color denim = Rgb(60, 70, 110), khaki = Rgb(170, 150, 100), black = Rgb(40, 40, 48),
                white = Rgb(240, 240, 235);
    const Color blond = Rgb(240, 200, 90), brownHair = Rgb(110, 70, 40), blackHair = Rgb(30, 28, 30),
                grey = Rgb(200, 200, 205), red = Rgb(200, 80, 40);
    return {
        {"Character_01", Rgb(242, 89, 77), denim, light, Rgb(250, 230, 80), brownHair, HatStyle::Bucket,
         false},
        {"Character_02", Rgb(77, 153, 242), white, tan, Rgb(255, 130, 170), blond, HatStyle::Straw, false},
        {"Character_03", Rgb(40, 60, 120), black, light, white, grey, HatStyle::Captain, true},
        {"Character_04", Rgb(255, 130, 120), khaki, brown, Rgb(60, 200, 180), blackHair, HatStyle::Bandana,
         false},
        {"Character_05", Rgb(250, 190, 40), denim, tan, Rgb(40, 120, 220), brownHair, HatStyle::Cap, false},
        {"Character_06", Rgb(120, 210, 90), Rgb(250, 140, 40), light, Rgb(240, 60, 60), red, HatStyle::Beanie,
         false},
        {"Character_07", Rgb(250, 250, 250), Rgb(60, 120, 200), dark, Rgb(200, 120, 230), blackHair,
         HatStyle::Straw, false},
        {"Character_08", Rgb(150, 90, 50), khaki, tan, Rgb(80, 60, 40), grey, HatStyle::Beanie, true},
        {"Character_09", Rgb(190, 110, 230), white, light, Rgb(120, 220, 250), blond, HatStyle::Bandana,
         false},
        {"Character_10", Rgb(90, 90, 100), black, tan, Rgb(30, 40, 80), grey, HatStyle::Captain, true},
        {"Character_11", Rgb(230, 60, 120), denim, brown, Rgb(250, 210, 60), red, HatStyle::Cap, false},
        {"Character_12", Rgb(40, 180, 190), khaki, dark, Rgb(250, 120, 40), blackHair, HatStyle::Bucket,
         true},
    };
}

std::shared_ptr<engine::Mesh> Fisherman(const CharacterLook& look) {
    auto mesh = std::make_shared<Mesh>();
    Add(*mesh, MB::Capsule(0.28f, 0.9f, 12, 6), look.pants, Vector3(0, 0.45f, 0));
    Add(*mesh, MB::Capsule(0.32f, 0.8f, 12, 6), look.shirt, Vector3(0, 0.95f, 0));
    Add(*mesh, MB::Sphere(0.26f, 14, 10), look.skin, Vector3(0, 1.55f, 0));
    // Hair shows below the hat at the back and sides.
    Add(*mesh, MB::Sphere(0.27f, 12, 8), look.hair, Vector3(0, 1.6f, -0.05f), Vector3(1.0f, 0.8f, 0.9f));
    Add(*mesh, MB::Sphere(0.5f, 6, 4), Color(0.1f, 0.1f, 0.1f), Vector3(-0.09f, 1.58f, 0.22f),
        Vector3(0.06f));
    Add(*mesh, MB::Sphere(0.5f, 6, 4), Color(0.1f, 0.1f, 0.1f), Vector3(0.09f, 1.58f, 0.22f), Vector3(0.06f));
    if (look.beard)
        Add(*mesh, MB::Sphere(0.2f, 10, 6), look.hair, Vector3(0, 1.42f, 0.12f), Vector3(1.0f, 0.7f, 0.8f));
    switch (look.hatStyle) {
        case HatStyle::Bucket:
            Add(*mesh, MB::Cylinder(0.36f, 0.05f, 16), look.hat, Vector3(0, 1.74f, 0));
            Add(*mesh, MB::Cylinder(0.22f, 0.22f, 16), look.hat, Vector3(0, 1.86f, 0));
            break;
        case HatStyle::Cap:
            Add(*mesh, MB::Sphere(0.27f, 14, 8), look.hat, Vector3(0, 1.72f, 0), Vector3(1.0f, 0.6f, 1.0f));
            Add(*mesh, MB::Box(), look.hat, Vector3(0, 1.72f, 0.28f), Vector3(0.34f, 0.04f, 0.24f));
            break;
        case HatStyle::Captain:
            Add(*mesh, MB::Cylinder(0.3f, 0.2f, 16), look.hat, Vector3(0, 1.82f, 0));
            Add(*mesh, MB::Cylinder(0.27f, 0.06f, 16), Rgb(30, 30, 40), Vector3(0, 1.72f, 0));
            Add(*mesh, MB::Box(), Rgb(30, 30, 40), Vector3(0, 1.72f, 0.27f), Vector3(0.3f, 0.04f, 0.18f));
            Add(*mesh, MB::Sphere(0.05f, 6, 4), Rgb(250, 200, 50), Vector3(0, 1.84f, 0.3f));
            break;
        case HatStyle::Bandana:
            Add(*mesh, MB::Sphere(0.275f, 14, 8), look.hat, Vector3(0, 1.66f, -0.02f),
                Vector3(1.0f, 0.75f, 1.0f));
            Add(*mesh, MB::Sphere(0.08f, 6, 4), look.hat, Vector3(0, 1.62f, -0.3f));
            break;
        case HatStyle::Straw:
            Add(*mesh, MB::Cylinder(0.48f, 0.04f, 20), look.hat, Vector3(0, 1.74f, 0));
            Add(*mesh, MB::Cylinder(0.21f, 0.18f, 16), look.hat, Vector3(0, 1.84f, 0));
            Add(*mesh, MB::Cylinder(0.215f, 0.05f, 16), Rgb(200, 50, 60), Vector3(0, 1.78f, 0));
            break;
        case HatStyle::Beanie:
            Add(*mesh, MB::Sphere(0.28f, 14, 8), look.hat, Vector3(0, 1.7f, 0), Vector3(1.0f, 0.9f, 1.0f));
            Add(*mesh, MB::Sphere(0.08f, 8, 6), Rgb(245, 245, 245), Vector3(0, 1.97f, 0));
            break;
    }
    for (float side : {-1.0f, 1.0f})
        Add(*mesh, MB::Capsule(0.09f, 0.6f, 8, 4), look.shirt, Vector3(side * 0.38f, 1.0f, 0.12f),
            Vector3(1.0f), engine::Quat::Euler(-40, 0, side * 10.0f));
    mesh->RecalculateNormals();
    return Finish(mesh);
}

// Buoys

std::shared_ptr<engine::Mesh> Buoy(const Color& top, const Color& band) {
    auto mesh = std::make_shared<Mesh>();
    Add(*mesh, MB::Sphere(0.5f, 14, 10), top, Vector3(0, 0.2f, 0), Vector3(0.9f, 0.8f, 0.9f));
    Add(*mesh, MB::Cylinder(0.47f, 0.18f, 14), band, Vector3(0, 0.25f, 0));
    Add(*mesh, MB::Cylinder(0.05f, 0.5f, 6), Color(0.3f, 0.3f, 0.3f), Vector3(0, 0.75f, 0));
    return Finish(mesh);
}

// Materials

std::shared_ptr<engine::Material> LitVertexColor() {
    auto m = engine::Material::Create(engine::MaterialKind::Lit);
    m->doubleSided = true;
    m->name = "SeaLit";
    return m;
}

std::shared_ptr<engine::Material> SkinnedFish(const FishLook& look) {
    auto m = SwimmingFish(false);
    m->texture = FishSkin(look);
    return m;
}

std::shared_ptr<engine::Material> SwimmingFish(bool doubleSided) {
    auto m = engine::Material::Create(engine::MaterialKind::Lit);
    m->doubleSided = doubleSided;
    m->name = "Fish";
    m->SetFloat("_SwimmingPower", 1.0f);
    m->SetFloat("_UseWater", 1.0f);
    return m;
}

}  // namespace SeaModels
