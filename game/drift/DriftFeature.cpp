/*
 * Reads a stage template's "bottles" list and turns it into objects on the sea. Build registers a
 * parser that only checks and stores the entries; the closure it hands back places them when it is
 * run for a stage, so a bad list is reported before any bottle is created. The dump does not use
 * the stored list but walks the bottles left under the current stage.
 */
#include "game/drift/DriftFeature.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/drift/DriftingBottle.h"
#include "game/items/Item.h"
#include "game/play/BuildContext.h"
#include "game/play/Session.h"
#include "game/sea/Sea.h"
#include "game/sea/SeaModels.h"
#include "game/sea/StageTemplates.h"

namespace DriftFeature {
namespace {

struct Bottle {
    float x = 0.0f, z = 0.0f;
    int coins = 5;
};
constexpr size_t kMaxBottles = 16;
constexpr float kPlaces = 500.0f;
constexpr int kMaxCoins = 1000;
constexpr float kReach = 2.5f;  // how close the boat must come

// Appends one Bottle per entry, in order, and stops at the first bad one, which `error` names by
// its index from 0. Bottles read before it stay in the list, so on false the caller must not use
// it.
bool Parse(const nlohmann::json& member, std::vector<Bottle>& bottles, std::string& error) {
    if (!member.is_array() || member.size() > kMaxBottles) {
        error = "\"bottles\" must be a list of at most " + std::to_string(kMaxBottles) + " bottles";
        return false;
    }
    for (size_t i = 0; i < member.size(); ++i) {
        const nlohmann::json& entry = member[i];
        const std::string where = "bottle " + std::to_string(i);
        Bottle bottle;
        auto place = [&](const char* key, float& out) {
            // The type is tested before the value is read, as get would throw on text. Both limits
            // are allowed: -500 and 500 pass, 500.5 is refused.
            if (!entry.contains(key) || !entry[key].is_number() ||
                std::abs(entry[key].get<double>()) > kPlaces) {
                error = where + ": \"" + key + "\" must be a number from -500 to 500";
                return false;
            }
            out = entry[key].get<float>();
            return true;
        };
        if (!entry.is_object()) {
            error = where + " is not an object";
            return false;
        }
        if (!place("x", bottle.x) || !place("z", bottle.z)) return false;
        if (entry.contains("coins")) {
            const nlohmann::json& coins = entry["coins"];
            // Compared as long long, before narrowing to int, so 5000000000 is refused rather than
            // cut down. 5.0 is refused too, as it is parsed as a float. Without the member the
            // default of 5 stays.
            if (!coins.is_number_integer() || coins.get<long long>() < 1 ||
                coins.get<long long>() > kMaxCoins) {
                error = where + ": \"coins\" must be a whole number from 1 to " + std::to_string(kMaxCoins);
                return false;
            }
            bottle.coins = coins.get<int>();
        }
        bottles.push_back(bottle);
    }
    return true;
}

// A green glass bottle lying on the water, its cork up.
struct BottleModel {
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<engine::Material> material = SeaModels::LitVertexColor();
    BottleModel() {
        mesh = engine::MeshBuilder::Cylinder(0.28f, 1.1f, 12);
        mesh->SetColor(engine::Color(0.25f, 0.7f, 0.45f, 1.0f));
        auto neck = engine::MeshBuilder::Cylinder(0.12f, 0.45f, 10);
        neck->SetColor(engine::Color(0.25f, 0.7f, 0.45f, 1.0f));
        mesh->Append(*neck, engine::Vector3(0.0f, 0.75f, 0.0f));
        auto cork = engine::MeshBuilder::Cylinder(0.13f, 0.18f, 10);
        cork->SetColor(engine::Color(0.65f, 0.45f, 0.25f, 1.0f));
        mesh->Append(*cork, engine::Vector3(0.0f, 1.05f, 0.0f));
        mesh->MarkChanged();
    }
};

void Place(const std::vector<Bottle>& bottles, engine::Transform& stageRoot, const BottleModel& model) {
    for (size_t i = 0; i < bottles.size(); ++i) {
        engine::Scene* scene = engine::Scene::Current();
        engine::GameObject* object =
            scene->CreateGameObject("DriftingBottle" + std::to_string(i), &stageRoot);
        object->transform().SetLocalPosition(engine::Vector3(bottles[i].x, 0.0f, bottles[i].z));
        object->layer = Item::Layer;  // reached by the player's boat only
        auto* trigger = object->AddComponent<engine::SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = kReach;
        object->AddComponent<DriftingBottle>()->coins = bottles[i].coins;
        // The model is a child, so its tilt is separate from the parent that DriftingBottle moves.
        // The heading steps by 30 degrees: bottle 3 lies at 90, and bottle 12, at 360, lies like
        // bottle 0.
        engine::GameObject* look = scene->CreateGameObject("Model", &object->transform());
        look->transform().SetLocalEulerAngles(engine::Vector3(0.0f, 30.0f * static_cast<float>(i), 80.0f));
        look->AddComponent<engine::MeshRenderer>(model.mesh, model.material);
    }
}

// The bottles still drifting in the current stage: place and coins.
nlohmann::ordered_json Dump() {
    SeaStage* stage = Sea::CurrentStage();
    // No stage gives null; a stage whose bottles are all gone gives an empty list.
    if (!stage) return nullptr;
    nlohmann::ordered_json bottles = nlohmann::ordered_json::array();
    for (DriftingBottle* bottle : stage->gameObject().GetComponentsInChildren<DriftingBottle>()) {
        // This is the place at the moment, wander included, so it differs from the template's x
        // and z.
        const engine::Vector3 p = bottle->transform().position();
        bottles.push_back({{"x", p.x}, {"z", p.z}, {"coins", bottle->coins}});
    }
    return bottles;
}

}  // namespace

void Build(BuildContext& context) {
    StageTemplates::RegisterPart(
        StageTemplates::PartSlot::SeaItems, "bottles",
        [](const nlohmann::json* member, StageTemplates::PartBuilder& build, std::string& error) {
            std::vector<Bottle> bottles;
            if (!member) return true;  // a stage without bottles
            if (!Parse(*member, bottles, error)) return false;
            // The outer pointer is shared by copies of the build closure, and the inner one stays
            // empty until the first build; later builds from the same template then reuse that one
            // mesh and material.
            auto model = std::make_shared<std::shared_ptr<BottleModel>>();
            build = [bottles, model](StageTemplates::PartTarget& target) {
                if (!*model) *model = std::make_shared<BottleModel>();
                Place(bottles, target.stageRoot, **model);
            };
            return true;
        });
    context.AddDump("bottles", Dump);
}

}  // namespace DriftFeature
