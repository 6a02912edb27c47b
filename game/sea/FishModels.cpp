// The fish: their looks, bodies, skins and materials. Sections: fish - skin - materials.

#include "game/sea/SeaModels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

#include "game/core/MeshKit.h"
#include "game/sea/FishLoft.h"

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

// Fish

namespace {

// The rows are initialised by position, so a field added or moved here has to be matched in each
// row of the table.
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
    // Built once on the first call and shared by reference afterwards. A row's position is its
    // identity: row 0 is Fish_01, and inserting a row in the middle would shift the later numbers,
    // the growth that depends on them and the kin picked by kOldFishOf.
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

// Reads digits up to the first other character, so "Fish_06_CPI" gives 6, and a name without
// digits there gives 0. The name must be at least prefixLength long; callers test the prefix
// first.
int NumberAfter(const std::string& name, size_t prefixLength) {
    return std::atoi(name.c_str() + prefixLength);
}

}  // namespace

// Layers the look in a fixed order: the kind's row, size by table position, ageing for old fish,
// then the GoldFish and event overrides. Later steps win, so an event name recolours whatever the
// earlier ones chose. A name that matches no prefix starts from row 0.
FishLook FishLookFor(const std::string& prefabName) {
    const auto& kinds = SeaFishKinds();
    int index = 0;
    const bool old = prefabName.rfind("OldFish_", 0) == 0;
    if (prefabName.rfind("Fish_", 0) == 0) index = NumberAfter(prefabName, 5) - 1;
    // The table holds zero-based rows: OldFish_01 takes 21, the Stingray. The clamp keeps a
    // missing or too high number inside the eight entries.
    if (old) index = kOldFishOf[std::clamp(NumberAfter(prefabName, 8) - 1, 0, 7)];
    // Fish_00 would give -1 and lands on the first row; a number past the table lands on the last.
    index = std::clamp(index, 0, static_cast<int>(kinds.size()) - 1);
    const FishKind& kind = kinds[static_cast<size_t>(index)];
    FishLook look;
    look.shape = kind.shape;
    look.back = kind.back, look.belly = kind.belly, look.fin = kind.fin, look.mark = kind.mark;
    look.marking = kind.marking, look.marks = kind.marks;
    look.tallFin = kind.tallFin, look.spines = kind.spines;
    // Fish_01 comes out at 1.2 * 1.0 * 0.9 = 1.08 long, Fish_30 at 1.2 * 2.305 * 1.05, about 2.90.
    const float grow = 1.2f * (1.0f + index * 0.045f) * kind.size;
    look.length = grow;
    look.width = 0.3f * grow;
    look.height = 0.38f * grow;
    // Ageing comes after the sizing, so the 15 percent goes on top of the kin's own growth:
    // OldFish_01 is 2.334 * 1.15, about 2.68 long.
    if (old) {  // pale, whiskered elders, a little bigger than their young kin
        look.back = Mix(look.back, Rgb(235, 230, 220), 0.3f);  // frosted with age
        look.fin = Mix(look.fin, Rgb(235, 230, 220), 0.5f);
        look.mark = Mix(look.mark, Rgb(120, 110, 95), 0.4f);
        look.whiskers = true;
        look.length *= 1.15f, look.width *= 1.15f, look.height *= 1.15f;
    }
    // This name has neither prefix, so its size is that of row 0, 1.08 long before the Deep build
    // reshapes it; only the build, colours, marking and fins are replaced here.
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
    // The suffix is searched anywhere in the name, while the number before it has already picked
    // the kind, so Fish_03_CPI keeps the Herring's build and size.
    if (prefabName.find("_CPI") != std::string::npos) {
        // Event fish: their kind's build in festival colours, so they never pass for the everyday kind.
        look.fin = Rgb(255, 70, 200);
        look.mark = Rgb(255, 235, 80);
        look.back = Mix(look.back, Rgb(255, 60, 190), 0.4f);
        // A plain kind would not show the festival mark colour at all, so it gets four bands. The
        // comma makes both assignments depend on the condition.
        if (look.marking == FishMarking::None) look.marking = FishMarking::Bands, look.marks = 4;
    }
    return look;
}

namespace {

using namespace FishLoft;

// The forked tail fin behind z = `rootZ`, `span` tall.
void TailFin(Mesh& mesh, const FishLook& look, float rootZ, float span, float reach) {
    // The root sits a little ahead of the body's end, so the fin starts inside the body and leaves
    // no gap. The fan then runs from the upper tip through the shallower notch to the lower tip,
    // which makes the fork.
    const Vector3 root(0.0f, 0.0f, rootZ + reach * 0.15f);
    Fin(mesh, root,
        {Vector3(0.0f, span * 0.5f, rootZ - reach), Vector3(0.0f, span * 0.1f, rootZ - reach * 0.6f),
         Vector3(0.0f, -span * 0.1f, rootZ - reach * 0.6f), Vector3(0.0f, -span * 0.5f, rootZ - reach)},
        look.fin);
}

// Expects x as a positive distance from the middle; side mirrors it. Mirroring flips the outline's
// winding, which does no harm because Fin builds both faces. Two points and the root make one
// triangle per face, swept down and back.
void SideFins(Mesh& mesh, const FishLook& look, float x, float y, float z, float size) {
    for (float side : {-1.0f, 1.0f})
        Fin(mesh, Vector3(side * x, y, z),
            {Vector3(side * (x + size * 0.9f), y - size * 0.35f, z - size * 0.6f),
             Vector3(side * (x + size * 0.5f), y - size * 0.5f, z - size * 1.0f)},
            look.fin);
}

// The rod is centred on its own origin, so the position given is the middle of the whisker, not
// its root. The tilt changes sign with the side to keep the pair mirrored.
void Whiskers(Mesh& mesh, const Cut& cut, float x, float y, float z, float size) {
    for (float side : {-1.0f, 1.0f})
        Add(mesh, cut.Rod(size * 0.035f, size * 0.9f, 5), Rgb(235, 225, 200),
            Vector3(side * (x + size * 0.25f), y - size * 0.3f, z), Vector3(1.0f),
            engine::Quat::Euler(-30.0f, 0.0f, side * 55.0f));
}

// The spindle fish and its kin: a lofted body with tail, back, belly and side fins.
void SpindleFish(Mesh& mesh, const FishLook& look, const Cut& cut) {
    // Working copies start as the Torpedo build, and the switch bends them for the other shapes. A
    // Herring with length 1.308 becomes 1.11 long, 0.31 wide and 0.87 high as Deep. Everything
    // placed below uses these reshaped values, not the look's own.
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
    // A Round body is already 1.8 times as high, so its tail takes a smaller share of the height
    // to stay in proportion.
    TailFin(mesh, look, tailZ, h * (look.shape == FishShape::Round ? 0.8f : 1.25f), l * 0.28f);
    // Back fin: a crest (or a sail) over the middle of the back.
    const float crest = look.tallFin ? h * 0.95f : h * 0.45f;
    // Half the height at the widest section. The crest is added to it, so the fin peaks at 0.95h
    // above the centre line, or at 1.45h with a tall fin.
    const float top = h * 0.5f;
    Fin(mesh, Vector3(0.0f, top * 0.8f, -l * 0.25f),
        {Vector3(0.0f, top * 0.85f, l * 0.2f), Vector3(0.0f, top + crest, l * 0.05f),
         Vector3(0.0f, top + crest * 0.6f, -l * 0.15f), Vector3(0.0f, top * 0.7f, -l * 0.3f)},
        look.fin);
    if (look.spines)  // spines along the crest
        for (int i = 0; i < 5; ++i) {
            // Five spines step back from 0.15l to -0.17l. They are 1.3 crests long, so their tips
            // stand out above the fin.
            float z = l * (0.15f - 0.08f * i);
            Add(mesh, cut.Cone(h * 0.04f, crest * 1.3f, 5), look.mark, Vector3(0.0f, top * 0.85f, z),
                Vector3(1.0f), engine::Quat::Euler(-10.0f, 0.0f, 0.0f));
        }
    // Belly fin.
    Fin(mesh, Vector3(0.0f, -top * 0.8f, -l * 0.2f),
        {Vector3(0.0f, -top * 0.8f, -l * 0.02f), Vector3(0.0f, -top - h * 0.25f, -l * 0.12f),
         Vector3(0.0f, -top * 0.7f, -l * 0.3f)},
        look.fin);
    // At 0.42w the roots lie just under the skin, whose half width is 0.5w at the widest, so the
    // fins appear to grow out of the flank.
    SideFins(mesh, look, w * 0.42f, -h * 0.12f, l * 0.15f, h * 0.45f);
    // The centres lie slightly inside the flank, so part of the ball bulges out. Size follows the
    // height, which keeps the eyes in scale on narrow bodies.
    Eyes(mesh, cut, Vector3(-w * 0.36f, h * 0.12f, l * 0.3f), Vector3(w * 0.36f, h * 0.12f, l * 0.3f),
         h * 0.24f);
    if (look.shape == FishShape::Round)  // a pufferfish's prickles
        for (int i = 0; i < 12; ++i) {
            // The same rotation moves the cone to its place and turns it, so a prickle points
            // straight away from the centre. Four pitches repeat while the yaw advances by 30
            // degrees: i = 5 gives -20 and 150. One radius fits because the Round build is nearly
            // as wide (0.66 of the length) as it is high (0.68).
            Quaternion r = engine::Quat::Euler(-60.0f + 40.0f * (i % 4), 30.0f * i, 0.0f);
            Add(mesh, cut.Cone(h * 0.04f, h * 0.22f, 5), look.mark, r * Vector3(0.0f, h * 0.48f, 0.0f),
                Vector3(1.0f), r);
        }
    // The bill starts at 0.45l, inside the nose that ends at 0.5l, and reaches forward to about l.
    if (look.shape == FishShape::Billfish)
        Add(mesh, cut.Cone(h * 0.07f, l * 0.55f, 8), Mix(look.back, Color(0, 0, 0), 0.3f),
            Vector3(0.0f, h * 0.02f, l * 0.45f), Vector3(1.0f), engine::Quat::Euler(90.0f, 0.0f, 0.0f));
    if (look.shape == FishShape::Hammerhead) {
        // The head is a ball stretched to 2.6w across, so the eyes placed at 1.3w sit at its very
        // ends.
        Add(mesh, MB::Sphere(0.5f, cut.Segments(14), cut.Rings(8)), look.back,
            Vector3(0.0f, h * 0.05f, l * 0.44f), Vector3(w * 2.6f, h * 0.25f, l * 0.12f));
        Eyes(mesh, cut, Vector3(-w * 1.3f, h * 0.08f, l * 0.44f), Vector3(w * 1.3f, h * 0.08f, l * 0.44f),
             h * 0.2f);
    }
    if (look.whiskers) Whiskers(mesh, cut, w * 0.3f, 0.0f, l * 0.42f, h);
}

// Flounder and halibut: a wide oval lying on its side, both eyes on the upper face.
void FlatFish(Mesh& mesh, const FishLook& look, const Cut& cut) {
    // The usual proportions are turned over: about 0.78 of the length in width and 0.12 in height,
    // so the body is wide and thin without being rotated.
    const float l = look.length, w = look.width * 2.6f, h = look.height * 0.32f;
    Body(mesh, look, cut, Vector3(0.0f), l, w, h, 0.55f, 0.18f);
    // The fringe fin around the body and the tail.
    for (float side : {-1.0f, 1.0f})
        Fin(mesh, Vector3(side * w * 0.3f, 0.0f, -l * 0.3f),
            {Vector3(side * w * 0.45f, 0.0f, -l * 0.25f), Vector3(side * w * 0.62f, 0.0f, 0.0f),
             Vector3(side * w * 0.45f, 0.0f, l * 0.3f)},
            look.fin);
    // Spread along x rather than y, since TailFin would stand this tail upright on a fish that
    // lies flat.
    Fin(mesh, Vector3(0.0f, 0.0f, -l * 0.45f),
        {Vector3(-w * 0.35f, 0.0f, -l * 0.75f), Vector3(0.0f, 0.0f, -l * 0.65f),
         Vector3(w * 0.35f, 0.0f, -l * 0.75f)},
        look.fin);
    // Both eyes are raised to the same face, one slightly ahead of the other. Their x still
    // differs in sign, because Eyes uses it to turn the pupils apart.
    Eyes(mesh, cut, Vector3(-w * 0.1f, h * 0.45f, l * 0.3f), Vector3(w * 0.1f, h * 0.45f, l * 0.33f),
         h * 0.9f);
    // The height here was cut to about a third, so it is doubled to keep the whiskers from
    // shrinking with it.
    if (look.whiskers) Whiskers(mesh, cut, w * 0.1f, h * 0.3f, l * 0.42f, h * 2.0f);
}

// A stingray: a flat kite of wings, a thin whip of a tail.
void Ray(Mesh& mesh, const FishLook& look, const Cut& cut) {
    // The wings, not the body, make the outline: the hull takes only 0.35 of span, while the wing
    // tips lie at 0.55 of span to either side.
    const float l = look.length, span = look.length * 1.2f, h = look.height * 0.3f;
    Body(mesh, look, cut, Vector3(0.0f), l * 0.8f, span * 0.35f, h, 0.5f, 0.2f);
    for (float side : {-1.0f, 1.0f}) {
        // A wing is a fin and keeps its vertex colour, so the skin's spots do not reach it; a
        // quarter of the mark colour is mixed in instead.
        const Color wing = Mix(look.back, look.mark, 0.25f);
        // The root and the last point lie on the centre line for both sides, so the two wings meet
        // along the back without a gap.
        Fin(mesh, Vector3(0.0f, h * 0.2f, l * 0.35f),
            {Vector3(side * span * 0.25f, h * 0.1f, l * 0.2f), Vector3(side * span * 0.55f, 0.0f, -l * 0.05f),
             Vector3(side * span * 0.2f, h * 0.1f, -l * 0.35f), Vector3(0.0f, h * 0.2f, -l * 0.4f)},
            wing);
    }
    // Turned by -90 degrees the cone points backwards, from -0.35l to about -1.25l.
    Add(mesh, cut.Cone(h * 0.25f, l * 0.9f, 6), look.fin, Vector3(0.0f, 0.0f, -l * 0.35f), Vector3(1.0f),
        engine::Quat::Euler(-90.0f, 0.0f, 0.0f));
    Eyes(mesh, cut, Vector3(-span * 0.08f, h * 0.5f, l * 0.22f), Vector3(span * 0.08f, h * 0.5f, l * 0.22f),
         h * 0.9f);
}

// A moray: a long body with one fin all along its back.
void Eel(Mesh& mesh, const FishLook& look, const Cut& cut) {
    // With the widest point at 0.75 and only 0.08 of the width left at the tail, the body tapers
    // over three quarters of its length.
    const float l = look.length * 1.7f, w = look.width * 0.55f, h = look.height * 0.6f;
    Body(mesh, look, cut, Vector3(0.0f), l, w, h, 0.75f, 0.08f);
    // In pieces along the body, so the fin sways with it.
    const int pieces = cut.Rings(8);
    // The full cut has eight pieces, the distant one four and the far one three. A piece ends
    // where the next begins, so the strip from -0.48l to 0.32l has no gaps whatever the count.
    for (int i = 0; i < pieces; ++i) {
        float z0 = -l * 0.48f + l * 0.8f * i / pieces, z1 = z0 + l * 0.8f / pieces;
        Fin(mesh, Vector3(0.0f, h * 0.4f, z0),
            {Vector3(0.0f, h * 0.75f, z0), Vector3(0.0f, h * 0.75f, z1), Vector3(0.0f, h * 0.4f, z1)},
            look.fin);
    }
    Eyes(mesh, cut, Vector3(-w * 0.38f, h * 0.2f, l * 0.4f), Vector3(w * 0.38f, h * 0.2f, l * 0.4f),
         h * 0.22f);
    // A dark bar for the mouth, a little wider than the snout is at this point, so its ends break
    // through the skin.
    Add(mesh, MB::Box(), Rgb(40, 20, 25), Vector3(0.0f, -h * 0.1f, l * 0.47f),
        Vector3(w * 0.5f, h * 0.08f, l * 0.04f));
}

// A squid: the mantle leads with its two side fins; the arms trail behind the eyes.
void Squid(Mesh& mesh, const FishLook& look, const Cut& cut) {
    const float l = look.length, w = look.width * 0.9f;
    // The mantle covers -0.3l to 0.5l and stays blunt at the rear, where 0.45 of its width is left
    // to meet the head.
    Body(mesh, look, cut, Vector3(0.0f, 0.0f, l * 0.1f), l * 0.8f, w, w, 0.35f, 0.45f);
    for (float side : {-1.0f, 1.0f})
        Fin(mesh, Vector3(side * w * 0.2f, 0.0f, l * 0.5f),
            {Vector3(side * w * 0.95f, 0.0f, l * 0.3f), Vector3(side * w * 0.3f, 0.0f, l * 0.12f)}, look.fin);
    // Just behind the mantle's end at -0.3l; the head is 0.16l deep, so the two overlap and hide
    // the joint.
    const float headZ = -l * 0.32f;
    Add(mesh, MB::Sphere(0.5f, cut.Segments(12), cut.Rings(8)), look.belly, Vector3(0.0f, 0.0f, headZ),
        Vector3(w * 0.85f, w * 0.8f, l * 0.16f));
    Eyes(mesh, cut, Vector3(-w * 0.4f, w * 0.1f, headZ), Vector3(w * 0.4f, w * 0.1f, headZ), w * 0.3f);
    for (int i = 0; i < 10; ++i) {
        const float a = i * 36.0f;
        // The arms start at -0.38l, so the two long ones end near -1.13l and the other eight near
        // -0.8l. The small tilts below vary with the angle, which keeps the arms from being
        // parallel.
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
    // Raised by 0.35r so that the head sits above the arms, which start slightly below the origin.
    Body(mesh, look, cut, Vector3(0.0f, r * 0.35f, l * 0.05f), l * 0.55f, r * 1.2f, r * 1.1f, 0.45f, 0.3f);
    Eyes(mesh, cut, Vector3(-r * 0.45f, r * 0.45f, l * 0.22f), Vector3(r * 0.45f, r * 0.45f, l * 0.22f),
         r * 0.3f);
    for (int i = 0; i < 8; ++i) {
        // Yaw runs from 110 to 250 degrees, evenly about 180, which is straight back, so the front
        // under the eyes stays free of arms. A change in the number of arms needs a new step to
        // keep this symmetry.
        const float yaw = -70.0f + i * 20.0f + 180.0f;  // spread behind and to the sides
        Quaternion turn = engine::Quat::Euler(0.0f, yaw, 0.0f);
        // The 80 degree pitch lays a cone nearly flat before turn swings it to its direction; the
        // offset goes through turn as well, so the arm leaves the centre along its own line.
        Add(mesh, cut.Cone(r * 0.16f, l * 0.6f, 6), i % 2 ? look.back : Mix(look.back, look.belly, 0.3f),
            turn * Vector3(0.0f, -r * 0.05f, r * 0.2f), Vector3(1.0f, 1.0f, 1.0f),
            turn * engine::Quat::Euler(80.0f, 0.0f, 0.0f));
    }
}

// An ocean sunfish: a tall disc, one long fin up and one down, a frill for a tail.
void Sunfish(Mesh& mesh, const FishLook& look, const Cut& cut) {
    // Height comes to 0.76 of the look's length against a body length of 0.8, which makes the side
    // view almost round, at a width of only 0.18.
    const float l = look.length * 0.8f, w = look.width * 0.6f, h = look.height * 2.0f;
    Body(mesh, look, cut, Vector3(0.0f), l, w, h, 0.45f, 0.55f);
    // This fin and the next mirror each other in y. Their tips lie at h above and below the
    // centre, so the fish measures twice the body's height from tip to tip.
    Fin(mesh, Vector3(0.0f, h * 0.35f, -l * 0.2f),
        {Vector3(0.0f, h * 0.4f, -l * 0.05f), Vector3(0.0f, h * 1.0f, -l * 0.3f),
         Vector3(0.0f, h * 0.3f, -l * 0.42f)},
        look.fin);
    Fin(mesh, Vector3(0.0f, -h * 0.35f, -l * 0.2f),
        {Vector3(0.0f, -h * 0.4f, -l * 0.05f), Vector3(0.0f, -h * 1.0f, -l * 0.3f),
         Vector3(0.0f, -h * 0.3f, -l * 0.42f)},
        look.fin);
    // The body ends at 0.55 of its height, half of which is 0.275h; the frill's 0.3h corners cover
    // that blunt edge and its middle bulges back to -0.62l.
    Fin(mesh, Vector3(0.0f, 0.0f, -l * 0.45f),
        {Vector3(0.0f, h * 0.3f, -l * 0.5f), Vector3(0.0f, 0.0f, -l * 0.62f),
         Vector3(0.0f, -h * 0.3f, -l * 0.5f)},
        look.fin);
    SideFins(mesh, look, w * 0.4f, 0.0f, l * 0.1f, h * 0.15f);
    Eyes(mesh, cut, Vector3(-w * 0.38f, h * 0.1f, l * 0.3f), Vector3(w * 0.38f, h * 0.1f, l * 0.3f),
         h * 0.1f);
}

}  // namespace

// Builds a new mesh on each call, in the order parts, uv, normals, Finish. Shapes without a
// builder of their own share SpindleFish, which tells them apart itself. The detail level changes
// only how finely parts are cut, not their placement, so the levels of one look match in size.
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
    // Body gave its own vertices a uv and Fin adds none, so the array can be short here. Resizing
    // pads only the end: the 561 entries of a full-cut body stay as they are.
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
// Row 31 is left out of the painting and of the mapping in FishSkinUv; both rely on this one
// constant, so they have to keep using it together.
constexpr int kSkinRows = kSkinHeight - 1;  // painted rows above the white one
}  // namespace

// Body passes the sine of the angle as height, and asin turns it back into the angle so that rows
// are evenly spaced around the body. The back (1) maps to row 0.5, the flank (0) to 15.5 and the
// belly (-1) to 30.5. The clamp keeps rounding just past 1 from making asin return NaN.
engine::Vector2 FishSkinUv(float along, float height) {
    const float up = std::asin(std::clamp(height, -1.0f, 1.0f)) / engine::Mathf::PI + 0.5f;
    const float column = engine::Mathf::Clamp01(along) * (kSkinWidth - 1) + 0.5f;
    // The belly ends on the centre of the last painted row, so filtering at full size does not
    // pull in the white row beneath.
    const float row = (1.0f - up) * (kSkinRows - 1) + 0.5f;  // from the top, between texel centres
    return {column / kSkinWidth, 1.0f - row / kSkinHeight};
}

std::shared_ptr<engine::Texture> FishSkin(const FishLook& look) {
    // The look is captured by value, so the pixel function does not depend on the caller's object
    // staying alive.
    return std::make_shared<engine::Texture>(kSkinWidth, kSkinHeight, [look] {
        // Filling with 255 makes the texture opaque and leaves the last row white, since the loops
        // write only red, green and blue of the painted rows.
        std::vector<uint8_t> rgba(static_cast<size_t>(kSkinWidth) * kSkinHeight * 4, 255);
        for (int y = 0; y < kSkinRows; ++y) {
            const float up = 1.0f - static_cast<float>(y) / (kSkinRows - 1);
            // The inverse of FishSkinUv: row 0 gives height 1, row 15 gives 0 and row 30 gives -1.
            // A change to one mapping needs the same change in the other, or the markings slide
            // around the body.
            const float height = std::sin((up - 0.5f) * engine::Mathf::PI);
            for (int x = 0; x < kSkinWidth; ++x) {
                // One fixed side value serves both flanks, which share these texels.
                const Color c = SkinAt(look, static_cast<float>(x) / (kSkinWidth - 1), height, 1.0f);
                uint8_t* texel = &rgba[(static_cast<size_t>(y) * kSkinWidth + x) * 4];
                // Adding 0.5 rounds to the nearest step, so 0.5 becomes 128; the clamp keeps the
                // result within a byte.
                texel[0] = static_cast<uint8_t>(engine::Mathf::Clamp01(c.r) * 255.0f + 0.5f);
                texel[1] = static_cast<uint8_t>(engine::Mathf::Clamp01(c.g) * 255.0f + 0.5f);
                texel[2] = static_cast<uint8_t>(engine::Mathf::Clamp01(c.b) * 255.0f + 0.5f);
            }
        }
        return rgba;
    });
}

// Materials

std::shared_ptr<engine::Material> SkinnedFish(const FishLook& look) {
    // Single-sided is enough here, as the body is a closed hull and the fins carry a face on
    // either side.
    auto m = SwimmingFish(false);
    m->texture = FishSkin(look);
    return m;
}

// SkinnedFish goes on to set a texture on the result, so a call has to hand out a material of its
// own; a shared one would give its skin to other fish.
std::shared_ptr<engine::Material> SwimmingFish(bool doubleSided) {
    auto m = engine::Material::Create(engine::MaterialKind::Lit);
    m->doubleSided = doubleSided;
    m->name = "Fish";
    m->SetFloat("_SwimmingPower", 1.0f);
    m->SetFloat("_UseWater", 1.0f);
    return m;
}

}  // namespace SeaModels
