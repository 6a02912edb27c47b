// The boats, their rods and their crew. Sections: boats - rods and people.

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
    // The table is built anew on every call and returned by value, so a caller can change its copy
    // without affecting others.
    std::vector<BoatLook> looks = [] {
        std::vector<BoatLook> l;
        // Fills one entry and derives what follows from the length. A 5.0 long boat gets a depth
        // of 0.8 + 0.25 = 1.05 and a cabin centre at z = -1.1, towards the stern; at 10.6 the
        // depth is 1.33. The last three counts describe the slot grid, so 3, 2, 2 makes 12 cells.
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
        // A zero cabin size means an open boat: BoatHull tests the x size and leaves out cabin,
        // window, roof and mast, so the cabin colour given here goes unused.
        boat("Boat_01", 5.0f, 2.2f, 0.15f, Rgb(236, 96, 72), white, plank, white, Vector3(0.0f), 2, 3, 2, 2);
        boat("Boat_02", 5.8f, 2.4f, 0.05f, Rgb(60, 150, 230), white, plank, Rgb(250, 220, 90),
             Vector3(1.4f, 1.0f, 1.2f), 4, 3, 2, 3);
        boat("Boat_03", 7.0f, 3.0f, 0.35f, Rgb(40, 160, 110), Rgb(250, 210, 70), wood, white,
             Vector3(2.0f, 1.6f, 1.8f), 6, 3, 3, 3);
        // The one entry that passes true for twinHull; its width spans both hulls together.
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
    // Fourteen spans need fifteen sections, which is why the vertex loops run to i <= sections and
    // the index loops stop one earlier. With 7 points each, the shell has 105 vertices.
    const int sections = 14;
    const float halfLength = look.length * 0.5f;
    const int ring = 7;  // deck left, side left, chine left, keel, chine right, side right, deck right
    // Returns the share of the half width at position s. It grows from 0.94 at the stern to 1 at s
    // = 0.55, then follows a quarter ellipse down to look.bow. For a bow of 0.15, s = 0.775 gives
    // u = 0.5 and 0.15 + 0.85 * 0.866 = 0.886. A bow of 0 ends in a point, a larger one in a blunt
    // front.
    auto profile = [&](float s) {  // 0 at the stern, 1 at the bow
        float bowStart = 0.55f;
        if (s < bowStart) return 1.0f - 0.06f * (1.0f - s / bowStart);
        float u = (s - bowStart) / (1.0f - bowStart);
        // The max keeps rounding near u = 1 from handing sqrt a negative number, which would put
        // NaN into the vertices.
        return look.bow + (1.0f - look.bow) * std::sqrt(std::max(0.0f, 1.0f - u * u));
    };
    // The mesh may already hold another hull, as it does for the second half of a twin, so every
    // index below is offset by this start.
    const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    for (int i = 0; i <= sections; ++i) {
        float s = static_cast<float>(i) / sections;
        float z = -halfLength + s * look.length;
        float w = width * 0.5f * profile(s);
        // Applies to the two deck-edge points alone: at the bow it reaches 0.24 and lifts the edge
        // from 0.25 to 0.49.
        float rise = s > 0.7f ? (s - 0.7f) * 0.8f : 0.0f;  // the bow lifts a little
        // The keel gets shallower towards the bow, by the square of s, so most of the change lies
        // forward. A depth of 1.05 at the stern ends as 0.68.
        float d = look.depth * (1.0f - 0.35f * s * s);
        // The points run from left to right in the order named at ring. The colour choice by k,
        // the quads and the deck's use of the first and last point all depend on this order.
        const Vector3 pts[ring] = {
            {-w, 0.25f + rise, z},    {-w * 0.98f, -d * 0.45f, z}, {-w * 0.6f, -d * 0.9f, z}, {0.0f, -d, z},
            {w * 0.6f, -d * 0.9f, z}, {w * 0.98f, -d * 0.45f, z},  {w, 0.25f + rise, z}};
        for (int k = 0; k < ring; ++k) {
            mesh.vertices.push_back(pts[k] + Vector3(xOffset, 0.0f, 0.0f));
            // A placeholder that keeps the normals as many as the vertices; BoatHull recalculates
            // them once the mesh is complete.
            mesh.normals.push_back(engine::Vec::Up);
            bool stripe = k == 1 || k == 5;
            mesh.colors.push_back(k == 0 || k == ring - 1
                                      ? Mix(look.hull, Color(1, 1, 1), 0.15f)
                                      : (stripe ? Mix(look.hull, look.trim, 0.35f) : look.hull));
        }
    }
    for (int i = 0; i < sections; ++i)
        for (int k = 0; k < ring - 1; ++k) {
            // Joins section i to section i + 1. For i = 0 and k = 0 the corners are base + 0, 1, 7
            // and 8, giving triangles (0, 7, 1) and (1, 7, 8). The ring stays open at the top,
            // where the deck goes.
            uint32_t a = base + i * ring + k, b = a + 1, c = a + ring, d = c + 1;
            mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
        }
    // Deck inside a broad gunwale of the hull's colour, so the boat reads by its colour from
    // above; then the transom, a fan over the stern section.
    const Color gunwale = Mix(look.hull, Color(1, 1, 1), 0.15f);
    const uint32_t deckStart = static_cast<uint32_t>(mesh.vertices.size());
    for (int i = 0; i <= sections; ++i) {
        // Taken as copies, because the push_back calls below can reallocate the vertex array and
        // would leave references dangling. They already include xOffset, so each deck of a twin
        // lies over its own hull.
        Vector3 left = mesh.vertices[base + i * ring], right = mesh.vertices[base + i * ring + ring - 1];
        // The rim is 16 percent of the local width, capped at 0.32. A section 2.2 wide would give
        // 0.352 and is cut to 0.32, while a 0.33 wide bow gets 0.053. Both rims together take at
        // most 32 percent, so the inner points cannot cross.
        const float rim = std::min(0.32f, (right.x - left.x) * 0.16f);
        // The inner points stay at y = 0.15 while the outer ones follow the hull's edge, so the
        // gunwale stands 0.10 above the deck amidships and higher at the bow.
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
            // Four points per section make three strips: left gunwale, deck, right gunwale. The
            // step to the next section is therefore 4 here, not ring.
            uint32_t a = deckStart + i * 4 + n, b = a + 1, c = a + 4, d = c + 1;
            mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
        }
    for (int k = 0; k < ring - 1; ++k)
        mesh.indices.insert(mesh.indices.end(),
                            {base + 3, base + static_cast<uint32_t>(k), base + static_cast<uint32_t>(k + 1)});
}
}  // namespace

// Builds the whole boat as one mesh: hull or hulls first, then the cabin parts and rail posts.
// Depth and lengths come from the look, so a new boat needs just a new table entry.
std::shared_ptr<engine::Mesh> BoatHull(const BoatLook& look) {
    auto mesh = std::make_shared<Mesh>();
    if (look.twinHull) {
        // The factors keep the outer sides at the stated width, since 0.34 + 0.32 / 2 = 0.5. For a
        // width of 4.2 each hull is 1.344 wide, centred at 1.428 either side, and reaches 2.1.
        float hullWidth = look.width * 0.32f;
        AddHull(*mesh, look, -look.width * 0.34f, hullWidth);
        AddHull(*mesh, look, look.width * 0.34f, hullWidth);
        // A slab across both hulls joins them; its underside at 0.26 rests just above the 0.25
        // deck edge.
        Add(*mesh, MB::Box(), look.deck, Vector3(0.0f, 0.35f, -0.2f),
            Vector3(look.width * 0.95f, 0.18f, look.length * 0.8f));
    } else {
        AddHull(*mesh, look, 0.0f, look.width);
    }
    if (look.cabinSize.x > 0.0f) {
        Vector3 c = look.cabinSize;
        // The box is placed by its centre, so half the height is added to put its base at y = 0.2.
        // A cabin 1.6 high has its centre at 1.0 and its top at 1.8.
        Add(*mesh, MB::Box(), look.cabin, Vector3(0.0f, 0.2f + c.y * 0.5f, look.cabinZ), c);
        // The window pane's centre lies slightly beyond the front face, so the pane does not
        // vanish inside the cabin. For a cabin 1.8 deep the face is at 0.9 and the pane spans
        // 0.898 to 0.938 from the cabin's centre.
        Add(*mesh, MB::Box(), Mix(look.cabin, Color(0.1f, 0.2f, 0.35f), 0.7f),
            Vector3(0.0f, 0.2f + c.y * 0.62f, look.cabinZ + c.z * 0.51f),
            Vector3(c.x * 0.8f, c.y * 0.3f, 0.04f));
        // The 0.08 is half the roof's thickness, which sets its underside on the cabin top; the
        // 1.15 factors make it overhang on all sides.
        Add(*mesh, MB::Box(), look.trim, Vector3(0.0f, 0.2f + c.y + 0.08f, look.cabinZ),
            Vector3(c.x * 1.15f, 0.16f, c.z * 1.15f));
        // A mast 1.2 high centred 0.7 above the cabin top starts at 0.1, inside the 0.16 thick
        // roof, so no gap shows below it.
        Add(*mesh, MB::Cylinder(0.06f, 1.2f, 8), look.trim, Vector3(0.0f, 0.2f + c.y + 0.7f, look.cabinZ));
    }
    // Rail posts along the sides.
    for (int i = 0; i < 5; ++i) {
        // Five pairs run from -0.4 to 0.24 of the length, so the front of the bow has no posts. A
        // 5.0 long boat has them at -2.0, -1.2, -0.4, 0.4 and 1.2.
        float z = -look.length * 0.4f + i * look.length * 0.16f;
        for (float side : {-1.0f, 1.0f})
            Add(*mesh, MB::Cylinder(0.05f, 0.5f, 6), look.trim, Vector3(side * look.width * 0.46f, 0.45f, z));
    }
    // Has to follow the last added part, since the hull vertices carry just the upward placeholder
    // until now.
    mesh->RecalculateNormals();
    return Finish(mesh);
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

// The pole stands along y with its butt at the origin, so rods of any length can share a mounting
// point. The grip fills 0 to 0.5, and the pole starts there: a length of 2.2 puts its centre at
// 1.6 and the red tip at 2.7.
std::shared_ptr<engine::Mesh> RodPole(const RodLook& look) {
    auto mesh = std::make_shared<Mesh>();
    Add(*mesh, MB::Cylinder(0.06f, 0.5f, 8), look.grip, Vector3(0, 0.25f, 0));
    Add(*mesh, MB::Cylinder(0.035f, look.length, 8), look.pole, Vector3(0, 0.5f + look.length * 0.5f, 0));
    // Turned by 90 degrees about z, the reel's axis lies across the pole instead of along it.
    Add(*mesh, MB::Cylinder(0.12f, 0.1f, 12), look.reel, Vector3(0.1f, 0.45f, 0), Vector3(1.0f),
        engine::Quat::Euler(0, 0, 90));
    Add(*mesh, MB::Sphere(0.05f, 6, 4), Color(0.95f, 0.2f, 0.2f), Vector3(0, 0.5f + look.length, 0));
    return Finish(mesh);
}

std::vector<CharacterLook> CharacterLooks() {
    // Shared palettes: the figures below combine four skin tones and five hair colours with their
    // own shirts and hats.
    const Color light = Rgb(255, 214, 179), tan = Rgb(217, 166, 122), brown = Rgb(153, 107, 77),
                dark = Rgb(102, 69, 51);
    const Color denim = Rgb(60, 70, 110), khaki = Rgb(170, 150, 100), black = Rgb(40, 40, 48),
                white = Rgb(240, 240, 235);
    const Color blond = Rgb(240, 200, 90), brownHair = Rgb(110, 70, 40), blackHair = Rgb(30, 28, 30),
                grey = Rgb(200, 200, 205), red = Rgb(200, 80, 40);
    // The values are matched to the fields by position. Several neighbours are all colours, so
    // swapping two of them still compiles and shows up only in the figure's looks.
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

// Stacks simple shapes upwards from the feet near y = 0, with the face towards +z. Neighbouring
// parts overlap on purpose of staying closed: the head's lower end at 1.29 reaches into the shirt.
std::shared_ptr<engine::Mesh> Fisherman(const CharacterLook& look) {
    auto mesh = std::make_shared<Mesh>();
    Add(*mesh, MB::Capsule(0.28f, 0.9f, 12, 6), look.pants, Vector3(0, 0.45f, 0));
    Add(*mesh, MB::Capsule(0.32f, 0.8f, 12, 6), look.shirt, Vector3(0, 0.95f, 0));
    // The hair sphere added next is a little larger but shifted back: it ends at z = 0.193 in
    // front, inside this 0.26 head, and at -0.293 behind. The face stays bare while the back is
    // covered.
    Add(*mesh, MB::Sphere(0.26f, 14, 10), look.skin, Vector3(0, 1.55f, 0));
    // Hair shows below the hat at the back and sides.
    Add(*mesh, MB::Sphere(0.27f, 12, 8), look.hair, Vector3(0, 1.6f, -0.05f), Vector3(1.0f, 0.8f, 0.9f));
    // A 0.5 sphere scaled by 0.06 gives an eye of radius 0.03. Its centre is about 0.24 from the
    // head's centre, so it stands out of the 0.26 surface by roughly 0.01.
    Add(*mesh, MB::Sphere(0.5f, 6, 4), Color(0.1f, 0.1f, 0.1f), Vector3(-0.09f, 1.58f, 0.22f),
        Vector3(0.06f));
    Add(*mesh, MB::Sphere(0.5f, 6, 4), Color(0.1f, 0.1f, 0.1f), Vector3(0.09f, 1.58f, 0.22f), Vector3(0.06f));
    // The beard reaches z = 0.28, in front of the head's 0.26, and shares the hair colour.
    if (look.beard)
        Add(*mesh, MB::Sphere(0.2f, 10, 6), look.hair, Vector3(0, 1.42f, 0.12f), Vector3(1.0f, 0.7f, 0.8f));
    // Each hat must cover the top of the hair at about 1.82. There is no default case, so a style
    // added to the enum gives a bare head until it gets a case here.
    switch (look.hatStyle) {
        case HatStyle::Bucket:
            Add(*mesh, MB::Cylinder(0.36f, 0.05f, 16), look.hat, Vector3(0, 1.74f, 0));
            // The crown begins at 1.75, inside the brim's 1.715 to 1.765, so the two join without
            // a gap.
            Add(*mesh, MB::Cylinder(0.22f, 0.22f, 16), look.hat, Vector3(0, 1.86f, 0));
            break;
        case HatStyle::Cap:
            Add(*mesh, MB::Sphere(0.27f, 14, 8), look.hat, Vector3(0, 1.72f, 0), Vector3(1.0f, 0.6f, 1.0f));
            // The visor spans z = 0.16 to 0.40, starting inside the dome and ending well in front
            // of the face.
            Add(*mesh, MB::Box(), look.hat, Vector3(0, 1.72f, 0.28f), Vector3(0.34f, 0.04f, 0.24f));
            break;
        case HatStyle::Captain:
            Add(*mesh, MB::Cylinder(0.3f, 0.2f, 16), look.hat, Vector3(0, 1.82f, 0));
            // Narrower than the crown, so the band shows just where it hangs below it, from 1.72
            // down to 1.69.
            Add(*mesh, MB::Cylinder(0.27f, 0.06f, 16), Rgb(30, 30, 40), Vector3(0, 1.72f, 0));
            Add(*mesh, MB::Box(), Rgb(30, 30, 40), Vector3(0, 1.72f, 0.27f), Vector3(0.3f, 0.04f, 0.18f));
            // The badge is centred on the crown's radius of 0.3, so about half of it stands out at
            // the front.
            Add(*mesh, MB::Sphere(0.05f, 6, 4), Rgb(250, 200, 50), Vector3(0, 1.84f, 0.3f));
            break;
        case HatStyle::Bandana:
            Add(*mesh, MB::Sphere(0.275f, 14, 8), look.hat, Vector3(0, 1.66f, -0.02f),
                Vector3(1.0f, 0.75f, 1.0f));
            // The knot at the back is centred near the cloth's surface, so part of it sticks out.
            Add(*mesh, MB::Sphere(0.08f, 6, 4), look.hat, Vector3(0, 1.62f, -0.3f));
            break;
        case HatStyle::Straw:
            Add(*mesh, MB::Cylinder(0.48f, 0.04f, 20), look.hat, Vector3(0, 1.74f, 0));
            Add(*mesh, MB::Cylinder(0.21f, 0.18f, 16), look.hat, Vector3(0, 1.84f, 0));
            // The ribbon's radius exceeds the crown's by 0.005, just enough to be seen around it.
            Add(*mesh, MB::Cylinder(0.215f, 0.05f, 16), Rgb(200, 50, 60), Vector3(0, 1.78f, 0));
            break;
        case HatStyle::Beanie:
            Add(*mesh, MB::Sphere(0.28f, 14, 8), look.hat, Vector3(0, 1.7f, 0), Vector3(1.0f, 0.9f, 1.0f));
            // The bobble's lower end at 1.89 sinks into the cap, whose top is at 1.952.
            Add(*mesh, MB::Sphere(0.08f, 8, 6), Rgb(245, 245, 245), Vector3(0, 1.97f, 0));
            break;
    }
    // Position and roll change sign with the side, which mirrors the arms; the -40 degree pitch is
    // the same for both.
    for (float side : {-1.0f, 1.0f})
        Add(*mesh, MB::Capsule(0.09f, 0.6f, 8, 4), look.shirt, Vector3(side * 0.38f, 1.0f, 0.12f),
            Vector3(1.0f), engine::Quat::Euler(-40, 0, side * 10.0f));
    mesh->RecalculateNormals();
    return Finish(mesh);
}

}  // namespace SeaModels
