#pragma once
// The procedural models of the sea, built from simple shapes with vertex colours in a
// friendly rounded style: boats (hull, deck, cabin, rod mounts), fish bodies with their
// fins, the unique creatures, rods, fishermen and buoys (the dock's models are the dock's). Meshes are built
// once per look by their callers and shared.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace SeaModels {

// The look of one boat model.
struct BoatLook {
    std::string prefabName;
    float length = 6.0f;
    float width = 2.6f;
    float depth = 1.0f;
    float bow = 0.2f;  // width left at the bow tip, as a share of the width (0 is a sharp point)
    engine::Color hull, trim, deck, cabin;
    bool twinHull = false;            // catamaran
    engine::Vector3 cabinSize{0.0f};  // zero: an open boat
    float cabinZ = -1.0f;
    int rodPoints = 2;
    int slotColumns = 3, slotRows = 2, slotLayers = 2;
    // The fish its load holds at most: one per slot.
    int SlotCount() const { return slotColumns * slotRows * slotLayers; }
};
std::vector<BoatLook> BoatLooks();

// The build of a fish: its outline from the side and from above, so that kinds read apart
// from the game camera by their silhouette as well as by their colours.
enum class FishShape {
    Torpedo,     // the common spindle
    Slender,     // long and thin
    Deep,        // tall, short body
    Round,       // a ball (pufferfish)
    Flat,        // lies on its side, both eyes on top (flounder, halibut)
    Ray,         // a kite of wings with a whip tail
    Eel,         // very long, one fin along the back
    Squid,       // a mantle with side fins and trailing arms
    Octopus,     // a round head over eight arms
    Sunfish,     // a tall disc with long fins above and below, no tail
    Billfish,    // a spindle with a long spear (swordfish, marlin)
    Hammerhead,  // a shark with the wide head
};
enum class FishMarking { None, Bands, Stripe, Spots };

struct FishLook {
    engine::Color back, belly, fin;
    engine::Color mark;  // the colour of the marking
    FishShape shape = FishShape::Torpedo;
    FishMarking marking = FishMarking::None;
    int marks = 0;  // bands or spots
    float length = 0.8f, width = 0.3f, height = 0.4f;
    bool tallFin = false;   // a sail or a high crest
    bool spines = false;    // spiny fins or skin
    bool whiskers = false;  // the barbels of an old fish
};
// Every fish template has its own look; the same name always gives the same look.
FishLook FishLookFor(const std::string& prefabName);

std::shared_ptr<engine::Mesh> BoatHull(const BoatLook& look);
// How finely a fish's round parts are cut. The sea camera shows most fish a few dozen
// pixels long, where a coarser cut looks the same: `Distant` for fish a couple of hundred
// pixels long, `Far` for the smallest. Every cut's body takes its colours from the look's
// skin texture (draw it with SkinnedFish); its other parts are painted on their vertices.
enum class FishDetail { Full, Distant, Far };
std::shared_ptr<engine::Mesh> FishBody(const FishLook& look, FishDetail detail = FishDetail::Full);
// The skin of a fish's body, painted when first read: the belly-to-back gradient with its
// bands, stripe or spots, small (64 x 32) and shared by every instance of the look.
std::shared_ptr<engine::Texture> FishSkin(const FishLook& look);
// The uv of a body point at `along` (0 tail .. 1 nose) and `height` (-1 belly .. 1 back, the
// sine of the angle around); uv (0, 0) samples the skin's white row.
engine::Vector2 FishSkinUv(float along, float height);
// The unique creatures: body, head and tail parts (each its own ragdoll piece).
struct CreatureParts {
    std::shared_ptr<engine::Mesh> body, head, tail;
    engine::Vector3 headOffset{0.0f}, tailOffset{0.0f};
    float size = 1.0f;
    bool swimsLying = false;  // built upright along +y
};
CreatureParts Creature(const std::string& prefabName);
// The look of one rod model ("Prefabs/Rod/Rod_01"...): pole, grip and reel colours and length.
struct RodLook {
    std::string prefabName;
    engine::Color pole, grip, reel;
    float length = 2.4f;
};
std::vector<RodLook> RodLooks();
std::shared_ptr<engine::Mesh> RodPole(const RodLook& look);

// The look of one crew figure ("Prefabs/Character/Character_01"...).
enum class HatStyle { Bucket, Cap, Captain, Bandana, Straw, Beanie };
struct CharacterLook {
    std::string prefabName;
    engine::Color shirt, pants, skin, hat, hair;
    HatStyle hatStyle = HatStyle::Bucket;
    bool beard = false;
};
std::vector<CharacterLook> CharacterLooks();
std::shared_ptr<engine::Mesh> Fisherman(const CharacterLook& look);
std::shared_ptr<engine::Mesh> Buoy(const engine::Color& top, const engine::Color& band);

// Materials (callers keep and share them).
std::shared_ptr<engine::Material> LitVertexColor();
// "_SwimmingPower" 1. FishBody meshes are closed and their fins have both faces: their
// material may leave out back faces, which the rasteriser then drops before shading.
std::shared_ptr<engine::Material> SwimmingFish(bool doubleSided = true);
// The closed SwimmingFish material with the look's skin: for FishBody meshes.
std::shared_ptr<engine::Material> SkinnedFish(const FishLook& look);

}  // namespace SeaModels
