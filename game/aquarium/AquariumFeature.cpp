// Sections: templates (fish holder, coin); the tank; the camera and look; background
// bubbles; assembly.

#include "game/aquarium/AquariumFeature.h"

#include <cmath>
#include <memory>

#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRoot.h"
#include "engine/scene/Prefabs.h"
#include "game/aquarium/AquariumFishController.h"
#include "game/aquarium/AquariumLayers.h"
#include "game/aquarium/AquariumManager.h"
#include "game/aquarium/AquariumStateDump.h"
#include "game/aquarium/FishCoin.h"
#include "game/aquarium/UIAquarium.h"
#include "game/aquarium/UIAquariumButton.h"
#include "game/aquarium/UIPopup_AquariumClaim.h"
#include "game/aquarium/UIPopup_Automatic.h"
#include "game/aquarium/UIPopup_CapacityUpgrade.h"
#include "game/aquarium/UIPopup_FishList.h"
#include "game/play/BuildContext.h"
#include "game/play/PlaySignals.h"
#include "game/play/Session.h"
#include "game/ui/Tween.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIManager.h"

namespace AquariumFeature {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// The tank, in the aquarium root's space: the floor's top at y = 0, the camera looking
// down the +z axis into the tank from z = -20.
constexpr float kFloorFront = -14.0f, kFloorBack = 16.0f, kTankHalfWidth = 12.0f;
// BuildCamera places the camera with this and also measures floorReach from it, so moving the
// camera carries the reach along. The depthBounds there are plain numbers and have to be changed
// by hand.
const Vector3 kCameraPosition(0.0f, 7.0f, -21.0f);
// Degrees, nose down. From y = 7 the centre of the view drops 37 * tan(9), about 5.9, on its way
// to the back of the floor, so it passes roughly 1.1 above the sand at z = 16.
constexpr float kCameraPitch = 9.0f;

// Makes a new material on each call. Meshes that carry their own vertex colours are given white
// here, while rocks and shells, whose meshes are left unpainted, get their colour from the
// material.
std::shared_ptr<engine::Material> Lit(const Color& color) {
    auto material = engine::Material::Create(engine::MaterialKind::Lit, color);
    material->doubleSided = true;
    return material;
}

// Creates one drawn object in the current scene, which must exist. Mesh and material are taken as
// shared pointers by value, so a caller that keeps its own copy, as CoinAssets does, can hand the
// same mesh to many objects. Rotation, scale, layer and collider are left to the caller.
GameObject* Piece(const std::string& name, Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                  std::shared_ptr<engine::Material> material, const Vector3& at) {
    GameObject* object = engine::Scene::Current()->CreateGameObject(name, parent);
    object->transform().SetLocalPosition(at);
    object->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return object;
}

// Templates

GameObject* BuildHolder(Transform* parent) {
    // The holder starts without a model: AquariumFishController::Initiailze later puts the fish
    // under it and points each Tween found on the holder at that fish. A tween added here is
    // therefore redirected as well.
    GameObject* holder = engine::Scene::Current()->CreateGameObject("FlockController", parent);
    auto* controller = holder->AddComponent<AquariumFishController>();
    // Degrees per second before the division by the fish's RotateSpeed. With a RotateSpeed of 1
    // and a step of 0.02 s, the holder turns at most 0.6 degrees.
    controller->lookSpeed = 30.0f;  // visible turns toward each new target
    // A gentle bob and roll of the fish inside its holder (aimed at the fish by Initiailze).
    auto* bob = holder->AddComponent<TweenPosition>();
    bob->local = true;
    bob->randStart = true;
    bob->playTime = 1.6f;
    bob->tweenPlayType = TweenPlayType::PingPong;
    bob->startPosition = Vector3(0.0f, -0.12f, 0.0f);
    bob->endPosition = Vector3(0.0f, 0.12f, 0.0f);
    bob->animationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    auto* roll = holder->AddComponent<TweenRotation>();
    roll->local = true;
    roll->randStart = true;
    // Differs from the bob's 1.6 s so that the two motions do not run in lockstep.
    roll->playTime = 2.2f;
    roll->tweenPlayType = TweenPlayType::PingPong;
    roll->startEulerAngle = Vector3(0.0f, 0.0f, -6.0f);
    roll->endEulerAngle = Vector3(0.0f, 0.0f, 6.0f);
    roll->animationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    return holder;
}

// Parts common to every coin, built when the struct is constructed. RegisterTemplates makes one
// instance, so spawning a coin builds no new mesh or material.
struct CoinAssets {
    // Disc, rim and mark are merged into one mesh, so a coin needs a single renderer. The mark is
    // 0.14 thick and raised by 0.05, which puts its top at y = 0.12, clear of the 0.1 thick disc
    // on that side.
    std::shared_ptr<engine::Mesh> face = [] {
        auto mesh = engine::MeshBuilder::Cylinder(0.42f, 0.1f, 28);
        mesh->SetColor(Color(1.0f, 0.8f, 0.2f, 1.0f));
        auto rim = engine::MeshBuilder::Torus(0.42f, 0.06f, 28, 8);
        rim->SetColor(Color(0.95f, 0.62f, 0.1f, 1.0f));
        mesh->Append(*rim);
        auto mark = engine::MeshBuilder::Box(Vector3(0.12f, 0.14f, 0.4f));
        mark->SetColor(Color(0.9f, 0.55f, 0.08f, 1.0f));
        mesh->Append(*mark, Vector3(0.0f, 0.05f, 0.0f));
        return mesh;
    }();
    // Unlit, so a coin keeps its painted gold wherever it lies; the colours come from the mesh's
    // vertices.
    std::shared_ptr<engine::Material> shine = [] {
        auto material = engine::Material::Create(engine::MaterialKind::Unlit);
        material->doubleSided = true;
        return material;
    }();
};

// Three levels, so that no two movers share a transform: the root carries the collider and
// FishCoin, "Spin" is turned by the tween, and "Face" holds the fixed tilt that stands the disc
// up.
GameObject* BuildCoin(const CoinAssets& assets, Transform* parent) {
    GameObject* root = engine::Scene::Current()->CreateGameObject("FishCoin", parent);
    root->layer = AquariumLayers::Fish_Coin;
    auto* collider = root->AddComponent<engine::SphereCollider>();
    collider->isTrigger = true;
    collider->radius = 0.8f;  // a finger-sized target around the coin
    root->AddComponent<FishCoin>()->speed = 4.0f;
    // Standing on its edge, face to the camera, turning slowly so it glints.
    GameObject* spin = engine::Scene::Current()->CreateGameObject("Spin", &root->transform());
    // Lifted by the disc's radius, so its lower edge rests at the root's y = 0 and the rim, 0.06
    // thicker, dips slightly into the sand.
    spin->transform().SetLocalPosition(Vector3(0.0f, 0.42f, 0.0f));
    auto* turn = spin->AddComponent<TweenRotation>();
    turn->local = true;
    turn->randStart = true;
    turn->playTime = 2.6f;
    turn->tweenPlayType = TweenPlayType::Loop;
    turn->startEulerAngle = Vector3(0.0f);
    // A full turn ends in the pose it began with, so the loop restarts without a visible jump.
    turn->endEulerAngle = Vector3(0.0f, 360.0f, 0.0f);
    GameObject* face = Piece("Face", &spin->transform(), assets.face, assets.shine, Vector3(0.0f));
    // The disc is built lying flat with its axis along y; a quarter turn about x points the axis
    // along z, toward the camera. This sits on the child because the tween overwrites the rotation
    // of "Spin".
    face->transform().SetLocalRotation(engine::Quat::Euler(90.0f, 0.0f, 0.0f));
    // The tutorial camera draws this layer alone: the coins, bright over the tutorial's dim.
    spin->layer = face->layer = AquariumLayers::Fish_Coin;
    return root;
}

// The template names are read from the manager, so it must exist first, and both templates must be
// registered before a fish or coin is instantiated under those names.
void RegisterTemplates(const AquariumManager& manager) {
    engine::Prefabs::Register(manager.flockController, [](Transform* parent) { return BuildHolder(parent); });
    // The coin's builder captures this shared pointer, which keeps the mesh and material alive for
    // as long as the template stays registered.
    auto assets = std::make_shared<CoinAssets>();
    engine::Prefabs::Register(manager.coinObject,
                              [assets](Transform* parent) { return BuildCoin(*assets, parent); });
}

// The tank

// A rounded rock: a squashed sphere whose collider the floor rays also find.
void Rock(Transform* tank, const Vector3& at, const Vector3& size, const Color& color) {
    // The sphere has a radius of 0.5, a diameter of 1, so `size` is the rock's full extent. The
    // first rock, centred at y = 0.2 and 3.2 high, shows 1.8 above the floor and buries the
    // remaining 1.4.
    GameObject* rock = Piece("Rock", tank, engine::MeshBuilder::Sphere(0.5f, 18, 12), Lit(color), at);
    rock->transform().SetLocalScale(size);
    rock->layer = AquariumLayers::Fish_Catch;
    // In the rock's own space, before its scale, to match the radius of the mesh.
    rock->AddComponent<engine::SphereCollider>()->radius = 0.5f;
}

// A frond of sea grass: stacked capsules that sway from the base.
void Plant(Transform* tank, const Vector3& at, float height, const Color& color, float phase) {
    // An empty pivot at the foot of the plant. The tween turns this object, and the frond hangs
    // off it half its height up, so the tip swings while the foot stays put.
    GameObject* base = engine::Scene::Current()->CreateGameObject("Plant", tank);
    base->transform().SetLocalPosition(at);
    auto* sway = base->AddComponent<TweenRotation>();
    sway->local = true;
    // `phase` lengthens the swing and does not shift its start: 0, 0.3 and 0.6 give 2.5, 2.8 and
    // 3.1 s, so neighbouring plants drift apart.
    sway->playTime = 2.5f + phase;
    sway->tweenPlayType = TweenPlayType::PingPong;
    sway->startEulerAngle = Vector3(-5.0f, 0.0f, -8.0f);
    sway->endEulerAngle = Vector3(5.0f, 0.0f, 8.0f);
    sway->animationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    auto mesh = engine::MeshBuilder::Capsule(0.22f, height, 10, 4);
    mesh->SetColor(color);
    auto leaf = engine::MeshBuilder::Capsule(0.16f, height * 0.6f, 10, 4);
    leaf->SetColor(Color(color.r * 0.8f, color.g * 1.05f, color.b * 0.8f, 1.0f));
    // Offsets are from the middle of the stem. At a height of 2.5 the middle is 1.25 above the
    // sand, which puts this leaf's centre at about 0.88 and the next one's at 0.7.
    mesh->Append(*leaf, Vector3(0.35f, -height * 0.15f, 0.1f), engine::Quat::Euler(0.0f, 0.0f, -18.0f));
    mesh->Append(*leaf, Vector3(-0.3f, -height * 0.22f, -0.05f), engine::Quat::Euler(0.0f, 0.0f, 16.0f));
    Piece("Frond", &base->transform(), mesh, Lit(Color(1, 1, 1, 1)), Vector3(0.0f, height * 0.5f, 0.0f));
}

// The mesh is centred on the body of the chest, so the caller places it at y = 0.65, half of the
// 1.3 height, to stand it on the floor.
void Chest(Transform* tank, const Vector3& at) {
    auto mesh = engine::MeshBuilder::Box(Vector3(2.4f, 1.3f, 1.5f));
    mesh->SetColor(Color(0.55f, 0.33f, 0.16f, 1.0f));
    auto lid = engine::MeshBuilder::Cylinder(0.75f, 2.4f, 16);
    lid->SetColor(Color(0.6f, 0.37f, 0.18f, 1.0f));
    // Turned to lie along x and centred on the body's top edge. Its radius of 0.75 is half the
    // body's depth, so the lower half is hidden inside and the upper half forms a rounded lid.
    mesh->Append(*lid, Vector3(0.0f, 0.65f, 0.0f), engine::Quat::Euler(0.0f, 0.0f, 90.0f));
    for (float x : {-0.9f, 0.9f}) {
        // Larger than the body by 0.05 in height and depth, so the bands stand 0.025 proud and
        // their faces do not coincide with the wood.
        auto band = engine::MeshBuilder::Box(Vector3(0.18f, 1.35f, 1.55f));
        band->SetColor(Color(0.95f, 0.75f, 0.2f, 1.0f));
        mesh->Append(*band, Vector3(x, 0.0f, 0.0f));
    }
    GameObject* chest = Piece("Chest", tank, mesh, Lit(Color(1, 1, 1, 1)), at);
    chest->transform().SetLocalRotation(engine::Quat::Euler(0.0f, -20.0f, 0.0f));
    chest->layer = AquariumLayers::Fish_Catch;
    chest->AddComponent<engine::BoxCollider>()->size = Vector3(2.4f, 2.0f, 1.5f);
    // A stream of bubbles from under the lid.
    GameObject* bubbles = engine::Scene::Current()->CreateGameObject("ChestBubbles", &chest->transform());
    // The top of the lid in the chest's space: 0.65 up to its axis plus its radius of 0.75.
    bubbles->transform().SetLocalPosition(Vector3(0.0f, 1.4f, 0.0f));
    auto* stream = bubbles->AddComponent<engine::ParticleSystem>();
    stream->shape = engine::ParticleShape::Point;
    // At 4 a second, each living 3.5 s, about 14 bubbles are in the stream at a time.
    stream->rateOverTime = 4.0f;
    stream->startLifetime = 3.5f;
    stream->startSpeed = 1.6f;
    stream->startSize = 0.18f;
    stream->startSizeRandom = 0.12f;
    stream->startColor = Color(0.85f, 0.96f, 1.0f, 0.7f);
}

// Floor, rocks and chest get colliders and the Fish_Catch layer. Back wall, glass, plants and
// shells have no collider, so rays pass through them.
void BuildTank(Transform* root) {
    GameObject* tankObject = engine::Scene::Current()->CreateGameObject("Tank", root);
    Transform* tank = &tankObject->transform();
    // The floor runs from z = -14 to 16, which gives a depth of 30 centred on z = 1.
    const float depth = kFloorBack - kFloorFront, middle = (kFloorBack + kFloorFront) * 0.5f;

    // Sand, with a few darker ripples; its box is the floor the coins land on.
    auto sand = engine::MeshBuilder::PlaneGrid(kTankHalfWidth * 2.0f, depth, 24, 24);
    // Colours run parallel to the vertices, so one index serves both. Positions are relative to
    // the middle of the floor, not to the tank.
    for (size_t i = 0; i < sand->vertices.size(); ++i) {
        Vector3& v = sand->vertices[i];
        // Ripples of at most 0.12 up or down, for the eye only: the collider below stays flat.
        v.y += 0.12f * std::sin(v.x * 1.3f) * std::cos(v.z * 0.9f);
        const float shade = 0.9f + 0.1f * std::sin(v.x * 0.7f + v.z * 1.1f);
        sand->colors[i] = Color(0.93f * shade, 0.82f * shade, 0.6f * shade, 1.0f);
    }
    // The ripples moved the vertices, so the normals have to be worked out again or the sand would
    // be lit as a flat sheet.
    sand->RecalculateNormals();
    GameObject* floor = Piece("Floor", tank, sand, Lit(Color(1, 1, 1, 1)), Vector3(0.0f, 0.0f, middle));
    floor->layer = AquariumLayers::Fish_Catch;
    auto* floorBox = floor->AddComponent<engine::BoxCollider>();
    floorBox->size = Vector3(kTankHalfWidth * 2.0f, 1.0f, depth);
    // Half the box's thickness down, which brings its upper face to exactly y = 0.
    floorBox->center = Vector3(0.0f, -0.5f, 0.0f);

    // The back wall, a dark blue gradient behind everything, and the side glass.
    auto wall = engine::MeshBuilder::Box(Vector3(kTankHalfWidth * 2.0f + 2.0f, 22.0f, 0.5f));
    for (size_t i = 0; i < wall->vertices.size(); ++i) {
        // Maps the wall's own height, -11 to 11, onto 0 to 1, dark at the bottom and lighter at
        // the top.
        const float t = (wall->vertices[i].y + 11.0f) / 22.0f;
        wall->colors[i] =
            engine::LerpColor(Color(0.02f, 0.2f, 0.36f, 1.0f), Color(0.1f, 0.5f, 0.72f, 1.0f), t);
    }
    Piece("BackWall", tank, wall, engine::Material::Create(engine::MaterialKind::Unlit),
          Vector3(0.0f, 10.0f, kFloorBack + 0.5f));
    // Each pane is 0.3 thick and centred 0.2 outside the floor's edge, so its inner face is at
    // 12.05 and it never cuts into the sand. The back wall, 13 to either side, reaches past both.
    for (float side : {-1.0f, 1.0f}) {
        auto glass = engine::MeshBuilder::Box(Vector3(0.3f, 22.0f, depth));
        glass->SetColor(Color(0.3f, 0.7f, 0.85f, 1.0f));
        Piece("Glass", tank, glass, Lit(Color(1, 1, 1, 1)),
              Vector3(side * (kTankHalfWidth + 0.2f), 10.0f, middle));
    }

    // Rocks and plants framing the middle, where the fish swim.
    Rock(tank, Vector3(-7.5f, 0.2f, 9.0f), Vector3(4.5f, 3.2f, 3.5f), Color(0.45f, 0.47f, 0.52f, 1.0f));
    Rock(tank, Vector3(-5.0f, 0.0f, 11.0f), Vector3(2.6f, 2.0f, 2.2f), Color(0.55f, 0.52f, 0.5f, 1.0f));
    Rock(tank, Vector3(7.0f, 0.3f, 7.5f), Vector3(3.8f, 4.2f, 3.2f), Color(0.42f, 0.4f, 0.46f, 1.0f));
    Rock(tank, Vector3(3.0f, 0.0f, 12.5f), Vector3(2.0f, 1.2f, 1.8f), Color(0.6f, 0.55f, 0.5f, 1.0f));
    Rock(tank, Vector3(-2.5f, 0.0f, -3.0f), Vector3(1.4f, 0.8f, 1.2f), Color(0.5f, 0.5f, 0.55f, 1.0f));
    const Color greens[] = {{0.2f, 0.65f, 0.3f, 1}, {0.3f, 0.75f, 0.35f, 1}, {0.15f, 0.55f, 0.4f, 1}};
    const Vector3 spots[] = {{-9.5f, 0, 6.0f},  {-8.6f, 0, 4.5f},  {-6.0f, 0, 13.0f}, {9.2f, 0, 4.0f},
                             {8.3f, 0, 10.5f},  {5.5f, 0, 13.5f},  {1.0f, 0, 14.0f},  {-1.5f, 0, 13.5f},
                             {10.0f, 0, -2.0f}, {-10.0f, 0, -1.0f}};
    // The count must match the number of spots. Height repeats every four plants, colour and sway
    // every three, so a pairing would first recur after twelve and all ten plants differ.
    for (int i = 0; i < 10; ++i)
        Plant(tank, spots[i], 2.5f + 0.45f * static_cast<float>(i % 4), greens[i % 3],
              0.3f * static_cast<float>(i % 3));
    Chest(tank, Vector3(4.5f, 0.65f, 3.5f));
    // Shells and pebbles on the sand.
    const Color shells[] = {{1.0f, 0.75f, 0.7f, 1}, {0.95f, 0.9f, 0.8f, 1}, {1.0f, 0.6f, 0.45f, 1}};
    for (int i = 0; i < 9; ++i) {
        // Evenly spaced across the tank, from -9 to 8.6.
        const float x = -9.0f + 2.2f * static_cast<float>(i),
                    z = -6.0f + 2.5f * static_cast<float>((i * 5) % 7);
        GameObject* shell = Piece("Shell", tank, engine::MeshBuilder::Sphere(0.3f, 10, 6), Lit(shells[i % 3]),
                                  Vector3(x, 0.05f, z));
        // Flattened to a half height of 0.135; centred at y = 0.05, a shell is partly sunk in the
        // sand.
        shell->transform().SetLocalScale(Vector3(1.0f, 0.45f, 0.8f));
    }
}

// The camera and look

void BuildCamera(engine::SceneRoot& root, AquariumManager& manager) {
    // Sets up the root's existing camera and gives the manager both cameras and the limits it
    // works with. The root must have a camera.
    engine::Camera* camera = root.camera();
    camera->transform().SetLocalPosition(kCameraPosition);
    camera->transform().SetLocalRotation(engine::Quat::Euler(kCameraPitch, 0.0f, 0.0f));
    camera->fieldOfView = 40.0f;
    camera->farClipPlane = 200.0f;
    camera->clearFlags = engine::CameraClearFlags::Skybox;
    camera->backgroundColor = Color(0.05f, 0.3f, 0.5f, 1.0f);
    manager.aquariumCamera = camera;
    manager.depthBounds = engine::Vector2(18.0f, 32.0f);
    // The floor's far corners, with a coin's height and a little to spare.
    const Vector3 farCorner(kTankHalfWidth, 1.0f, kFloorBack);
    // The offset to the corner is (12, -6, 37), about 39.4 long, so the reach is about 40.4. The
    // camera stands at x = 0, so the other far corner is equally distant and the rest of the floor
    // is nearer.
    manager.floorReach = engine::Vec::Distance(kCameraPosition, farCorner) + 1.0f;
    manager.heightBounds = engine::Vector2(0.32f, 0.85f);
    manager.widthBounds = engine::Vector2(0.12f, 0.88f);

    // The tutorial camera redraws the coins on top while the tutorial points at them.
    GameObject* tutorial = engine::Scene::Current()->CreateGameObject("TutorialCamera", &camera->transform());
    auto* tutorialCamera = tutorial->AddComponent<engine::Camera>();
    tutorialCamera->fieldOfView = camera->fieldOfView;
    // Clears depth but not colour: the picture already drawn stays, and scenery in front no longer
    // hides the coins.
    tutorialCamera->clearFlags = engine::CameraClearFlags::Depth;
    tutorialCamera->cullingMask = 1u << AquariumLayers::Fish_Coin;
    tutorialCamera->depth = 1.0f;
    // Over the tutorial's dim, which the UI draws: the aquarium screen places it there.
    tutorialCamera->drawnInUI = true;
    manager.aquariumTutorialCamera = tutorial;
    // Off until needed; the manager holds the object so that it can be switched on.
    tutorial->SetActive(false);
}

// Deep water: a blue sky gradient behind the glass, fog in the distance, light from above
// warm on the sand.
void BuildLook(engine::SceneRoot& root) {
    // A reference, because the settings are changed in place on the root.
    engine::RenderSettings& look = root.look;
    look.skybox =
        engine::SkyMaterial::Create("AquariumSky", Color(0.03f, 0.25f, 0.45f, 1.0f),
                                    Color(0.1f, 0.5f, 0.7f, 1.0f), Color(0.02f, 0.15f, 0.3f, 1.0f), 1.5f);
    look.fog = true;
    look.fogColor = Color(0.12f, 0.45f, 0.62f, 1.0f);
    // Close to the back wall, which stands 37.5 in front of the camera along z, so the space where
    // the fish swim stays clear.
    look.fogStartDistance = 36.0f;
    look.fogEndDistance = 110.0f;
    look.ambientMode = engine::AmbientMode::Trilight;
    look.ambientSkyColor = Color(0.55f, 0.7f, 0.78f, 1.0f);
    look.ambientEquatorColor = Color(0.38f, 0.55f, 0.62f, 1.0f);
    look.ambientGroundColor = Color(0.42f, 0.38f, 0.3f, 1.0f);
}

}  // namespace

// The returned system belongs to the new object. Build hands it to the UI manager, which needs it
// to show and hide the bubbles.
engine::ParticleSystem* BuildBackgroundParticles(engine::Transform* aquariumRoot) {
    // Bubbles rising through the front of the tank.
    GameObject* object = engine::Scene::Current()->CreateGameObject("AquariumParticle", aquariumRoot);
    object->transform().SetLocalPosition(Vector3(0.0f, 0.2f, 2.0f));
    auto* bubbles = object->AddComponent<engine::ParticleSystem>();
    bubbles->shape = engine::ParticleShape::Circle;
    bubbles->radius = 9.0f;
    bubbles->rateOverTime = 10.0f;
    bubbles->startLifetime = 6.0f;
    bubbles->startLifetimeRandom = 2.0f;
    bubbles->startSpeed = 1.2f;
    bubbles->startSize = 0.12f;
    bubbles->startSizeRandom = 0.1f;
    // Negative, so the bubbles are pushed gently upward as they age instead of sinking.
    bubbles->gravityModifier = -0.05f;
    bubbles->startColor = Color(0.85f, 0.95f, 1.0f, 0.6f);
    return bubbles;
}

// Each row ties a popup type to its object name and to the function that attaches its class. Build
// registers exactly these rows, so a new aquarium popup has to be added here.
std::vector<PopupRow> Popups() {
    return {
        {PopupType::AquariumClaim, "UIPopup_AquariumClaim", AttachPopup<UIPopup_AquariumClaim>},
        {PopupType::AquariumFishList, "UIPopup_FishList", AttachPopup<UIPopup_FishList>},
        {PopupType::AquariumAutomatic, "UIPopup_Automatic", AttachPopup<UIPopup_Automatic>},
        {PopupType::AquariumCapacityUpgrade, "UIPopup_CapacityUpgrade", AttachPopup<UIPopup_CapacityUpgrade>},
    };
}

// The manager is created early because the signal handlers, the template names and the camera
// setup all depend on it. The screen and the background bubbles come last and are handed to the UI
// manager.
void Build(BuildContext& context) {
    for (const PopupRow& row : Popups()) context.AddPopup(row);
    context.AddDump("aquarium", AquariumStateDump::Aquarium);
    // Ahead of the tank, whose objects are put on these layers.
    AquariumLayers::Setup();
    AquariumManager* manager = AquariumManager::CreateIn(context.scene);
    // A fish kept in the save swims in the tank; a new type marks the HUD's button.
    context.signals.FishKept.Connect(
        *manager, [](AquariumManager& aquarium, FishType fish) { aquarium.AddFish(fish); });
    // Returns whether the HUD had a button to mark, so the signal's side can tell a delivered
    // notice from one that found nobody.
    context.signals.NewFishType.Connect([](FishType) {
        UIAquariumButton* button = UIAquariumButton::OnHud();
        if (button) button->RefreshNotiNew();
        return button != nullptr;
    });
    // The callbacks look the button up through OnHud each time and keep no pointer to it, so
    // entering or leaving without a button does nothing.
    context.AddHudSlot({"UIAquariumButton",
                        [](engine::GameObject* panel) {
                            if (panel) UIAquariumButton::Install(*panel)->Initialize();
                        },
                        [](engine::GameObject*) {
                            if (UIAquariumButton* button = UIAquariumButton::OnHud()) button->OnEnter();
                        },
                        [](engine::GameObject*) {
                            if (UIAquariumButton* button = UIAquariumButton::OnHud()) button->OnExit();
                        }});
    engine::GameObject& root = context.aquariumRoot;
    manager->aquariumRoot = &root.transform();
    RegisterTemplates(*manager);
    BuildTank(&root.transform());
    // Without a SceneRoot on the aquarium root the tank is still built, but the manager gets no
    // camera or bounds from here and the look is left alone.
    if (engine::SceneRoot* sceneRoot = root.GetComponent<engine::SceneRoot>()) {
        BuildCamera(*sceneRoot, *manager);
        BuildLook(*sceneRoot);
    }
    UIManager& ui = context.uiManager;
    // The slot is the number of the Aquarium step, so `uis` must already be large enough to hold
    // it.
    ui.uis[ToInt(GameStep::Aquarium)] =
        UIFactory::Create("UIAquarium", &context.canvas, UIFactory::Placement::Stretch())
            ->AddComponent<UIAquarium>();
    ui.aquariumParticle = BuildBackgroundParticles(&root.transform());
}

}  // namespace AquariumFeature
