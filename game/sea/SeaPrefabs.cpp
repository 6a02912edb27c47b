// Sections: shared assets - fish - unique creatures - boats - rods - fishermen - registry.

#include "game/sea/SeaPrefabs.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Prefabs.h"
#include "game/sea/Boat.h"
#include "game/sea/BoatRadar.h"
#include "game/sea/Character.h"
#include "game/sea/Fish_Unique.h"
#include "game/sea/FishingLoad.h"
#include "game/sea/FishingRod.h"
#include "game/sea/SeaLayers.h"
#include "game/sea/SeaModels.h"
#include "game/ui/Tween.h"

namespace SeaPrefabs {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// Meshes and materials shared by every instance of a template; owned by the factories.
struct SeaAssets {
    // Worn by hulls, rod poles and fishermen, whose colours are painted on the vertices, so one
    // material serves them all.
    std::shared_ptr<engine::Material> lit = SeaModels::LitVertexColor();
    // Used for the pieces of the unique creatures; an ordinary fish wears the skin material of its
    // own FishModel instead.
    std::shared_ptr<engine::Material> fish = SeaModels::SwimmingFish();
    std::shared_ptr<engine::Material> ring = [] {
        auto m = engine::Material::Create(engine::MaterialKind::Unlit, Color(1.0f, 1.0f, 1.0f, 0.55f));
        m->transparent = true;
        m->doubleSided = true;
        return m;
    }();
    std::shared_ptr<engine::Mesh> rangeRing = engine::MeshBuilder::Ring(0.94f, 1.0f, 64);
    struct FishModel {
        std::shared_ptr<engine::Mesh> full, distant, far;
        std::shared_ptr<engine::Material> skin;
    };
    // Both maps are keyed by the template name and filled when a template is first instantiated. A
    // std::map does not move its entries on insertion, so the references the builders take stay
    // valid as more are added.
    std::map<std::string, FishModel> fishModels;
    std::map<std::string, SeaModels::CreatureParts> creatures;
};

// Creates the object in the current scene, which must exist, and sets its position alone, relative
// to the parent; a builder that needs a rotation or scale sets it afterwards.
GameObject* Child(const std::string& name, Transform& parent, const Vector3& local = Vector3(0.0f)) {
    GameObject* object = engine::Scene::Current()->CreateGameObject(name, &parent);
    object->transform().SetLocalPosition(local);
    return object;
}

GameObject* Root(const std::string& name, Transform* parent) {
    return engine::Scene::Current()->CreateGameObject(name, parent);
}

// Fish

constexpr float kDistantFishBelowScreenShare = 0.25f;
constexpr float kFarFishBelowScreenShare = 0.1f;

// Builds an ordinary fish: the root carries the trigger collider and the Fish component, while the
// mesh sits on a child so that it can spin without turning the root or the mouth.
GameObject* BuildFish(SeaAssets& assets, const std::string& name, Transform* parent) {
    const SeaModels::FishLook look = SeaModels::FishLookFor(name);
    SeaAssets::FishModel& fishModel = assets.fishModels[name];
    // The full cut stands for the whole entry: while it is missing, all three cuts and the skin
    // are made together, and later instances of the name share them.
    if (!fishModel.full) {
        fishModel.full = SeaModels::FishBody(look);
        fishModel.distant = SeaModels::FishBody(look, SeaModels::FishDetail::Distant);
        fishModel.far = SeaModels::FishBody(look, SeaModels::FishDetail::Far);
        fishModel.skin = SeaModels::SkinnedFish(look);
    }
    GameObject* root = Root(name, parent);
    root->layer = SeaLayers::Fish;
    auto* collider = root->AddComponent<engine::SphereCollider>();
    collider->isTrigger = true;
    // A little short of half the length: a fish 0.8 long gets a radius of 0.36, so its nose and
    // tail tips, 0.4 from the centre, stick out.
    collider->radius = look.length * 0.45f;
    GameObject* model = Child("Model", root->transform());
    model->layer = SeaLayers::Fish;
    auto* renderer = model->AddComponent<engine::MeshRenderer>(fishModel.full, fishModel.skin);
    // The coarse cut while the fish covers less than a quarter of the view's height: every fish
    // of the sea view (the largest near the boat cover a fifth), the coarsest below a tenth
    // (those a hundred pixels long or less); the close-up of a catch keeps the full cut.
    renderer->detailLevels = {{fishModel.distant, kDistantFishBelowScreenShare},
                              {fishModel.far, kFarFishBelowScreenShare}};
    // One full roll about the long axis in half a second. With playAwake off, it stays still until
    // some code starts it.
    auto* spin = model->AddComponent<TweenRotation>();
    spin->playAwake = false;
    spin->local = true;
    spin->playTime = 0.5f;
    spin->startEulerAngle = Vector3(0.0f);
    spin->endEulerAngle = Vector3(0.0f, 0.0f, 360.0f);
    // The nose points along +z, so the mouth lies half a length ahead of the root: 0.4 for a fish
    // 0.8 long.
    GameObject* mouth = Child("Mouth", root->transform(), Vector3(0.0f, 0.0f, look.length * 0.5f));
    auto* fish = root->AddComponent<Fish>();
    fish->mouth = &mouth->transform();
    return root;
}

// Unique creatures: a figure of three ragdoll pieces under an animated root.

GameObject* BuildCreature(SeaAssets& assets, const std::string& name, Transform* parent) {
    // Looking the name up before emplacing matters: the argument Creature(name) would otherwise
    // build the meshes again for every instance, even when the entry exists.
    auto it = assets.creatures.find(name);
    if (it == assets.creatures.end()) it = assets.creatures.emplace(name, SeaModels::Creature(name)).first;
    const SeaModels::CreatureParts& parts = it->second;
    GameObject* root = Root(name, parent);
    root->layer = SeaLayers::Fish;
    auto* collider = root->AddComponent<engine::SphereCollider>();
    collider->isTrigger = true;
    collider->radius = 1.0f;
    GameObject* figure = Child("Figure", root->transform());
    figure->transform().SetLocalScale(Vector3(parts.size));
    // Upright figures (a mermaid) swim lying down, head first.
    if (parts.swimsLying) figure->transform().SetLocalRotation(engine::Quat::Euler(90.0f, 0.0f, 0.0f));
    // The scale is on the figure and not on the root, so the root's collider has to take the size
    // itself as its radius.
    collider->radius = parts.size;
    // Makes one body part with its own mesh, rigidbody and collider. The part's name is also the
    // name by which the clips below find it, so renaming \"Tail\" here would leave their tracks
    // without a target.
    auto piece = [&](const std::string& part, const std::shared_ptr<engine::Mesh>& mesh, const Vector3& at,
                     float radius) {
        GameObject* object = Child(part, figure->transform(), at);
        object->layer = SeaLayers::Fish_Catch;
        object->AddComponent<engine::MeshRenderer>(mesh, assets.fish);
        auto* body = object->AddComponent<engine::Rigidbody>();
        // Kinematic while the animation drives the piece. Gravity is already switched on, but
        // takes hold only once the body is made non-kinematic.
        body->isKinematic = true;
        body->useGravity = true;
        body->mass = 2.0f;
        auto* sphere = object->AddComponent<engine::SphereCollider>();
        sphere->radius = radius;
        sphere->isTrigger = true;
        return object;
    };
    piece("Body", parts.body, Vector3(0.0f), 0.5f);
    GameObject* head = piece("Head", parts.head, parts.headOffset, 0.3f);
    piece("Tail", parts.tail, parts.tailOffset, 0.3f);
    auto* animator = figure->AddComponent<engine::Animator>();
    engine::AnimationClip swim{"Swim", 1.6f, true, {}};
    // The first and last keys are equal, so the loop closes without a jump; the tail swings 15
    // degrees to either side in 1.6 seconds.
    swim.Add("Tail", engine::AnimatedProperty::LocalEulerAngles,
             {{0.0f, Vector3(0, -15, 0)}, {0.8f, Vector3(0, 15, 0)}, {1.6f, Vector3(0, -15, 0)}});
    // Two equal keys hold the tail at its offset throughout the loop. The clip thereby writes the
    // position as well as the angle, and a tail displaced as a ragdoll body does not stay
    // displaced while the clip plays.
    swim.Add("Tail", engine::AnimatedProperty::LocalPosition,
             {{0.0f, parts.tailOffset}, {1.6f, parts.tailOffset}});
    engine::AnimationClip catchClip{"Catch", 0.5f, true, {}};
    // The same tail flaps up and down here instead of sideways, through 35 degrees each way and
    // more than three times as fast as in the swim.
    catchClip.Add("Tail", engine::AnimatedProperty::LocalEulerAngles,
                  {{0.0f, Vector3(-35, 0, 0)}, {0.25f, Vector3(35, 0, 0)}, {0.5f, Vector3(-35, 0, 0)}});
    catchClip.Add("Tail", engine::AnimatedProperty::LocalPosition,
                  {{0.0f, parts.tailOffset}, {0.5f, parts.tailOffset}});
    animator->AddClip(swim);
    animator->AddClip(catchClip);
    animator->AddTransition(
        {"", "Catch", {{"Catch", engine::AnimatorCondition::Mode::If, 0.0f}}, false, 1.0f});
    animator->defaultClip = "Swim";
    auto* ragdoll = root->AddComponent<RagdollController>();
    // Comes after the three pieces are made, since their rigidbodies must already hang below the
    // root to be found.
    ragdoll->SetRigidbodies();
    auto* fish = root->AddComponent<Fish_Unique>();
    // The head piece itself serves as the mouth, so the mouth follows the figure's scale, its
    // lying pose and the ragdoll.
    fish->mouth = &head->transform();
    return root;
}

// Boats

GameObject* BuildBoat(SeaAssets& assets, const SeaModels::BoatLook& look, Transform* parent) {
    GameObject* root = Root(look.prefabName, parent);
    auto* boat = root->AddComponent<Boat>();
    // What has to rock with the boat hangs from the hull: the rod mounts, the load and the
    // captain's place. The radar and the UI target hang from the root and stay level.
    GameObject* hull = Child("Hull", root->transform());
    hull->AddComponent<engine::MeshRenderer>(SeaModels::BoatHull(look), assets.lit);
    auto* animator = root->AddComponent<engine::Animator>();
    engine::AnimationClip bob{"Bob", 2.4f, true, {}};
    // Pitch and roll swing to the opposite side at 1.2 seconds, while the hull rises by 0.12, and
    // return at 2.4, so the loop is seamless.
    bob.Add(
        "Hull", engine::AnimatedProperty::LocalEulerAngles,
        {{0.0f, Vector3(1.5f, 0, -2.0f)}, {1.2f, Vector3(-1.5f, 0, 2.0f)}, {2.4f, Vector3(1.5f, 0, -2.0f)}});
    bob.Add("Hull", engine::AnimatedProperty::LocalPosition,
            {{0.0f, Vector3(0, 0.0f, 0)}, {1.2f, Vector3(0, 0.12f, 0)}, {2.4f, Vector3(0, 0.0f, 0)}});
    animator->AddClip(bob);
    animator->defaultClip = "Bob";
    animator->SetBool("Move", false);
    animator->SetFloat("Speed", 0.0f);
    boat->animator = animator;

    // Rod mounts along both rails, from the stern forward, alternating sides.
    for (int i = 0; i < look.rodPoints; ++i) {
        // Even mounts go to the +x rail and odd ones to the other, two to a pair; with an odd
        // number the last mount stands alone on the +x side.
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        const int pair = i / 2;
        const int pairs = (look.rodPoints + 1) / 2;
        // With 4 mounts on a boat 6 long there are 2 pairs, at z -2.1 and 1.5. A single pair takes
        // the other branch, which avoids dividing by zero, and stands at -1.5.
        const float z = -look.length * 0.35f +
                        (pairs > 1 ? pair * (look.length * 0.6f) / (pairs - 1) : look.length * 0.1f);
        GameObject* point = Child("RodPoint" + std::to_string(i), hull->transform(),
                                  Vector3(side * look.width * 0.45f, 0.35f, z));
        // The sign follows the side, so rods on both rails lean outwards over the water.
        point->transform().SetLocalRotation(engine::Quat::Euler(-20.0f, 0.0f, -side * 38.0f));
        boat->rodpoints.emplace_back(&point->transform());
    }

    // The load: slots in columns across the deck, rows along it, layers up.
    GameObject* loadObject = Child("Load", hull->transform(), Vector3(0.0f, 0.45f, look.length * 0.14f));
    auto* load = loadObject->AddComponent<FishingLoad>();
    // Columns share 70% of the width but are never more than 0.6 apart: a width of 2.6 with 3
    // columns would give 0.607 and is capped, while 1.8 gives 0.42.
    const float dx = std::min(0.6f, look.width * 0.7f / look.slotColumns), dz = 0.95f, dy = 0.32f;
    const int perLayer = look.slotColumns * look.slotRows;
    for (int i = 0; i < look.SlotCount(); ++i) {
        // Columns run fastest, then rows, then layers. With 3 columns and 2 rows, slot 7 is column
        // 1, row 0, layer 1, and the offsets below, centred on the deck, put it at (0, 0.32,
        // -0.475).
        const int col = i % look.slotColumns, row = (i / look.slotColumns) % look.slotRows,
                  layer = i / perLayer;
        Vector3 at((col - (look.slotColumns - 1) * 0.5f) * dx, layer * dy,
                   (row - (look.slotRows - 1) * 0.5f) * dz);
        GameObject* slot = Child("Slot" + std::to_string(i), loadObject->transform(), at);
        // Lays the fish on its side across the boat; every second layer is turned 10 degrees
        // further, so that the pile looks less regular.
        slot->transform().SetLocalRotation(engine::Quat::Euler(0.0f, 90.0f + (layer % 2) * 10.0f, 90.0f));
        // The order of this list is the order of filling, so a lower layer is complete before the
        // next one begins.
        load->transforms.emplace_back(&slot->transform());
    }
    boat->load = load;

    GameObject* radarObject = Child("Radar", root->transform(), Vector3(0.0f, 0.0f, 0.0f));
    radarObject->layer = SeaLayers::Radar;
    auto* radarBody = radarObject->AddComponent<engine::Rigidbody>();
    radarBody->isKinematic = true;
    radarBody->useGravity = false;
    auto* trigger = radarObject->AddComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 4.0f;
    GameObject* ringObject = Child("Range", radarObject->transform(), Vector3(0.0f, 0.15f, 0.0f));
    auto* particles = ringObject->AddComponent<engine::ParticleSystem>();
    particles->shape = engine::ParticleShape::Ring;
    particles->radius = 1.0f;
    // Local space carries the particles along with the boat; in world space they would trail
    // behind it. With no start speed they stay on the ring, about 29 alive at a time (24 a second
    // for 1.2 seconds).
    particles->simulationSpace = engine::ParticleSpace::Local;
    particles->rateOverTime = 24.0f;
    particles->startSpeed = 0.0f;
    particles->startLifetime = 1.2f;
    particles->startSize = 0.05f;
    particles->startColor = Color(1.0f, 1.0f, 1.0f, 0.8f);
    // Hangs below the particles' object, so moving or scaling that object changes the drawn circle
    // too.
    GameObject* ringMesh = Child("Circle", ringObject->transform());
    ringMesh->AddComponent<engine::MeshRenderer>(assets.rangeRing, assets.ring);
    auto* radar = radarObject->AddComponent<BoatRadar>();
    radar->particle = particles;
    radar->collider = trigger;
    boat->radar = radar;

    // Behind the cabin, on the camera's side: in front of it the wheelhouse hid all of the
    // captain but his hat, and the crane's load swung through him over the hold.
    const float humanZ = look.cabinSize.x > 0.0f ? std::max(look.cabinZ - look.cabinSize.z * 0.5f - 0.45f,
                                                            -look.length * 0.5f + 0.55f)
                                                 : -look.length * 0.3f;
    // With a cabin at -1 and 1.2 deep the captain stands at z -2.05. On a boat 6 long a deeper
    // cabin cannot push him past -2.45, which keeps him 0.55 inside the stern; without a cabin he
    // stands at -1.8.
    GameObject* human = Child("Human", hull->transform(), Vector3(0.0f, 0.2f, humanZ));
    boat->humanTransform = &human->transform();
    GameObject* uiTarget = Child("UITarget", root->transform(), Vector3(0.0f, 3.2f, 0.0f));
    boat->uiTarget = &uiTarget->transform();
    return root;
}

// Rods

GameObject* BuildRod(SeaAssets& assets, const SeaModels::RodLook& look, Transform* parent) {
    GameObject* root = Root(look.prefabName, parent);
    GameObject* pole = Child("Pole", root->transform());
    pole->AddComponent<engine::MeshRenderer>(SeaModels::RodPole(look), assets.lit);
    pole->AddComponent<RodParts>();
    // A child of the pole, so the start of the line follows the pole's swing; a rod 2.4 long has
    // its tip 2.9 up.
    GameObject* tip = Child("Tip", pole->transform(), Vector3(0.0f, 0.5f + look.length, 0.0f));
    auto* line = tip->AddComponent<engine::LineRenderer>();
    line->startWidth = line->endWidth = 0.035f;
    line->startColor = line->endColor = Color(0.97f, 0.97f, 0.95f, 1.0f);
    auto* animator = root->AddComponent<engine::Animator>();
    engine::AnimationClip fishing{"Fishing", 1.0f, false, {}};
    // The clip does not loop and ends at -30 degrees, exactly where FishingEnd starts, so the rod
    // lowers without a jump. Change both keys together.
    fishing.Add("Pole", engine::AnimatedProperty::LocalEulerAngles,
                {{0.0f, Vector3(0)},
                 {0.15f, Vector3(-25, 0, 0)},
                 {0.4f, Vector3(-8, 0, 0)},
                 {0.65f, Vector3(-22, 0, 0)},
                 {1.0f, Vector3(-30, 0, 0)}});
    engine::AnimationClip end{"FishingEnd", 0.3f, false, {}};
    end.Add("Pole", engine::AnimatedProperty::LocalEulerAngles,
            {{0.0f, Vector3(-30, 0, 0)}, {0.3f, Vector3(0)}});
    animator->AddClip(fishing);
    animator->AddClip(end);
    auto* rod = root->AddComponent<FishingRod>();
    rod->lineRenderer = line;
    rod->animation = animator;
    return root;
}

// Fishermen

GameObject* BuildFisherman(SeaAssets& assets, const SeaModels::CharacterLook& look, Transform* parent) {
    GameObject* root = Root(look.prefabName, parent);
    GameObject* model = Child("Model", root->transform());
    // The mesh sits on a child, leaving the root for the animator and the Character component.
    model->AddComponent<engine::MeshRenderer>(SeaModels::Fisherman(look), assets.lit);
    root->AddComponent<engine::Animator>()->SetBool("Ride", false);
    root->AddComponent<Character>();
    return root;
}

}  // namespace

void RegisterAll() {
    // Every factory below captures this pointer by value, so the shared materials and the model
    // caches live as long as any registration does. The materials and the ring mesh are made right
    // here, the fish and creature models only on first use.
    auto assets = std::make_shared<SeaAssets>();
    for (const auto& [type, name] : EnumNames<FishType>::Entries()) {
        // The name is both the end of the resource path and the key from which the look is made,
        // so renaming a FishType entry changes both.
        std::string prefab(name);
        if (IsUniqueFish(type))
            engine::Prefabs::Register("Prefabs/Fish/" + prefab, [assets, prefab](Transform* parent) {
                return BuildCreature(*assets, prefab, parent);
            });
        else
            engine::Prefabs::Register("Prefabs/Fish/" + prefab, [assets, prefab](Transform* parent) {
                return BuildFish(*assets, prefab, parent);
            });
    }
    // The look is captured by copy because the list is a temporary that is gone after the loop,
    // while the factory runs later. The rods and fishermen below depend on the same.
    for (const SeaModels::BoatLook& look : SeaModels::BoatLooks())
        engine::Prefabs::Register("Prefabs/Boat/" + look.prefabName, [assets, look](Transform* parent) {
            return BuildBoat(*assets, look, parent);
        });
    for (const SeaModels::RodLook& look : SeaModels::RodLooks())
        engine::Prefabs::Register("Prefabs/Rod/" + look.prefabName, [assets, look](Transform* parent) {
            return BuildRod(*assets, look, parent);
        });
    for (const SeaModels::CharacterLook& look : SeaModels::CharacterLooks())
        engine::Prefabs::Register("Prefabs/Character/" + look.prefabName, [assets, look](Transform* parent) {
            return BuildFisherman(*assets, look, parent);
        });
}

}  // namespace SeaPrefabs
