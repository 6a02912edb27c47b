// Sections: currencies, stat badges, registration.
#include "game/ui/SpriteManager.h"

#include "engine/ui/ProceduralSprites.h"
#include "game/ui/GemIcon.h"
#include "game/ui/IconPainter.h"

using engine::Color;
using engine::Vector2;

namespace {

// At the painter's default resolution of 2 this makes textures of 128 x 128 pixels.
constexpr float IconSize = 64.0f;  // canvas units
const Color White{1.0f, 1.0f, 1.0f, 1.0f};
const Color Outline{0.05f, 0.12f, 0.28f, 1.0f};

// Currencies.
std::shared_ptr<engine::Sprite> CoinStack() {
    const Color rim{0.80f, 0.52f, 0.05f, 1.0f}, face{1.0f, 0.80f, 0.18f, 1.0f},
        shine{1.0f, 0.93f, 0.55f, 1.0f};
    IconPainter p;
    // Coins go from the bottom up, at y 0.24, 0.41 and 0.58, so each one's rim overlaps the face
    // below it. Within a coin the box and lower ellipse form the side and must come before the
    // face.
    for (int i = 0; i < 3; ++i) {
        float y = 0.24f + 0.17f * static_cast<float>(i);
        p.Box(Vector2(0.5f, y - 0.04f), Vector2(0.36f, 0.06f), 0.05f, rim);
        p.Ellipse(Vector2(0.5f, y - 0.09f), Vector2(0.36f, 0.1f), rim);
        p.Ellipse(Vector2(0.5f, y), Vector2(0.36f, 0.1f), face);
    }
    // Sits on the top coin's face, 0.24 + 2 * 0.17 = 0.58, and has to move with it if the spacing
    // changes.
    p.Ellipse(Vector2(0.5f, 0.58f), Vector2(0.22f, 0.05f), shine);
    return p.Paint(IconSize, "MoneyStack");
}

std::shared_ptr<engine::Sprite> GemStack() {
    IconPainter p;
    // PaintStone is used rather than GemIcon::Paint so the three stones share one painter. The
    // upper stone comes last because its lower tip, at 0.62 - 0.275 = 0.345, reaches down over the
    // other two.
    GemIcon::PaintStone(p, Vector2(0.3f, 0.33f), 0.5f);
    GemIcon::PaintStone(p, Vector2(0.7f, 0.33f), 0.5f);
    GemIcon::PaintStone(p, Vector2(0.5f, 0.62f), 0.55f);
    return p.Paint(IconSize, "GemStack");
}

// Stat badges: a glyph in white with a dark outline drawn under it.
std::shared_ptr<engine::Sprite> RodPower() {
    IconPainter p;
    p.Badge(Color(0.95f, 0.33f, 0.28f, 1.0f));
    std::vector<Vector2> bolt = {{0.56f, 0.86f}, {0.30f, 0.47f}, {0.47f, 0.47f}, {0.40f, 0.14f},
                                 {0.72f, 0.56f}, {0.54f, 0.56f}, {0.64f, 0.86f}};
    std::vector<Vector2> shadow = bolt;
    // The shadow is the same outline moved down, not enlarged, so it shows along the lower edges
    // of the bolt only.
    for (Vector2& v : shadow) v += Vector2(0.0f, -0.03f);
    p.Polygon(shadow, Outline);
    p.Polygon(bolt, Color(1.0f, 0.9f, 0.3f, 1.0f));
    return p.Paint(IconSize, "FishingPower");
}

std::shared_ptr<engine::Sprite> RodCount() {
    IconPainter p;
    p.Badge(Color(0.18f, 0.52f, 0.95f, 1.0f));
    // Two parallel rods, the same drawing moved 0.12 left and right. Each white line lies on a
    // wider dark one, which leaves (0.075 - 0.045) / 2 = 0.015 of outline on both sides.
    for (float dx : {-0.12f, 0.12f}) {
        p.Line(Vector2(0.28f + dx, 0.18f), Vector2(0.62f + dx, 0.84f), 0.075f, Outline);
        p.Line(Vector2(0.28f + dx, 0.18f), Vector2(0.62f + dx, 0.84f), 0.045f, White);
        p.Circle(Vector2(0.36f + dx, 0.34f), 0.07f, Outline);
        p.Circle(Vector2(0.36f + dx, 0.34f), 0.045f, Color(1.0f, 0.8f, 0.2f, 1.0f));
    }
    return p.Paint(IconSize, "FishingRod");
}

std::shared_ptr<engine::Sprite> Range() {
    IconPainter p;
    p.Badge(Color(0.1f, 0.72f, 0.45f, 1.0f));
    // A ring's thickness straddles its radius: this one covers 0.26 to 0.32 and the next 0.13 to
    // 0.19, both inside the badge's 0.43 disc. The yellow line comes last so that it crosses them.
    p.Ring(Vector2(0.5f), 0.29f, 0.06f, White);
    p.Ring(Vector2(0.5f), 0.16f, 0.06f, White);
    p.Circle(Vector2(0.5f), 0.06f, White);
    p.Line(Vector2(0.5f), Vector2(0.74f, 0.74f), 0.05f, Color(1.0f, 0.9f, 0.3f, 1.0f));
    return p.Paint(IconSize, "FishingRange");
}

std::shared_ptr<engine::Sprite> Capacity() {
    IconPainter p;
    p.Badge(Color(1.0f, 0.58f, 0.15f, 1.0f));
    const Color wood{0.62f, 0.36f, 0.16f, 1.0f}, plank{0.86f, 0.58f, 0.3f, 1.0f};
    // The crate ends at y 0.42 + 0.18 = 0.60. The two planks are 0.04 narrower on each side and
    // leave a 0.04 gap between them, so the wood shows as a frame.
    p.Box(Vector2(0.5f, 0.42f), Vector2(0.26f, 0.18f), 0.04f, wood);
    p.Box(Vector2(0.5f, 0.47f), Vector2(0.22f, 0.04f), 0.01f, plank);
    p.Box(Vector2(0.5f, 0.35f), Vector2(0.22f, 0.04f), 0.01f, plank);
    // Fish tails sticking out of the crate.
    p.Ellipse(Vector2(0.4f, 0.66f), Vector2(0.1f, 0.07f), Color(0.55f, 0.85f, 1.0f, 1.0f));
    p.Ellipse(Vector2(0.6f, 0.68f), Vector2(0.1f, 0.07f), Color(0.75f, 0.95f, 1.0f, 1.0f));
    return p.Paint(IconSize, "BoatCapacity");
}

std::shared_ptr<engine::Sprite> Speed() {
    IconPainter p;
    p.Badge(Color(0.1f, 0.75f, 0.9f, 1.0f));
    // Each arrowhead is a single concave outline with its tip at x + 0.24 and its notch at x +
    // 0.09; the even-odd fill keeps the notch open. The second tip ends at 0.76, inside the badge.
    for (float x : {0.32f, 0.52f}) {
        p.Polygon({{x, 0.76f},
                   {x + 0.24f, 0.5f},
                   {x, 0.24f},
                   {x - 0.09f, 0.32f},
                   {x + 0.09f, 0.5f},
                   {x - 0.09f, 0.68f}},
                  White);
    }
    return p.Paint(IconSize, "BoatSpeed");
}

std::shared_ptr<engine::Sprite> FishValue() {
    IconPainter p;
    p.Badge(Color(0.98f, 0.76f, 0.12f, 1.0f));
    // The body reaches x 0.66 and the tail starts at 0.62, so the overlap joins the two white
    // shapes without a seam.
    p.Ellipse(Vector2(0.44f, 0.42f), Vector2(0.22f, 0.13f), White);
    p.Polygon({{0.62f, 0.42f}, {0.8f, 0.56f}, {0.8f, 0.28f}}, White);
    p.Circle(Vector2(0.34f, 0.45f), 0.03f, Outline);
    p.Polygon({{0.62f, 0.86f},
               {0.76f, 0.68f},
               {0.67f, 0.68f},
               {0.67f, 0.56f},
               {0.57f, 0.56f},
               {0.57f, 0.68f},
               {0.48f, 0.68f}},
              Color(0.1f, 0.7f, 0.3f, 1.0f));
    return p.Paint(IconSize, "FishValueUp");
}

std::shared_ptr<engine::Sprite> MerchantShip() {
    IconPainter p;
    p.Badge(Color(0.55f, 0.36f, 0.9f, 1.0f));
    // The mast goes first so that the hull, whose top edge is at 0.38, covers its foot at 0.36.
    p.Line(Vector2(0.5f, 0.36f), Vector2(0.5f, 0.82f), 0.04f, Color(0.45f, 0.28f, 0.12f, 1.0f));
    p.Polygon({{0.53f, 0.8f}, {0.53f, 0.42f}, {0.76f, 0.42f}}, White);
    p.Polygon({{0.47f, 0.74f}, {0.47f, 0.42f}, {0.28f, 0.42f}}, Color(0.9f, 0.95f, 1.0f, 1.0f));
    p.Polygon({{0.18f, 0.38f}, {0.82f, 0.38f}, {0.7f, 0.2f}, {0.3f, 0.2f}}, Color(0.62f, 0.36f, 0.16f, 1.0f));
    p.Circle(Vector2(0.5f, 0.29f), 0.04f, Color(1.0f, 0.82f, 0.2f, 1.0f));
    return p.Paint(IconSize, "MerchantShip");
}

}  // namespace

// MoneySprite stands for the whole set: PaintSprites fills every field together, so a repeated
// Init leaves existing sprites alone.
bool SpriteManager::Init() {
    if (!ServiceSingleton::Init()) return false;
    if (!MoneySprite) PaintSprites();
    return true;
}

void SpriteManager::PaintSprites() {
    // Each row ties a resource name to the address of its field, and the same table serves the
    // lookup, the loading and the registration. A new icon needs a row here as well as an
    // assignment below; with the row alone, an empty pointer would be registered.
    const std::pair<const char*, std::shared_ptr<engine::Sprite>*> named[] = {
        {"MoneySprite", &MoneySprite},
        {"MoneyStackSprite", &MoneyStackSprite},
        {"GemSprite", &GemSprite},
        {"GemStackSprite", &GemStackSprite},
        {"FishingPowerSprite", &FishingPowerSprite},
        {"FishingRodSprite", &FishingRodSprite},
        {"FishingRangeSprite", &FishingRangeSprite},
        {"BoatCapacitySprite", &BoatCapacitySprite},
        {"BoatSpeedSprite", &BoatSpeedSprite},
        {"FishVauleUpSprite", &FishVauleUpSprite},
        {"MerchantShipSprite", &MerchantShipSprite},
    };
    auto path = [](const char* name) { return std::string("Sprites/UI/") + name; };
    bool painted = true;
    // All or nothing: a single missing name makes the whole set be built again, so the fields
    // never mix registered and new sprites.
    for (const auto& [name, sprite] : named) painted = painted && engine::Sprites::Exists(path(name));
    if (painted) {
        // Painted by an earlier copy of the service in this process (a new game scene).
        for (const auto& [name, sprite] : named) *sprite = engine::Sprites::Load(path(name));
        return;
    }
    MoneySprite = engine::ProceduralSprites::Coin(IconSize);
    MoneyStackSprite = CoinStack();
    GemSprite = GemIcon::Paint(IconSize);
    GemStackSprite = GemStack();
    FishingPowerSprite = RodPower();
    FishingRodSprite = RodCount();
    FishingRangeSprite = Range();
    BoatCapacitySprite = Capacity();
    BoatSpeedSprite = Speed();
    FishVauleUpSprite = FishValue();
    MerchantShipSprite = MerchantShip();
    // Reads the fields through the table's pointers, so it has to follow all the assignments.
    for (const auto& [name, sprite] : named) engine::Sprites::Register(path(name), *sprite);
}
