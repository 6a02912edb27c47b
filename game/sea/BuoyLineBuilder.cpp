/*
 * Reads buoy chains from a stage's JSON, checks them and builds them as scene objects. Parse turns
 * each entry into a ChainData, taking its listed points or letting PointsAlong space buoys between
 * corners, and stops at the first bad field with a message that gives its path. BuildChain then
 * creates the chain object, its buoys in point order and, last, the ropes and walls, which are
 * made from the children already present. Building needs a current scene.
 */
#include "game/sea/BuoyLineBuilder.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/sea/BouyLineManager.h"
#include "game/ui/Tween.h"

namespace BuoyLineBuilder {
namespace {

// A fence far out or buoys packed tight would be thousands of objects: every number of a
// chain has a range, and so has the number of buoys it makes.
constexpr double MaxCoordinate = 500.0;  // world units from the stage's centre, as its zones
constexpr size_t MaxBuoysPerChain = 2000;
constexpr size_t MaxChains = 32;

// Both limits are allowed values. A NaN fails the comparison and is refused like a number out of
// range.
bool InRange(double value, double min, double max, const std::string& where, std::string* error) {
    if (value >= min && value <= max) return true;
    if (error)
        *error = where + ": " + NumberText(value) + " is outside its range " + NumberText(min) + " to " +
                 NumberText(max);
    return false;
}

// Points are appended as they pass, so a failure leaves the earlier ones in out; Parse drops the
// whole chain then.
bool ReadPoints(const nlohmann::json& list, std::vector<engine::Vector2>& out, const std::string& where,
                std::string* error) {
    if (!list.is_array()) {
        if (error) *error = where + ": expected a list of [x, z] pairs";
        return false;
    }
    // Corner lists come through here as well, so this limit bounds them before their edges are
    // measured.
    if (list.size() > MaxBuoysPerChain) {
        if (error)
            *error = where + ": " + std::to_string(list.size()) + " entries, more than " +
                     std::to_string(MaxBuoysPerChain);
        return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& p = list[i];
        const std::string at = where + "[" + std::to_string(i) + "]";
        // Indexing a const JSON array past its end is undefined, so the size test has to come
        // before p[0] and p[1].
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
            if (error) *error = at + ": expected [x, z]";
            return false;
        }
        // Compared as doubles, before narrowing: a number too large for a float is refused here
        // and never converted.
        if (!InRange(p[0].get<double>(), -MaxCoordinate, MaxCoordinate, at + ".x", error) ||
            !InRange(p[1].get<double>(), -MaxCoordinate, MaxCoordinate, at + ".z", error))
            return false;
        out.emplace_back(p[0].get<float>(), p[1].get<float>());
    }
    return true;
}

template <class T>
bool ReadOptional(const nlohmann::json& entry, const char* key, T& value,
                  bool (nlohmann::json::*check)() const, const std::string& where, std::string* error) {
    // An absent key succeeds and leaves the default already in value. A key that is present with
    // null fails the type check.
    auto it = entry.find(key);
    if (it == entry.end()) return true;
    if (!((*it).*check)()) {
        if (error) *error = where + "." + key + ": wrong type";
        return false;
    }
    value = it->get<T>();
    return true;
}

// The float of a buoy: a round red or white body with a band, a short mast and a cap.
struct BuoyMeshes {
    std::shared_ptr<engine::Mesh> body, band, mast, cap;
    std::shared_ptr<engine::Material> red, white, dark;
};

// One set per chain: every buoy of the chain shares it.
BuoyMeshes MakeMeshes() {
    BuoyMeshes m;
    m.body = engine::MeshBuilder::Sphere(1.0f, 16, 10);
    m.band = engine::MeshBuilder::Torus(0.95f, 0.16f, 24, 8);
    m.mast = engine::MeshBuilder::Cylinder(0.14f, 1.2f, 10);
    m.cap = engine::MeshBuilder::Sphere(0.3f, 10, 6);
    m.red = engine::Material::Create(engine::MaterialKind::Lit, engine::Color(0.93f, 0.22f, 0.18f, 1.0f));
    m.white = engine::Material::Create(engine::MaterialKind::Lit, engine::Color(0.97f, 0.95f, 0.9f, 1.0f));
    m.dark = engine::Material::Create(engine::MaterialKind::Lit, engine::Color(0.18f, 0.2f, 0.26f, 1.0f));
    return m;
}

engine::GameObject* CreateBuoyWith(engine::Transform* parent, const engine::Vector3& position, int index,
                                   const BuoyMeshes& m);

}  // namespace

// The shortest text that reads back as the same double needs at most 24 characters, so the buffer
// holds it. to_chars writes no terminating zero, which is why the string is made from the range up
// to end.
std::string NumberText(double value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

// Good chains are appended one by one, so after a failure the list still holds those before the
// bad entry; a caller should go by the result and not by the list.
bool Parse(const nlohmann::json& lines, std::vector<ChainData>& chains, std::string* error) {
    if (!lines.is_array()) {
        if (error) *error = "bouyLines: expected a list";
        return false;
    }
    if (lines.size() > MaxChains) {
        if (error)
            *error = "bouyLines: " + std::to_string(lines.size()) + " chains, more than " +
                     std::to_string(MaxChains);
        return false;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto& entry = lines[i];
        std::string where = "bouyLines[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            if (error) *error = where + ": expected an object";
            return false;
        }
        ChainData chain;
        // Kept out of ChainData because it only serves to place buoys between corners; the
        // finished chain carries just the points.
        float spacing = 6.0f;
        std::string color;
        // The chain of tests stops at the first failure, so the message is about that field and no
        // later one overwrites it.
        if (!ReadOptional(entry, "name", chain.name, &nlohmann::json::is_string, where, error) ||
            !ReadOptional(entry, "flow", chain.flow, &nlohmann::json::is_boolean, where, error) ||
            !ReadOptional(entry, "close", chain.close, &nlohmann::json::is_boolean, where, error) ||
            !ReadOptional(entry, "height", chain.height, &nlohmann::json::is_number, where, error) ||
            !ReadOptional(entry, "lineWidth", chain.lineWidth, &nlohmann::json::is_number, where, error) ||
            !ReadOptional(entry, "spacing", spacing, &nlohmann::json::is_number, where, error) ||
            !ReadOptional(entry, "color", color, &nlohmann::json::is_string, where, error))
            return false;
        if (!InRange(chain.height, 0.0, 10.0, where + ".height", error) ||
            !InRange(chain.lineWidth, 0.01, 5.0, where + ".lineWidth", error))
            return false;
        if (!color.empty() && !engine::Color::TryParseHex(color, chain.color)) {
            if (error) *error = where + ".color: expected #RRGGBB";
            return false;
        }
        // If an entry has both lists, the points win and the corners are not read.
        if (entry.contains("points")) {
            if (!ReadPoints(entry["points"], chain.points, where + ".points", error)) return false;
        } else if (entry.contains("corners")) {
            std::vector<engine::Vector2> corners;
            if (!ReadPoints(entry["corners"], corners, where + ".corners", error)) return false;
            // Has to come before the count and PointsAlong, which both divide by the spacing.
            if (!InRange(spacing, 0.5, 100.0, where + ".spacing", error)) return false;
            // Counted before any buoy is placed.
            double buoys = 1.0;
            // Written with e + 1 so that an empty list cannot wrap the unsigned size. Three
            // corners give edges 0 and 1 when open; closing adds edge 2, where the modulo leads
            // back to corner 0. An open edge of 20 at spacing 6 counts ceil(3.33) = 4, plus the
            // starting 1, so 5 buoys.
            for (size_t e = 0; e + 1 < corners.size() + (chain.close ? 1 : 0); ++e)
                buoys += std::ceil(glm::length(corners[(e + 1) % corners.size()] - corners[e]) / spacing);
            if (buoys > static_cast<double>(MaxBuoysPerChain)) {
                if (error)
                    *error = where + ": the corners and spacing make about " +
                             std::to_string(static_cast<long>(buoys)) + " buoys, more than " +
                             std::to_string(MaxBuoysPerChain);
                return false;
            }
            chain.points = PointsAlong(corners, spacing, chain.close);
        } else {
            if (error) *error = where + ": needs \"points\" or \"corners\"";
            return false;
        }
        // Also catches empty lists and a single corner, which yields one point whether the chain
        // is open or closed.
        if (chain.points.size() < 2) {
            if (error) *error = where + ": a chain needs at least two buoys";
            return false;
        }
        chains.push_back(std::move(chain));
    }
    return true;
}

std::vector<engine::Vector2> PointsAlong(const std::vector<engine::Vector2>& corners, float spacing,
                                         bool closed) {
    std::vector<engine::Vector2> points;
    if (corners.empty()) return points;
    // The early return above matters here: with no corners, size() - 1 would wrap to a huge count.
    size_t edges = closed ? corners.size() : corners.size() - 1;
    for (size_t e = 0; e < edges; ++e) {
        engine::Vector2 a = corners[e], b = corners[(e + 1) % corners.size()];
        // Rounding up shortens the gaps to fit the edge: 20 units at spacing 6 become 4 steps of
        // 5. The minimum of one step keeps a buoy for a corner that coincides with the next.
        int steps = std::max(1, static_cast<int>(std::ceil(glm::length(b - a) / spacing)));
        // Stops one step short of b, since b is the first point of the next edge and would
        // otherwise get two buoys.
        for (int s = 0; s < steps; ++s) points.push_back(a + (b - a) * (static_cast<float>(s) / steps));
    }
    // An open chain ends on its last corner; a closed one ties back to the first instead.
    if (!closed) points.push_back(corners.back());
    return points;
}

// Makes a new set of meshes and materials on each call; BuildChain makes one set and passes it to
// all its buoys.
engine::GameObject* CreateBuoy(engine::Transform* parent, const engine::Vector3& position, int index) {
    return CreateBuoyWith(parent, position, index, MakeMeshes());
}

namespace {
// The root stays still and has no mesh of its own. That lets the wall on the root stand fixed
// while the rope, tied to the first mesh below it, follows the float; a mesh placed on the root
// would take the rope's end instead.
engine::GameObject* CreateBuoyWith(engine::Transform* parent, const engine::Vector3& position, int index,
                                   const BuoyMeshes& m) {
    engine::Scene& scene = *engine::Scene::Current();
    engine::GameObject* buoy = scene.CreateGameObject("Bouy_" + std::to_string(index), parent);
    buoy->transform().SetPosition(position);
    // The scale reaches everything below: the cap's offset of 2.0 counts as 1.0 under an unscaled
    // parent, and the bob's 0.18 as 0.09.
    buoy->transform().SetLocalScale(engine::Vector3(0.5f));

    engine::GameObject* floatObject = scene.CreateGameObject("Float", &buoy->transform());
    // Body and band swap colours from one buoy to the next. In a closed chain with an odd number
    // of buoys the first and last are both red.
    const auto& bodyColor = index % 2 == 0 ? m.red : m.white;
    const auto& bandColor = index % 2 == 0 ? m.white : m.red;
    floatObject->AddComponent<engine::MeshRenderer>(m.body, bodyColor);
    engine::GameObject* band = scene.CreateGameObject("Band", &floatObject->transform());
    band->transform().SetLocalPosition(engine::Vector3(0.0f, 0.15f, 0.0f));
    band->AddComponent<engine::MeshRenderer>(m.band, bandColor);
    engine::GameObject* mast = scene.CreateGameObject("Mast", &floatObject->transform());
    mast->transform().SetLocalPosition(engine::Vector3(0.0f, 1.35f, 0.0f));
    mast->AddComponent<engine::MeshRenderer>(m.mast, m.dark);
    engine::GameObject* cap = scene.CreateGameObject("Cap", &floatObject->transform());
    cap->transform().SetLocalPosition(engine::Vector3(0.0f, 2.0f, 0.0f));
    cap->AddComponent<engine::MeshRenderer>(m.cap, bodyColor);

    // Gentle bobbing and rocking; neighbours start at different points of the swell.
    auto* bob = floatObject->AddComponent<TweenPosition>();
    bob->local = true;
    bob->randStart = true;
    bob->tweenPlayType = TweenPlayType::PingPong;
    // Runs through 1.6, 1.73, 1.86, 1.99 and 2.12, while the rocking time has three values, so the
    // same pair of times returns only after 15 buoys.
    bob->playTime = 1.6f + 0.13f * static_cast<float>(index % 5);
    bob->startPosition = engine::Vector3(0.0f, -0.18f, 0.0f);
    bob->endPosition = engine::Vector3(0.0f, 0.18f, 0.0f);
    bob->animationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    auto* rock = floatObject->AddComponent<TweenRotation>();
    rock->local = true;
    rock->randStart = true;
    rock->tweenPlayType = TweenPlayType::PingPong;
    rock->playTime = 2.1f + 0.17f * static_cast<float>(index % 3);
    rock->startEulerAngle = engine::Vector3(-6.0f, 0.0f, -4.0f);
    rock->endEulerAngle = engine::Vector3(6.0f, 0.0f, 4.0f);
    rock->animationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    return buoy;
}
}  // namespace

BouyLineManager* BuildChain(engine::Transform* parent, const ChainData& chain) {
    engine::Scene& scene = *engine::Scene::Current();
    engine::GameObject* object = scene.CreateGameObject(chain.name, parent);
    auto* manager = object->AddComponent<BouyLineManager>();
    // The closing, width and colour are read only during the build, so they must be set before
    // BouyLineSetting. The height is read again at each rope redraw.
    manager->flow = chain.flow;
    manager->close = chain.close;
    manager->height = chain.height;
    manager->lineWidth = chain.lineWidth;
    manager->lineMaterial = engine::Material::Create(engine::MaterialKind::Unlit, chain.color);
    BuoyMeshes meshes = MakeMeshes();
    for (size_t i = 0; i < chain.points.size(); ++i) {
        engine::Vector2 p = chain.points[i];
        // The template's second coordinate is the world's z, and the buoy roots all sit at height
        // zero.
        CreateBuoyWith(&object->transform(), engine::Vector3(p.x, 0.0f, p.y), static_cast<int>(i), meshes);
    }
    // Comes after the loop because each rope needs its next buoy to exist as a child.
    manager->BouyLineSetting();
    return manager;
}

std::vector<engine::Handle<engine::GameObject>> Build(engine::Transform* parent,
                                                      const std::vector<ChainData>& chains) {
    std::vector<engine::Handle<engine::GameObject>> built;
    for (const ChainData& chain : chains) built.emplace_back(&BuildChain(parent, chain)->gameObject());
    return built;
}

}  // namespace BuoyLineBuilder
