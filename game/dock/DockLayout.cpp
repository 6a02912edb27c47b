// Sections: reading - the dock's parts - the zones.

#include "game/dock/DockLayout.h"

#include <nlohmann/json.hpp>

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/dock/DockModels.h"
#include "game/dock/ShopArea.h"
#include "game/dock/Zone_Costume.h"
#include "game/dock/Zone_Destroy.h"
#include "game/dock/Zone_Next.h"
#include "game/dock/Zone_Sell2.h"
#include "game/dock/Zone_Shop.h"
#include "game/dock/Zone_Upgrade.h"
#include "game/sea/SeaLayers.h"
#include "game/sea/SeaModels.h"
#include "game/ui/WorldIcon.h"
#include "game/ui/WorldLabel.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using json = nlohmann::json;

// Reading

namespace {

// An absent key counts as success and leaves out as it was, which is how the defaults in
// DockLayout survive. A key that is present must hold a number, so null is refused. On failure out
// is untouched and the error begins with where.
bool ReadNumber(const json& j, const char* key, float& out, const std::string& where, std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number()) {
        error = where + ": \"" + key + "\" is not a number";
        return false;
    }
    // Whole numbers pass as well, so -10 is read as -10.0. The range is tested on the double,
    // before narrowing to float, and includes its ends: 1000 passes, 1000.5 fails.
    const double value = j[key].get<double>();
    // Places and headings of a dock stay within the stage (and the heading within a turn).
    if (!(value >= -1000.0 && value <= 1000.0)) {
        error = where + ": \"" + key + "\" is outside -1000..1000";
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

// Changes only the members the entry names and stops at the first bad one, so place can be half
// updated after a false return: with a good x and a bad z, x already has its new value.
bool ReadPlace(const json& j, const char* key, DockLayout::Place& place, std::string& error) {
    if (!j.contains(key)) return true;
    const std::string where = std::string("dockZones.") + key;
    const json& p = j[key];
    if (!p.is_object()) {
        error = where + " is not an object";
        return false;
    }
    if (!ReadNumber(p, "x", place.x, where, error) || !ReadNumber(p, "z", place.z, where, error) ||
        !ReadNumber(p, "heading", place.heading, where, error))
        return false;
    if (p.contains("view")) {
        // A view that is not a string is swapped for an empty one, which matches neither name and
        // so gives the same error as a misspelled view. The comparison is case-sensitive.
        const std::string view = p["view"].is_string() ? p["view"].get<std::string>() : std::string();
        if (view != "Shop" && view != "Costume") {
            error = where + ": \"view\" must be \"Shop\" or \"Costume\"";
            return false;
        }
        place.view = view == "Costume" ? DockView::Costume : DockView::Shop;
    }
    return true;
}

// Reads a point on the sea plane: the JSON member z goes into point.y, and Build later uses that y
// as a z again. The key is appended to where, so a bad waypoint is reported under
// dockZones.next.moveTarget.
bool ReadPoint(const json& j, const char* key, engine::Vector2& point, const std::string& where,
               std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_object()) {
        error = where + ": \"" + key + "\" is not an object";
        return false;
    }
    return ReadNumber(j[key], "x", point.x, where + "." + key, error) &&
           ReadNumber(j[key], "z", point.y, where + "." + key, error);
}

}  // namespace

// Lays the template's values over the layout passed in, so a default-constructed layout keeps its
// default places wherever the template is silent. Entries read before an error stay written; use
// the layout only after true.
bool DockLayout::Parse(const json& j, DockLayout& layout, std::string& error) {
    if (!j.is_object()) {
        error = "\"dockZones\" is not an object";
        return false;
    }
    // The other zones have places of their own to fall back on; a dock that names its zones
    // and leaves out the one that buys the catch is a broken template, not a choice.
    if (!j.contains("sell")) {
        error = "dockZones: missing \"sell\" (the sell zone, an object with \"x\" and \"z\")";
        return false;
    }
    // The chain stops at the first failure, so the error names the first bad entry in this order.
    // It also proves that each entry present is an object, which the lookups of kind and
    // moveTarget below build on.
    if (!ReadPlace(j, "sell", layout.sell, error) || !ReadPlace(j, "upgrade", layout.upgrade, error) ||
        !ReadPlace(j, "shop", layout.shop, error) || !ReadPlace(j, "costume", layout.costume, error) ||
        !ReadPlace(j, "next", layout.next, error))
        return false;
    if (j.contains("sell") && j["sell"].contains("kind")) {
        // Without a kind, crane keeps the value the layout came with, false by default. The match
        // is exact, so "crane" in lower case is an error and not a plain zone.
        const json& kind = j["sell"]["kind"];
        if (!kind.is_string() || (kind.get<std::string>() != "Plain" && kind.get<std::string>() != "Crane")) {
            error = "dockZones.sell: \"kind\" must be \"Plain\" or \"Crane\"";
            return false;
        }
        layout.crane = kind.get<std::string>() == "Crane";
    }
    if (j.contains("next") && !ReadPoint(j["next"], "moveTarget", layout.moveTarget, "dockZones.next", error))
        return false;
    return ReadPoint(j, "tutorial", layout.tutorial, "dockZones", error);
}

// The dock's parts

namespace {

// In the area's own coordinates the pier covers x from -13 to 13 and z from -5.5 to -1.5. The
// default zones lie at z 3, on its sea side.
constexpr float kPierLength = 26.0f, kPierWidth = 4.0f, kPierZ = -3.5f;
// The middle of the ring that ZonePad draws from 2.2 to 2.6. The trigger and the painted names are
// placed from it, so a change to the ring's size needs a change here too.
constexpr float kPadRadius = 2.4f;

}  // namespace

// The meshes every dock of a template shares.
struct DockLayout::Meshes {
    // One material serves all the models because the colours are baked into the meshes. That is
    // also why each zone needs a pad mesh of its own.
    std::shared_ptr<engine::Material> lit = SeaModels::LitVertexColor();
    std::shared_ptr<engine::Mesh> pier = DockModels::Dock(kPierLength, kPierWidth);
    std::shared_ptr<engine::Mesh> sellPad = DockModels::ZonePad(Color(0.2f, 0.85f, 0.35f));
    std::shared_ptr<engine::Mesh> upgradePad = DockModels::ZonePad(Color(0.2f, 0.6f, 1.0f));
    std::shared_ptr<engine::Mesh> shopPad = DockModels::ZonePad(Color(1.0f, 0.75f, 0.15f));
    std::shared_ptr<engine::Mesh> nextPad = DockModels::ZonePad(Color(1.0f, 0.4f, 0.8f));
    std::shared_ptr<engine::Mesh> costumePad = DockModels::ZonePad(Color(0.7f, 0.45f, 1.0f));
    // Height 7 and reach 8 serve both cranes. The places of their heads in SellZone and NextZone
    // are written for these sizes.
    std::shared_ptr<engine::Mesh> tower = DockModels::CraneTower(7.0f, 8.0f);
    std::shared_ptr<engine::Mesh> head = DockModels::CraneHead();
    std::shared_ptr<engine::Mesh> hook = DockModels::CraneHook(1.6f);
    // SellZone's collision boxes are sized by hand for this 3.2 bin and do not follow a change
    // here.
    std::shared_ptr<engine::Mesh> bin = DockModels::SaleBin(3.2f);
    std::shared_ptr<engine::Mesh> barrier = DockModels::Barrier(5.6f);
    std::shared_ptr<engine::Mesh> planks = DockModels::Planks(6.0f, kPierWidth);
    std::shared_ptr<engine::Mesh> pointer = DockModels::Pointer();
    std::shared_ptr<engine::Mesh> upgradeIcon = DockModels::UpgradeIcon(Color(0.2f, 0.6f, 1.0f));
    std::shared_ptr<engine::Mesh> shopIcon = DockModels::ShopIcon();
    std::shared_ptr<engine::Mesh> costumeIcon = DockModels::CostumeIcon();
    std::shared_ptr<engine::Mesh> coinIcon = DockModels::CoinIcon();
};

namespace {

using DockMeshes = DockLayout::Meshes;

// The position is local to parent, and the object is made in the current scene, so a scene must be
// current while a dock is built.
GameObject* Child(const std::string& name, engine::Transform& parent, const Vector3& at) {
    GameObject* object = engine::Scene::Current()->CreateGameObject(name, &parent);
    object->transform().SetLocalPosition(at);
    return object;
}

GameObject* Model(const DockMeshes& meshes, const std::string& name, engine::Transform& parent,
                  const Vector3& at, const std::shared_ptr<engine::Mesh>& mesh) {
    GameObject* object = Child(name, parent, at);
    object->AddComponent<engine::MeshRenderer>(mesh, meshes.lit);
    return object;
}

// A solid block the boat runs into, like the buoy walls.
void Solid(GameObject& object, const Vector3& size, const Vector3& center = Vector3(0.0f)) {
    // The box is separate from the drawn mesh: size and center are given by hand in the object's
    // local space and must be kept in step with the model.
    auto* box = object.AddComponent<engine::BoxCollider>();
    box->size = size;
    box->center = center;
}

WorldLabel* Label(const std::string& name, engine::Transform& parent, const Vector3& at,
                  const std::string& text, float lineHeight, const Color& color = Color(1, 1, 1, 1),
                  const Color& rim = Color(0.02f, 0.10f, 0.26f, 1.0f)) {
    GameObject* object = Child(name, parent, at);
    auto* label = object->AddComponent<WorldLabel>();
    label->lineHeight = lineHeight;
    label->color = color;
    label->rimColor = rim;
    label->SetText(text);
    return label;
}

// What a zone is, readable from the cruising camera: its name painted on the water at the
// pad's sea side and its icon floating over the pad.
GameObject* Sign(const DockMeshes& meshes, engine::Transform& area, const DockLayout::Place& place,
                 const std::string& name, const Color& color, const std::shared_ptr<engine::Mesh>& icon) {
    // The text is turned 90 degrees about x to lie flat, just above the water. It sits 3.4 seaward
    // of the pad's centre, clear of the ring's outer edge at 2.6: a zone at z 3 gets its name at z
    // 6.4.
    WorldLabel* label = Label("Name_" + name, area, Vector3(place.x, 0.12f, place.z + kPadRadius + 1.0f),
                              name, 0.9f, Color(1, 1, 1, 1), color);
    label->transform().SetLocalRotation(engine::Quat::Euler(90.0f, 0.0f, 0.0f));
    // The icon hangs under the area, not under the zone's object, so it does not follow that
    // object by itself. Build hands the returned icon to the popup zones as floatingIcon.
    GameObject* floating = Model(meshes, "Icon_" + name, area, Vector3(place.x, 3.2f, place.z), icon);
    floating->transform().SetLocalScale(Vector3(0.8f));
    floating->AddComponent<WorldIcon>();
    return floating;
}

void Pad(const DockMeshes& meshes, GameObject& zoneObject, Zone& zone,
         const std::shared_ptr<engine::Mesh>& mesh) {
    GameObject* pad = Model(meshes, "Pad", zoneObject.transform(), Vector3(0.0f, 0.05f, 0.0f), mesh);
    zone.zone = pad;
    // The trigger sits on the zone's object, beside the zone component, while the pad is only a
    // drawn child. Its radius is 2.4 * 0.8 = 1.92, inside the pad's disc of 2.2, so touching the
    // ring's rim is not yet enough to set it off.
    auto* trigger = zoneObject.AddComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = kPadRadius * 0.8f;
}

template <class T>
T* PopupZone(const DockMeshes& meshes, engine::Transform& area, const char* name,
             const DockLayout::Place& place, const std::shared_ptr<engine::Mesh>& padMesh) {
    // T must derive from Zone, for Pad, and have the view and target members set below.
    GameObject* object = Child(name, area, Vector3(place.x, 0.0f, place.z));
    T* zone = object->template AddComponent<T>();
    zone->view = place.view;
    Pad(meshes, *object, *zone, padMesh);
    // The target shares the zone's origin and differs only in its rotation, which carries the
    // docking heading: 0 faces +z, 90 faces +x.
    GameObject* spot = Child("Target", object->transform(), Vector3(0.0f));
    spot->transform().SetLocalRotation(engine::Quat::Euler(0.0f, place.heading, 0.0f));
    zone->target = &spot->transform();
    return zone;
}

Zone_Sell* SellZone(const DockMeshes& meshes, engine::Transform& area, const DockLayout& layout) {
    const DockLayout::Place& place = layout.sell;
    GameObject* object = Child("Zone_Sell", area, Vector3(place.x, 0.0f, place.z));
    // Both kinds are handled as Zone_Sell from here on, so the pad, bin and sell target are wired
    // the same way. The crane's extra parts are added at the end, once the cast finds a
    // Zone_Sell2.
    Zone_Sell* zone = layout.crane ? object->AddComponent<Zone_Sell2>() : object->AddComponent<Zone_Sell>();
    Pad(meshes, *object, *zone, meshes.sellPad);
    // The bin on the pier where the fish land; its floor and walls hold them until they sink away.
    GameObject* bin = Model(meshes, "SellBin", area, Vector3(place.x, 0.55f, kPierZ), meshes.bin);
    for (auto [center, size] : {std::pair{Vector3(0, 0.05f, 0), Vector3(3.2f, 0.1f, 3.2f)},
                                std::pair{Vector3(1.5f, 0.7f, 0), Vector3(0.2f, 1.4f, 3.2f)},
                                std::pair{Vector3(-1.5f, 0.7f, 0), Vector3(0.2f, 1.4f, 3.2f)},
                                std::pair{Vector3(0, 0.7f, 1.5f), Vector3(3.2f, 1.4f, 0.2f)},
                                std::pair{Vector3(0, 0.7f, -1.5f), Vector3(3.2f, 1.4f, 0.2f)}}) {
        // Five boxes, a floor and four walls, leave the top open for the fish; one box around the
        // bin would shut them out. The walls are centred at 1.5 and 0.2 thick, so their outer
        // faces meet the model's edge at 1.6.
        GameObject* part = Child("Wall", bin->transform(), center);
        part->layer = SeaLayers::Container;
        Solid(*part, size);
    }
    // The point lies 0.6 above the bin's origin, between the floor and the top of the walls at
    // 1.4, so it is inside the bin.
    GameObject* target = Child("SellTarget", bin->transform(), Vector3(0.0f, 0.6f, 0.0f));
    zone->sellTarget = &target->transform();
    GameObject* sink = Child("Zone_Destroy", bin->transform(), Vector3(0.0f, -12.0f, 0.0f));
    sink->layer = SeaLayers::Container;
    // The trigger lies 12 below the bin and is 8 wide against the bin's 3.2, which leaves room for
    // fish that drift sideways on their way down.
    auto* sinkTrigger = sink->AddComponent<engine::BoxCollider>();
    sinkTrigger->isTrigger = true;
    sinkTrigger->size = Vector3(8.0f, 2.0f, 8.0f);
    sink->AddComponent<Zone_Destroy>();
    if (auto* crane = dynamic_cast<Zone_Sell2*>(zone)) {
        // The tower stands on the pier beside the bin; its head swings between the boat and the bin.
        GameObject* tower =
            Model(meshes, "CraneTower", area, Vector3(place.x - 2.6f, 0.4f, kPierZ), meshes.tower);
        Solid(*tower, Vector3(2.2f, 8.0f, 2.2f), Vector3(0.0f, 4.0f, 0.0f));
        // Start is over the pad where the boat stops, end over the bin, both at the same height,
        // so the way between them runs along z only. The head is created at the end point.
        GameObject* start = Child("CraneStart", area, Vector3(place.x, 5.2f, place.z));
        GameObject* end = Child("CraneEnd", area, Vector3(place.x, 5.2f, kPierZ));
        GameObject* head = Model(meshes, "Crane", area, end->transform().localPosition(), meshes.head);
        // The rope is a child of the head and moves with it. CraneHook draws its rope upward from
        // its origin, so lowering it by 1.9 puts the top of the 1.6 rope at -0.3, within the
        // head's pulley.
        GameObject* rope =
            Model(meshes, "CraneRope", head->transform(), Vector3(0.0f, -1.9f, 0.0f), meshes.hook);
        crane->crane = &head->transform();
        crane->craneRope = &rope->transform();
        crane->startTarget = &start->transform();
        crane->endTarget = &end->transform();
    }
    return zone;
}

Zone_Next* NextZone(const DockMeshes& meshes, engine::Transform& area, const DockLayout& layout) {
    const DockLayout::Place& place = layout.next;
    GameObject* object = Child("Zone_Next", area, Vector3(place.x, 0.0f, place.z));
    auto* zone = object->AddComponent<Zone_Next>();
    Pad(meshes, *object, *zone, meshes.nextPad);
    // The posts stand 2.8 from the centre and the ring ends at 2.6, so the whole pad lies inside
    // the barrier. While this solid box is there, the boat cannot reach the trigger.
    GameObject* wall = Model(meshes, "Wall", area, Vector3(place.x, 0.0f, place.z), meshes.barrier);
    Solid(*wall, Vector3(5.8f, 3.0f, 5.8f), Vector3(0.0f, 0.8f, 0.0f));
    zone->wall = wall;
    // Planks are 0.2 thick, so at y 0.4 their top is at 0.5, level with the pier's deck. With the
    // default x of 17 they run from 14 to 20, beyond the pier's end at 13.
    GameObject* ground = Model(meshes, "Ground", area, Vector3(place.x, 0.4f, kPierZ), meshes.planks);
    Solid(*ground, Vector3(6.0f, 3.0f, kPierWidth), Vector3(0.0f, -0.9f, 0.0f));
    zone->ground = ground;
    zone->nextStageText = Label("NextStageText", area, Vector3(place.x, 4.2f, place.z - 3.2f),
                                "GO TO\nSTAGE 2", 1.1f, Color(1.0f, 0.85f, 0.3f, 1.0f));
    GameObject* move = Child("MoveTarget", area, Vector3(layout.moveTarget.x, 0.0f, layout.moveTarget.y));
    zone->moveTarget = &move->transform();
    // The crane that lifts the sold fish off the deck while the boat waits at the first waypoint.
    const Vector3 base(layout.moveTarget.x + 5.5f, 0.0f, layout.moveTarget.y);
    GameObject* platform = Model(meshes, "CranePlatform", area, base, meshes.planks);
    Solid(*platform, Vector3(6.0f, 3.0f, kPierWidth), Vector3(0.0f, -0.9f, 0.0f));
    GameObject* tower = Model(meshes, "CraneTower", area, base + Vector3(0.0f, 0.1f, 0.0f), meshes.tower);
    // The model's boom points along +z; the turn of -90 degrees aims it along -x, back over the
    // waypoint. Its reach of 8 covers the 5.5 between them.
    tower->transform().SetLocalRotation(engine::Quat::Euler(0.0f, -90.0f, 0.0f));
    GameObject* start = Child("CraneStart", area, Vector3(layout.moveTarget.x, 5.6f, layout.moveTarget.y));
    // The end point is 1.5 from the tower on the waypoint's side, still above the platform, so the
    // head travels 4 units along x.
    GameObject* end = Child("CraneEnd", area, base + Vector3(-1.5f, 5.6f, 0.0f));
    GameObject* head = Model(meshes, "Crane", area, end->transform().localPosition(), meshes.head);
    GameObject* rope = Model(meshes, "CraneRope", head->transform(), Vector3(0.0f, -1.9f, 0.0f), meshes.hook);
    zone->crane = &head->transform();
    zone->craneRope = &rope->transform();
    zone->startTarget = &start->transform();
    zone->endTarget = &end->transform();
    // This comes last so that the zone is switched off with its wall, ground, label and crane
    // already set.
    zone->ActiveZone(false);
    return zone;
}

}  // namespace

// The zones

std::shared_ptr<DockLayout::Meshes> DockLayout::CreateMeshes() {
    // Each call builds a complete new set, so keep the result and pass it to every Build of the
    // same template.
    return std::make_shared<Meshes>();
}

// All places are local to area, whose origin is the dock's centre. The zones are created before
// the signs, because each popup zone must exist to receive its floatingIcon.
ShopArea* DockLayout::Build(const DockLayout& layout, GameObject& area, const Meshes& meshes) {
    engine::Transform& root = area.transform();
    GameObject* pier = Model(meshes, "Dock", root, Vector3(0.0f, -0.2f, kPierZ), meshes.pier);
    Solid(*pier, Vector3(kPierLength, 3.0f, kPierWidth), Vector3(0.0f, -0.5f, 0.0f));
    auto* shop = area.AddComponent<ShopArea>();
    shop->zone_Sell = SellZone(meshes, root, layout);
    shop->zone_Upgrade =
        PopupZone<Zone_Upgrade>(meshes, root, "Zone_Upgrade", layout.upgrade, meshes.upgradePad);
    shop->zone_Shop = PopupZone<Zone_Shop>(meshes, root, "Zone_Shop", layout.shop, meshes.shopPad);
    shop->zone_Costume =
        PopupZone<Zone_Costume>(meshes, root, "Zone_Costume", layout.costume, meshes.costumePad);
    shop->zone_Next = NextZone(meshes, root, layout);
    // The sell zone is not given its icon, so the returned object is dropped here.
    Sign(meshes, root, layout.sell, "SELL", Color(0.15f, 0.6f, 0.3f), meshes.coinIcon);
    shop->zone_Upgrade.Get()->floatingIcon =
        Sign(meshes, root, layout.upgrade, "UPGRADE", Color(0.15f, 0.4f, 0.8f), meshes.upgradeIcon);
    shop->zone_Shop.Get()->floatingIcon =
        Sign(meshes, root, layout.shop, "BOATS", Color(0.85f, 0.55f, 0.1f), meshes.shopIcon);
    shop->zone_Costume.Get()->floatingIcon =
        Sign(meshes, root, layout.costume, "COSTUME", Color(0.5f, 0.3f, 0.8f), meshes.costumeIcon);
    GameObject* pointer =
        Model(meshes, "Tutorial", root, Vector3(layout.tutorial.x, 3.0f, layout.tutorial.y), meshes.pointer);
    // The pointer starts hidden and is reached through the ShopArea's Tutorial handle.
    pointer->SetActive(false);
    shop->Tutorial = pointer;
    shop->Zone_CurrentStage =
        Label("Zone_CurrentStage", root, Vector3(0.0f, 2.6f, kPierZ - 0.5f), "STAGE 1", 1.1f);
    return shop;
}
