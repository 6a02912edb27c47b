// The unique creatures, each a body, a head and a tail part.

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

// Creatures

namespace {

using namespace FishLoft;

// A lofted part along the direction `rotation` turns +z to, painted as `look` paints a fish.
void LoftedPart(Mesh& into, const FishLook& look, const Vector3& offset, const Quaternion& rotation,
                float length, float width, float height, float fullAt, float tail) {
    // The part is shaped along +z in a mesh of its own and is moved and turned only when Append
    // copies it, so the geometry already in `into` keeps its place.
    Mesh part;
    Body(part, look, kFullCut, Vector3(0.0f), length, width, height, fullAt, tail, SkinPaint::Vertices);
    into.Append(part, offset, rotation);
}

// Fins take the back colour, so callers choose only back, belly and marking. Fields of FishLook
// not set here keep their defaults.
FishLook Skin(const Color& back, const Color& belly, FishMarking marking = FishMarking::None, int marks = 0,
              const Color& mark = Color(0, 0, 0, 1)) {
    FishLook look;
    look.back = back, look.belly = belly, look.fin = back, look.mark = mark;
    look.marking = marking, look.marks = marks;
    return look;
}

// Five beads on a parabola: t runs -1, -0.5, 0, 0.5, 1 and the height grows with t squared, so the
// corners lift. A width of 0.4 puts the end beads 0.2 to each side and 0.072 above the middle one.
void Smile(Mesh& mesh, const Vector3& center, float width, const Color& color) {
    for (int i = 0; i < 5; ++i) {
        float t = (i - 2) / 2.0f;
        Add(mesh, MB::Sphere(0.5f, 6, 4), color,
            center + Vector3(t * width * 0.5f, t * t * width * 0.18f, 0.0f), Vector3(width * 0.16f));
    }
}

// Eyes looking along +z: white, coloured iris, dark pupil.
void FaceEyes(Mesh& mesh, const Vector3& center, float apart, float size, const Color& iris) {
    // The three balls are nested so that each darker one pokes out of the one before. In units of
    // `size` their fronts lie at 0.30, 0.35 and 0.38 (centre plus half the depth). Changing a
    // depth or an offset alone can bury the iris or the pupil.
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

// The figure stands upright along y and faces +z. Head and tail are modelled around their own
// origins, and the offsets set at the end say where they sit against the body. Most colours pass
// through `tone` so that an elder looks faded; the smile and the gold crown do not.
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
        // The capsule runs along y, so turning it by side * 22 about z swings the lower end
        // outwards on both sides, and the -25 about x brings that end forward.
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
    // The hair ball is larger than the face but set back by 0.08. At the height of the face's
    // centre its front lies near z 0.28 against 0.30 for the face, so the face stays visible while
    // the crown and back are covered.
    Add(head, MB::Sphere(0.34f, 16, 12), hair, Vector3(0.0f, 0.08f, -0.08f), Vector3(1.08f, 1.0f, 1.1f));
    Add(head, MB::Capsule(0.2f, 0.9f, 10, 4), hair, Vector3(0.0f, -0.35f, -0.22f), Vector3(1.3f, 1.0f, 0.5f));
    if (royal)
        for (int i = 0; i < 5; ++i) {
            // The yaw runs -60, -30, 0, 30, 60 and carries each spike around the front of the
            // head. Only the position is rotated, so the cones stay upright.
            Quaternion r = engine::Quat::Euler(0.0f, -60.0f + i * 30.0f, 0.0f);
            Add(head, MB::Cone(0.05f, 0.2f, 5), Rgb(255, 215, 0), r * Vector3(0.0f, 0.3f, 0.2f));
        }
    // A scaled tail down to a broad fluke.
    FishLook scales = Skin(tailColor, Mix(tailColor, Color(1, 1, 1), 0.45f), FishMarking::Bands, 6,
                           Mix(tailColor, Color(0, 0, 0), 0.25f));
    // Turning by -90 about x sends +z to +y, so the front of the loft meets the hips and its
    // narrowing end hangs down towards the fluke.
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
    // Only the mermaid sets this flag; the other builders leave the default of CreatureParts.
    parts.swimsLying = true;
}

// Nearly all of the figure is in the body mesh. The head holds just the face, and the tail offset
// is left at its default.
void Starfish(CreatureParts& parts, Mesh& body, Mesh& head, Mesh& tail, bool royal, const Tone& tone) {
    const Color pink = tone(royal ? Rgb(255, 120, 50) : Rgb(255, 135, 170));
    const Color dots = tone(royal ? Rgb(255, 215, 60) : Rgb(255, 215, 230));
    Add(body, MB::Sphere(0.5f, 14, 10), pink, Vector3(0.0f), Vector3(0.8f, 0.8f, 0.38f));
    for (int arm = 0; arm < 5; ++arm) {
        // Five arms at 360 / 5 = 72 degrees, the first pointing straight up. The same rotation
        // places the cone and turns it, so each arm points away from the centre.
        Quaternion r = engine::Quat::Euler(0, 0, arm * 72.0f);
        Add(body, MB::Cone(0.22f, 0.75f, 12), pink, r * Vector3(0, 0.25f, 0), Vector3(1, 1, 0.6f), r);
        // The dots follow the taper of the arm: going outwards they sit at 0.40, 0.55 and 0.70,
        // sink from z 0.09 to 0.06 and shrink from 0.07 to 0.046.
        for (int d = 0; d < 3; ++d)
            Add(body, MB::Sphere(0.5f, 6, 4), dots, r * Vector3(0.0f, 0.4f + d * 0.15f, 0.09f - d * 0.015f),
                Vector3(0.07f - d * 0.012f));
    }
    // No skull is built: eyes and mouth are set directly into the front of the body, which bulges
    // to z 0.19 at its centre. Flattening the body further would leave the face floating.
    FaceEyes(head, Vector3(0.0f, 0.02f, 0.15f), 0.22f, 0.14f, Rgb(60, 120, 60));
    Smile(head, Vector3(0.0f, -0.14f, 0.17f), 0.18f, Rgb(120, 20, 40));
    // A starfish has no tail, but this small ball in the body colour keeps the tail mesh from
    // being empty.
    Add(tail, MB::Sphere(0.5f, 6, 4), pink, Vector3(0.0f), Vector3(0.1f));
    parts.headOffset = Vector3(0, 0.15f, 0);
    parts.size = 2.0f;
}

void Sponge(CreatureParts& parts, Mesh& body, Mesh& head, Mesh& tail, bool royal, const Tone& tone) {
    const Color yellow = tone(royal ? Rgb(255, 200, 30) : Rgb(250, 235, 80));
    const Color pores = Mix(yellow, Rgb(150, 130, 30), 0.55f);
    Add(body, MB::Box(), yellow, Vector3(0.0f), Vector3(0.9f, 1.0f, 0.35f));
    // Column is i % 4 and row is i / 4 in whole numbers, giving four pores below and three above.
    // For i = 6 that is column 2, row 1, at x 0.12 and y 0.18. At z 0.17 they are half sunk in the
    // front face, which lies at 0.175.
    for (int i = 0; i < 7; ++i)
        Add(body, MB::Sphere(0.5f, 6, 4), pores,
            Vector3(-0.34f + (i % 4) * 0.23f, -0.32f + (i / 4) * 0.5f, 0.17f),
            Vector3(0.1f + 0.03f * (i % 2)));
    for (float side : {-1.0f, 1.0f})  // arms
        Add(body, MB::Cylinder(0.04f, 0.5f, 6), yellow, Vector3(side * 0.55f, -0.05f, 0.0f), Vector3(1.0f),
            engine::Quat::Euler(0.0f, 0.0f, side * 60.0f));
    // The face has no skull behind it; the head offset of 0.2 in z holds it just in front of the
    // body's face at 0.175.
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
    // The white band is 0.01 wider and deeper than the shorts, so its sides stand clear of theirs
    // instead of flickering in the same plane.
    Add(tail, MB::Box(), Color(1, 1, 1), Vector3(0.0f, 0.1f, 0.0f), Vector3(0.91f, 0.06f, 0.38f));
    for (float side : {-1.0f, 1.0f}) {
        Add(tail, MB::Cylinder(0.04f, 0.3f, 6), yellow, Vector3(side * 0.2f, -0.27f, 0.0f));
        Add(tail, MB::Cylinder(0.05f, 0.12f, 6), Color(1, 1, 1), Vector3(side * 0.2f, -0.45f, 0.0f));
        Add(tail, MB::Sphere(0.5f, 8, 6), Rgb(20, 20, 25), Vector3(side * 0.2f, -0.53f, 0.05f),
            Vector3(0.14f, 0.09f, 0.2f));
    }
    parts.headOffset = Vector3(0, 0.2f, 0.2f);
    // The shorts are 0.25 high, so with this offset their top is at -0.425, overlapping the body,
    // whose underside is at -0.5. A lower offset would open a gap at the waist.
    parts.tailOffset = Vector3(0, -0.55f, 0);
    parts.size = 1.8f;
}

// Sea beasts: one long lofted body along +z, a head with its snout, and a tail.
void SeaBeast(CreatureParts& parts, Mesh& body, Mesh& head, Mesh& tail, const std::string& name) {
    // These starting values are the dolphin's look and also serve any name that no test below
    // matches. The tests compare the whole name, so a prefix or suffix gives the default beast
    // too.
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
    // One look is shared by the body and the crocodile's tail, so the two match. The count of 9 is
    // passed for every beast, though only the narwhal chooses a marking.
    const FishLook hide = Skin(skin, bellyColor, marking, 9, mark);
    LoftedPart(body, hide, Vector3(0.0f), engine::Quat::Identity, length, girth, girth * 0.9f, 0.6f, 0.35f);
    // Back fin and flippers.
    const float top = girth * 0.42f;
    if (name == "Orca" || name == "Dolphin")
        Fin(body, Vector3(0.0f, top, -0.2f),
            {Vector3(0.0f, top, 0.3f), Vector3(0.0f, top + (name == "Orca" ? 0.9f : 0.45f), -0.25f),
             Vector3(0.0f, top, -0.45f)},
            skin);
    // The flippers scale with girth and length. They start ahead of the middle and sweep outwards,
    // down and back, so a new beast gets fitting ones from its two sizes.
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
    // The pale ball is smaller than the head but hangs lower: it reaches 0.37 of the girth below
    // the centre against 0.36 for the skin. It therefore shows at the chin and low front, while
    // the skin covers it above and at the sides.
    Add(head, MB::Sphere(0.5f, 12, 8), bellyColor, Vector3(0.0f, -girth * 0.12f, 0.05f),
        Vector3(girth * 0.66f, girth * 0.5f, 0.75f));
    const float eyeX = girth * 0.32f;
    for (float side : {-1.0f, 1.0f}) {
        Add(head, MB::Sphere(0.5f, 8, 6), Color(1, 1, 1), Vector3(side * eyeX, girth * 0.12f, 0.18f),
            Vector3(0.13f));
        // The pupil is shifted outwards and forwards by 0.03 so that it breaks through the white
        // ball; at the same centre it would be hidden inside.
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
        // The teeth stand in two rows just inside the jaw's half width of 0.21, turned by 180
        // degrees so that the points hang below it.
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
        // Every outline point has y 0, so the flukes lie flat as a whale's do, not upright like a
        // fish's tail. Beasts without a tail branch of their own get these.
        for (float side : {-1.0f, 1.0f})
            Fin(tail, Vector3(0.0f, 0.0f, 0.2f),
                {Vector3(side * 0.15f, 0.0f, 0.1f), Vector3(side * 0.65f, 0.0f, -0.3f),
                 Vector3(side * 0.5f, 0.0f, -0.4f), Vector3(0.0f, 0.0f, -0.15f)},
                skin);
    }
    // Both offsets follow the length, so the head and tail stay at the ends when a beast is made
    // longer. A length of 2.8 puts them at 1.4 and -1.54.
    parts.headOffset = Vector3(0, 0.05f, length * 0.5f);
    parts.tailOffset = Vector3(0, 0.0f, -length * 0.55f);
    parts.size = 1.3f;
}

}  // namespace

// Builds the three meshes by name. The name must not be empty, since back() needs a character.
// "Old_" in front means an elder and a final '2' the royal colours, and both can hold at once. Sea
// beasts take neither colour change; an elder one gets only the beard.
CreatureParts Creature(const std::string& name) {
    CreatureParts parts;
    auto body = std::make_shared<Mesh>(), head = std::make_shared<Mesh>(), tail = std::make_shared<Mesh>();
    const bool old = name.rfind("Old_", 0) == 0;
    const bool royal = name.back() == '2';
    // Passed to the builders so that they need not know about age: for an elder it pulls a colour
    // 45% of the way to a grey brown, otherwise it returns it unchanged.
    const Tone tone = [old](Color c) { return old ? Mix(c, Rgb(150, 140, 120), 0.45f) : c; };
    // Searching inside the name lets these three kinds match with or without the prefix and the
    // suffix.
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
    // Normals are computed after the last Add, the beard included, and before Finish takes the
    // meshes; geometry added later would be missed.
    for (auto* m : {&body, &head, &tail}) (*m)->RecalculateNormals();
    parts.body = Finish(body), parts.head = Finish(head), parts.tail = Finish(tail);
    return parts;
}

}  // namespace SeaModels
