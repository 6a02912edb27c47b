// Sections: reading - building.

#include "game/events/SeaItemLayout.h"

#include <nlohmann/json.hpp>

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/events/Item_SearchSpot.h"
#include "game/events/SeaEventModels.h"
#include "game/play/Session.h"
#include "game/sea/SeaModels.h"
#include "game/ui/Tween.h"

using json = nlohmann::json;
using engine::Vector3;

// Reading

namespace {

// Bounds x, z and both numbers of a route point, each side of zero. The error texts spell the
// range out by hand, so a new limit must be written there too.
constexpr double PlaceLimit = 500.0;
// One billion fits a 32-bit int, whose top is 2147483647, so Price can narrow a checked amount
// without overflow.
constexpr int MaxAmount = 1000000000;

// Reads the members of one entry. A failed check returns through Fail, which puts the entry's name
// before the message and yields false, so a caller can just pass the result on. `error` refers to
// Parse's own string and must outlive the reader.
struct EntryReader {
    std::string where;
    std::string& error;
    bool Fail(const std::string& what) {
        error = where + ": " + what;
        return false;
    }
    bool Place(const json& j, const char* key, float& out) {
        if (!j.contains(key) || !j[key].is_number())
            return Fail(std::string("needs a number \"") + key + "\"");
        // The range is tested as a double, before narrowing: 500.00001 is refused here, while as a
        // float it would round to exactly 500. The negated form also turns NaN away, since every
        // comparison with NaN is false.
        const double value = j[key].get<double>();
        if (!(value >= -PlaceLimit && value <= PlaceLimit))
            return Fail(std::string("\"") + key + "\" is outside -500 to 500");
        out = static_cast<float>(value);
        return true;
    }
    bool Price(const json& j, const char* key, PriceType& type, int& amount) {
        if (!j.contains(key) || !j[key].is_object()) return Fail(std::string("needs \"") + key + "\"");
        const json& p = j[key];
        // A missing type, one that is not a string and an unknown name all end as nullopt and
        // share one message. The contains test must come first, because indexing a const json
        // object with an absent key is undefined.
        auto parsed = p.contains("type") && p["type"].is_string()
                          ? TryParseEnum<PriceType>(p["type"].get<std::string>())
                          : std::nullopt;
        if (!parsed) return Fail(std::string("\"") + key + "\" has no known price \"type\"");
        type = *parsed;
        if (!p.contains("amount") || !p["amount"].is_number_integer())
            return Fail(std::string("\"") + key + "\" needs a whole \"amount\"");
        const json& value = p["amount"];
        // The parser keeps whole numbers from zero up as unsigned and negative ones as signed, so
        // each is compared in its own form: 2000000000 fails the first test, -5 the second. A
        // value written 5.0 never gets here, as it is not stored as an integer.
        if (value.is_number_unsigned() ? value.get<uint64_t>() > static_cast<uint64_t>(MaxAmount)
                                       : value.get<int64_t>() < 0 || value.get<int64_t>() > MaxAmount)
            return Fail(std::string("\"") + key + "\" amount is outside 0 to 1000000000");
        amount = static_cast<int>(value.get<int64_t>());
        return true;
    }
};

}  // namespace

// Stops at the first bad entry. The spots read before it stay in `out`, so a caller must go by the
// return value and not by the list. An empty list is valid and gives no spots; `error` is left
// untouched on success.
bool SeaItemLayout::Parse(const json& items, SeaItemLayout& out, std::string& error) {
    out.spots.clear();
    if (!items.is_array()) {
        error = "\"seaItems\" is not a list";
        return false;
    }
    if (items.size() > MaxSpots) {
        error = "\"seaItems\" lists more than " + std::to_string(MaxSpots) + " items";
        return false;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const json& j = items[i];
        // Entries are counted from 0 in messages: a fault in the third reads "seaItems 2: ...".
        EntryReader read{"seaItems " + std::to_string(i), error};
        Spot spot;
        auto kind = j.is_object() && j.contains("kind") && j["kind"].is_string()
                        ? TryParseEnum<ItemType>(j["kind"].get<std::string>())
                        : std::nullopt;
        // This also rejects an entry that is not an object, so the reads below can index `j` by
        // key.
        if (!kind ||
            (*kind != ItemType::Shark && *kind != ItemType::WreckedShip && *kind != ItemType::MerchantShip))
            return read.Fail("\"kind\" must be \"Shark\", \"WreckedShip\" or \"MerchantShip\"");
        spot.kind = *kind;
        // The place is a flat vector, so the world's z is kept in its y: x 12 and z -30 become
        // (12, -30), and Build turns that back into (12, 0, -30).
        if (!read.Place(j, "x", spot.place.x) || !read.Place(j, "z", spot.place.y)) return false;
        // Optional for every kind; without it the spot keeps heading 0.
        if (j.contains("heading")) {
            if (!j["heading"].is_number() || !(std::abs(j["heading"].get<double>()) <= 360.0))
                return read.Fail("\"heading\" must be a number of degrees from -360 to 360");
            spot.heading = j["heading"].get<float>();
        }
        // Search spots pay only money or gems, so a price type that is known but different, such
        // as "Free", passes Price and is refused here. A merchant's price may be of any known
        // type.
        if (spot.kind != ItemType::MerchantShip) {
            if (!read.Price(j, "reward", spot.priceType, spot.amount)) return false;
            if (spot.priceType != PriceType::Money && spot.priceType != PriceType::Gem)
                return read.Fail("a reward is paid in \"Money\" or \"Gem\"");
        } else {
            if (!read.Price(j, "price", spot.priceType, spot.amount)) return false;
            // An empty route is refused, because the ship would have nowhere to sail. Build puts
            // the spot itself in front, so 1 to 16 listed points make a route of 2 to 17.
            const json* route = j.contains("route") ? &j["route"] : nullptr;
            if (!route || !route->is_array() || route->empty() || route->size() > MaxRoutePoints)
                return read.Fail("\"route\" must list 1 to 16 points [x, z] to the dock");
            for (const json& point : *route) {
                if (!point.is_array() || point.size() != 2 || !point[0].is_number() ||
                    !point[1].is_number() || !(std::abs(point[0].get<double>()) <= PlaceLimit) ||
                    !(std::abs(point[1].get<double>()) <= PlaceLimit))
                    return read.Fail("a \"route\" point is not [x, z] within -500 to 500");
                spot.route.emplace_back(point[0].get<float>(), point[1].get<float>());
            }
        }
        // Reached only when the whole entry has passed, so no half-read spot enters the list.
        out.spots.push_back(spot);
    }
    return true;
}

// Building

struct SeaItemLayout::Meshes {
    // Creating a Meshes builds all of these at once; the stages then share them through the
    // pointers instead of building their own.
    std::shared_ptr<engine::Mesh> shark = SeaEventModels::Shark();
    std::shared_ptr<engine::Mesh> wreck = SeaEventModels::Wreck();
    std::shared_ptr<engine::Mesh> mooring =
        SeaModels::Buoy(engine::Color(1.0f, 0.82f, 0.2f, 1.0f), engine::Color(0.85f, 0.2f, 0.2f, 1.0f));
    std::shared_ptr<engine::Material> lit = SeaModels::LitVertexColor();
};

// The header only declares Meshes, so other code cannot construct one and has to come through
// here.
std::shared_ptr<SeaItemLayout::Meshes> SeaItemLayout::CreateMeshes() {
    return std::make_shared<Meshes>();
}

namespace {

using SeaEventModels::Child;

// Sea items are reached only by the player's boat (their own physics layer).
void Trigger(engine::GameObject& object, float radius) {
    // The radius is measured on the spot's root, which is never scaled here. The enlarged models
    // are children, so their scale leaves the reach of the trigger alone.
    object.layer = Item::Layer;
    auto* trigger = object.AddComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = radius;
}

// The model gets an object of its own, so it can be shifted, scaled and rocked without disturbing
// the root's place, heading or trigger. `at` is relative to `parent`.
engine::GameObject* Model(engine::Transform& parent, const std::shared_ptr<engine::Mesh>& mesh,
                          const std::shared_ptr<engine::Material>& material, const Vector3& at) {
    engine::GameObject* model = Child("Model", parent, at);
    model->AddComponent<engine::MeshRenderer>(mesh, material);
    return model;
}

// The shark circles its spot: a turning pivot carries it round, nose first.
void BuildShark(engine::GameObject& root, const SeaItemLayout::Meshes& meshes) {
    engine::GameObject* pivot = Child("Circle", root.transform(), Vector3(0.0f));
    auto* turn = pivot->AddComponent<TweenRotation>();
    turn->local = true;
    turn->tweenPlayType = TweenPlayType::Loop;
    turn->playTime = 7.0f;
    turn->startEulerAngle = Vector3(0.0f);
    // A full turn ends where it began, so the loop restarts without a visible jump. At 2.6 units
    // from the pivot the shark covers about 16 units in each 7-second round.
    turn->endEulerAngle = Vector3(0.0f, 360.0f, 0.0f);
    engine::GameObject* shark =
        Model(pivot->transform(), meshes.shark, meshes.lit, Vector3(2.6f, 0.0f, 0.0f));
    // A rising yaw carries a point on +x towards -z, while the model's nose points along +z;
    // without the half turn it would swim tail first. Reversing the circle means dropping this
    // turn.
    shark->transform().SetLocalEulerAngles(Vector3(0.0f, 180.0f, 0.0f));
    shark->transform().SetLocalScale(Vector3(1.5f));  // big enough to read as a shark from the camera
}

// The wreck rocks slowly on the swell.
void BuildWreck(engine::GameObject& root, const SeaItemLayout::Meshes& meshes) {
    engine::GameObject* wreck = Model(root.transform(), meshes.wreck, meshes.lit, Vector3(0.0f, -0.4f, 0.0f));
    wreck->transform().SetLocalScale(Vector3(1.3f));
    // The rocking turns the model and not the root, which holds the spot's heading; on the root it
    // would overwrite that heading.
    auto* rock = wreck->AddComponent<TweenRotation>();
    rock->local = true;
    rock->tweenPlayType = TweenPlayType::PingPong;
    rock->playTime = 3.0f;
    rock->startEulerAngle = Vector3(-2.0f, 0.0f, -2.0f);
    rock->endEulerAngle = Vector3(2.0f, 0.0f, 3.0f);
    // The curve slows the motion towards both ends, so the change of direction does not jerk.
    rock->animationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
}

}  // namespace

// Relies on Parse for kinds, ranges and reward types and checks none of them again. Places are
// local to `stageRoot`, so the spots follow the stage wherever it stands.
void SeaItemLayout::Build(const SeaItemLayout& layout, engine::Transform& stageRoot, const Meshes& meshes) {
    int merchants = 0;
    for (const Spot& spot : layout.spots) {
        const Vector3 at(spot.place.x, 0.0f, spot.place.y);
        switch (spot.kind) {
            case ItemType::Shark:
            case ItemType::WreckedShip: {
                const bool shark = spot.kind == ItemType::Shark;
                engine::GameObject* root = Child(shark ? "Item_Shark" : "Item_WreckedShip", stageRoot, at);
                root->transform().SetLocalEulerAngles(Vector3(0.0f, spot.heading, 0.0f));
                // The two component types do not convert to each other, so one branch is cast to
                // the base to give the expression a single type.
                Item_SearchSpot* item = shark
                                            ? static_cast<Item_SearchSpot*>(root->AddComponent<Item_Shark>())
                                            : root->AddComponent<Item_WreckedShip>();
                // Only the reward is passed in; the item finds its own type through KindOf when it
                // starts.
                item->rewardType = spot.priceType;
                item->rewardCount = spot.amount;
                // The trigger stays at the centre of the spot and does not circle with the shark,
                // so the boat is caught at the same distance wherever the shark happens to be.
                Trigger(*root, shark ? 4.0f : 5.5f);
                if (shark)
                    BuildShark(*root, meshes);
                else
                    BuildWreck(*root, meshes);
                break;
            }
            case ItemType::MerchantShip: {
                // Only merchant ships advance the number, so sharks listed between them leave no
                // gaps.
                const std::string name = "Item_MerchantShip" + std::to_string(merchants++);
                engine::GameObject* root = Child(name, stageRoot, at);
                root->transform().SetLocalEulerAngles(Vector3(0.0f, spot.heading, 0.0f));
                // The route: the spot itself, then the given points (world places, kept by the stage).
                std::vector<engine::Transform*> route{&root->transform()};
                // The points hang from the stage and not from the spot, whose place and heading
                // would otherwise shift and turn them. Their names count from 1, as the root is
                // the start: Item_MerchantShip0_Route1 is the first listed point.
                for (size_t i = 0; i < spot.route.size(); ++i) {
                    engine::GameObject* point = Child(name + "_Route" + std::to_string(i + 1), stageRoot,
                                                      Vector3(spot.route[i].x, 0.0f, spot.route[i].y));
                    route.push_back(&point->transform());
                }
                // The merchant feature makes the spot trade.
                Session::instance()->Signals().MerchantSpotPlaced.Raise(*root, spot.priceType, spot.amount,
                                                                        route);
                // Reaches about as far as half the ship's length. The buoys below lie roughly 10.1
                // units from the centre, outside the trigger.
                Trigger(*root, 8.0f);
                // Mooring buoys at either end of the berth.
                for (float z : {-9.5f, 9.5f})
                    Model(root->transform(), meshes.mooring, meshes.lit, Vector3(3.5f, 0, z));
                break;
            }
            // Parse lets no other kind through; a layout filled in some other way has such spots
            // skipped without a message.
            default:
                break;
        }
    }
}
