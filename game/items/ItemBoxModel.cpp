/*
 * Assembles the power-up box from simple meshes and registers the builder as a prefab. Register
 * makes one set of meshes and materials that all boxes share, while the beacon meshes are built
 * anew for each box. Build nests the objects so that every motion has its own transform: Drop
 * falls, Bob sways below it, and Model turns below that, carrying the crate, ring, mast and looks.
 * The trigger and the water glow hang on the root, outside these motions. Item_Box receives the
 * fall, the trigger and the looks, and its Initialize chooses a look and starts the drop.
 */
#include "game/items/ItemBoxModel.h"

#include <cmath>
#include <memory>

#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Prefabs.h"
#include "game/items/Item.h"
#include "game/items/ItemManager.h"
#include "game/items/Item_Box.h"
#include "game/sea/SeaModels.h"
#include "game/ui/Tween.h"

namespace ItemBoxModel {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
namespace Mesh = engine::MeshBuilder;

// Recolours the mesh in place and returns the same pointer, so pass only a freshly built mesh: a
// shared one would change for all its users.
std::shared_ptr<engine::Mesh> Colored(std::shared_ptr<engine::Mesh> mesh, const Color& color) {
    mesh->SetColor(color);
    return mesh;
}

// Shared by every box: built once.
struct BoxAssets {
    std::shared_ptr<engine::Material> lit = SeaModels::LitVertexColor();
    std::shared_ptr<engine::Material> glow = [] {
        auto m = engine::Material::Create(engine::MaterialKind::Unlit, Color(1.0f, 0.9f, 0.35f, 0.6f));
        m->transparent = true;
        m->doubleSided = true;
        return m;
    }();
    // The colours are stored in the mesh, so wood and gold become one mesh drawn with one
    // material. The bands are 1.9 wide against the crate's 1.8, which makes them stand out from
    // its sides instead of lying in the same plane.
    std::shared_ptr<engine::Mesh> crate = [] {
        auto mesh = Colored(Mesh::Box(Vector3(1.8f, 1.5f, 1.8f)), Color(0.72f, 0.45f, 0.2f, 1.0f));
        const Color gold(1.0f, 0.8f, 0.2f, 1.0f);
        for (float y : {-0.55f, 0.55f})
            mesh->Append(*Colored(Mesh::Box(Vector3(1.9f, 0.22f, 1.9f)), gold), Vector3(0, y, 0));
        for (float x : {-0.86f, 0.86f})
            for (float z : {-0.86f, 0.86f})
                mesh->Append(*Colored(Mesh::Box(Vector3(0.22f, 1.6f, 0.22f)), gold), Vector3(x, 0, z));
        // The lid's star-shaped stud: a gold cap on top.
        mesh->Append(*Colored(Mesh::Cylinder(0.45f, 0.14f, 20), gold), Vector3(0, 0.8f, 0));
        return mesh;
    }();
    std::shared_ptr<engine::Mesh> floatRing = [] {
        auto mesh = Colored(Mesh::Torus(1.45f, 0.32f, 32, 10), Color(0.95f, 0.95f, 0.95f, 1.0f));
        // Four red quarters painted over the white ring.
        for (int i = 0; i < 4; ++i) {
            auto band = Colored(Mesh::Box(Vector3(0.75f, 0.7f, 0.7f)), Color(0.9f, 0.15f, 0.12f, 1.0f));
            // The bands sit at 45, 135, 225 and 315 degrees. For i = 0 the centre is at x = z =
            // 1.45 * 0.707, about 1.03. The yaw is the negated angle because the angle grows from
            // +x toward +z, while a positive turn about y carries +x toward -z; with the wrong
            // sign the bands would not follow the ring.
            const float a = glm::radians(45.0f + 90.0f * static_cast<float>(i));
            mesh->Append(*band, Vector3(1.45f * std::cos(a), 0, 1.45f * std::sin(a)),
                         engine::Quat::Euler(0.0f, -glm::degrees(a), 0.0f));
        }
        return mesh;
    }();
    std::shared_ptr<engine::Mesh> mast =
        Colored(Mesh::Cylinder(0.07f, 2.2f, 10), Color(0.25f, 0.22f, 0.2f, 1.0f));
    // The ring reaches from 2.1 to 2.7, with the trigger radius of 2.4 from Build in the middle.
    // Change the two together, or the glow no longer shows where the box can be entered.
    std::shared_ptr<engine::Mesh> waterGlow = Mesh::Ring(2.1f, 2.7f, 48);
};

struct Look {
    const char* name;
    Color color;
};

// A beacon in the ability's colour with its emblem, over the crate.
GameObject* BuildLook(BoxAssets& assets, Transform& parent, const Look& look, ItemType type) {
    GameObject* root = engine::Scene::Current()->CreateGameObject(look.name, &parent);
    auto mesh = Colored(Mesh::Sphere(0.45f, 16, 10), look.color);
    // A flag on the mast and a painted panel on the crate's front and back.
    mesh->Append(*Colored(Mesh::Box(Vector3(0.9f, 0.55f, 0.06f)), look.color), Vector3(0.5f, -0.55f, 0.0f));
    // Offsets in this mesh count from the beacon, which is placed 3.1 above the look's root. A y
    // of -2.55 thus ends 0.55 above the crate's centre, so moving the beacon moves the flag,
    // panels and emblem with it.
    mesh->Append(*Colored(Mesh::Box(Vector3(1.2f, 0.8f, 0.05f)), look.color), Vector3(0, -2.55f, 0.93f));
    mesh->Append(*Colored(Mesh::Box(Vector3(1.2f, 0.8f, 0.05f)), look.color), Vector3(0, -2.55f, -0.93f));
    const Color white(1.0f, 1.0f, 1.0f, 1.0f);
    // The emblem is centred at z 0.97, slightly in front of the front panel at 0.93, so the panel
    // does not hide it; the back panel has none. A type without its own case gets the hold emblem.
    switch (type) {
        case ItemType::FishingOverPower:  // a bolt: two slanted bars
            mesh->Append(*Colored(Mesh::Box(Vector3(0.16f, 0.45f, 0.08f)), white),
                         Vector3(0.08f, -2.4f, 0.97f), engine::Quat::Euler(0, 0, -25.0f));
            mesh->Append(*Colored(Mesh::Box(Vector3(0.16f, 0.45f, 0.08f)), white),
                         Vector3(-0.08f, -2.72f, 0.97f), engine::Quat::Euler(0, 0, -25.0f));
            break;
        case ItemType::BoatSpeedUp:  // two chevrons
            for (float x : {-0.22f, 0.18f}) {
                mesh->Append(*Colored(Mesh::Box(Vector3(0.1f, 0.36f, 0.08f)), white),
                             Vector3(x, -2.44f, 0.97f), engine::Quat::Euler(0, 0, 35.0f));
                mesh->Append(*Colored(Mesh::Box(Vector3(0.1f, 0.36f, 0.08f)), white),
                             Vector3(x, -2.66f, 0.97f), engine::Quat::Euler(0, 0, -35.0f));
            }
            break;
        default:  // a hold filled to the brim: a white box under a bar
            mesh->Append(*Colored(Mesh::Box(Vector3(0.6f, 0.36f, 0.08f)), white), Vector3(0, -2.62f, 0.97f));
            mesh->Append(*Colored(Mesh::Box(Vector3(0.7f, 0.08f, 0.08f)), white), Vector3(0, -2.36f, 0.97f));
            break;
    }
    // The mesh hangs on a child, and Item_Box switches the returned root on or off, which shows or
    // hides the whole look.
    GameObject* beacon = engine::Scene::Current()->CreateGameObject("Beacon", &root->transform());
    beacon->transform().SetLocalPosition(Vector3(0.0f, 3.1f, 0.0f));
    beacon->AddComponent<engine::MeshRenderer>(mesh, assets.lit);
    return root;
}

TweenPosition* Bob(GameObject& object) {
    auto* bob = object.AddComponent<TweenPosition>();
    // Local positions make the sway relative to Drop, so it adds to the fall instead of replacing
    // it.
    bob->local = true;
    bob->randStart = true;
    bob->tweenPlayType = TweenPlayType::PingPong;
    bob->playTime = 1.3f;
    bob->startPosition = Vector3(0.0f, -0.15f, 0.0f);
    bob->endPosition = Vector3(0.0f, 0.15f, 0.0f);
    bob->animationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    return bob;
}

GameObject* Build(const std::shared_ptr<BoxAssets>& assets, Transform* parent, float range) {
    engine::Scene& scene = *engine::Scene::Current();
    GameObject* root = scene.CreateGameObject("Item_Box", parent);
    // The layer goes on the object that carries the collider, since the collision rules set in
    // ItemsFeature work by layer.
    root->layer = Item::Layer;
    auto* trigger = root->AddComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 2.4f;
    // Off from the start, so a box still in the air cannot be entered; Item_Box::Initialize turns
    // it on when the fall ends.
    trigger->SetEnabled(false);

    GameObject* drop = scene.CreateGameObject("Drop", &root->transform());
    auto* fall = drop->AddComponent<TweenPosition>();
    // Must not start by itself: Item_Box::Initialize first places the box and sets the end action,
    // then calls Play.
    fall->playAwake = false;
    fall->playTime = DropSeconds;
    // With a height of 7 and 0.9 seconds, the curve below first touches the water at 0.75 of the
    // time, about 0.68 s. At 0.88 it is back up by 0.07 of the height, about 0.49, and it rests at
    // the end.
    fall->startPosition = Vector3(0.0f, DropHeight, 0.0f);
    fall->endPosition = Vector3(0.0f);
    // Falls faster and faster, then a small bounce on the water.
    fall->animationCurve = engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f},
                                                   {0.75f, 1.0f, 2.6f, -1.2f},
                                                   {0.88f, 0.93f, 0.0f, 0.0f},
                                                   {1.0f, 1.0f, 1.0f, 0.0f}});
    GameObject* bob = scene.CreateGameObject("Bob", &drop->transform());
    Bob(*bob);
    GameObject* body = scene.CreateGameObject("Model", &bob->transform());
    // The model is raised by 0.55 and the float ring lowered by the same amount, so the ring's
    // centre stays at Bob's origin while the crate rides above it. Keep the two values equal.
    body->transform().SetLocalPosition(Vector3(0.0f, 0.55f, 0.0f));
    auto* turn = body->AddComponent<TweenRotation>();
    turn->local = true;
    turn->tweenPlayType = TweenPlayType::Loop;
    turn->playTime = 6.0f;
    // A full circle ends in the pose of angle 0, so the loop restarts without a visible jump.
    turn->endEulerAngle = Vector3(0.0f, 360.0f, 0.0f);
    GameObject* crate = scene.CreateGameObject("Crate", &body->transform());
    crate->AddComponent<engine::MeshRenderer>(assets->crate, assets->lit);
    GameObject* ring = scene.CreateGameObject("FloatRing", &body->transform());
    ring->transform().SetLocalPosition(Vector3(0.0f, -0.55f, 0.0f));
    ring->AddComponent<engine::MeshRenderer>(assets->floatRing, assets->lit);
    GameObject* mast = scene.CreateGameObject("Mast", &body->transform());
    // With a length of 2.2 around this middle, the mast runs from 0.8 at the lid to 3.0, inside
    // the beacon sphere of radius 0.45 centred at 3.1.
    mast->transform().SetLocalPosition(Vector3(0.0f, 1.9f, 0.0f));
    mast->AddComponent<engine::MeshRenderer>(assets->mast, assets->lit);

    // A child of the root and not of Drop, so it marks the landing place while the box is still
    // falling.
    GameObject* glow = scene.CreateGameObject("WaterGlow", &root->transform());
    glow->transform().SetLocalPosition(Vector3(0.0f, 0.05f, 0.0f));
    glow->AddComponent<engine::MeshRenderer>(assets->waterGlow, assets->glow);
    auto* pulse = glow->AddComponent<TweenScale>();
    pulse->tweenPlayType = TweenPlayType::PingPong;
    pulse->playTime = 0.8f;
    pulse->startScale = Vector3(0.9f);
    pulse->endScale = Vector3(1.15f);

    auto* box = root->AddComponent<Item_Box>();
    box->range = range;
    box->landingTween = fall;
    box->trigger = trigger;
    // Every box carries all three looks, because the prefab is built before its type is known.
    box->power = BuildLook(*assets, body->transform(), {"Look_Power", Color(0.95f, 0.25f, 0.15f, 1.0f)},
                           ItemType::FishingOverPower);
    box->speed = BuildLook(*assets, body->transform(), {"Look_Speed", Color(0.15f, 0.55f, 1.0f, 1.0f)},
                           ItemType::BoatSpeedUp);
    box->capacity = BuildLook(*assets, body->transform(), {"Look_Capacity", Color(0.2f, 0.8f, 0.35f, 1.0f)},
                              ItemType::CapacityInfinity);
    return root;
}

}  // namespace

// The lambda's shared pointer keeps the assets alive for as long as the registration holds it. The
// range is copied, so a later change to the settings does not reach it.
void Register(float range) {
    auto assets = std::make_shared<BoxAssets>();
    engine::Prefabs::Register(ItemManager::BoxPrefab,
                              [assets, range](Transform* parent) { return Build(assets, parent, range); });
}

}  // namespace ItemBoxModel
