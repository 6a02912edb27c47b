/*
 * Builds, swaps and drives the player's boat. Initialize takes the joystick, builds the saved boat
 * and then applies the saved pose; after that the physics step turns stick input into moveSpeed
 * and a heading, while the frame step reads moveSpeed for the foam and the hull's motion. The boat
 * hangs under the turning child, so the heading belongs to that child, travel to the rigid body
 * and bobbing to the boat's own local pose. Refresh calls that need a boat go through the curBoat
 * handle and skip it while the handle is empty.
 */
#include "game/sea/PlayerController.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/scene/Prefabs.h"
#include "game/core/Function.h"
#include "game/data/DataManager.h"
#include "game/play/Session.h"
#include "game/save/UserDataManager.h"
#include "game/sea/Boat.h"
#include "game/sea/BoatRadar.h"
#include "game/sea/CameraFollow.h"
#include "game/sea/Fish.h"
#include "game/sea/Fish_Unique.h"
#include "game/sea/FishingLoad.h"
#include "game/sea/Stage.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIJoystick.h"
#include "game/ui/UIManager.h"

namespace {
UIInGame* InGame() {
    return UIManager::IsInstance() ? UIManager::instance()->GetUI<UIInGame>() : nullptr;
}
}  // namespace

Boat* PlayerController::CurBoat() const {
    return curBoat.Get();
}

FishHold* PlayerController::BoatLoad() const {
    Boat* boat = curBoat.Get();
    return boat ? boat->FishingLoad() : nullptr;
}

// -1 stands for no boat, so a caller can tell it from a boat with 0 rod points.
int PlayerController::BoatRodPoints() const {
    Boat* boat = curBoat.Get();
    return boat ? static_cast<int>(boat->rodpoints.size()) : -1;
}

void PlayerController::RefreshBoatCharacter(int no) {
    if (Boat* boat = curBoat.Get()) boat->RefreshCharacter(no);
}

void PlayerController::RefreshBoatRodSkin(int no) {
    if (Boat* boat = curBoat.Get()) boat->RefreshRodSkin(no);
}

void PlayerController::Initialize(const std::optional<PlayerSaveData>& playerSaveData) {
    TakeJoystick();
    body = gameObject().GetComponent<engine::Rigidbody>();
    RefreshBoat(-1);
    // RefreshBoat leaves early when the boat is unchanged or cannot be built, and then sets no
    // speed; this call fills maxSpeed either way.
    RefreshBoatSpeed();
    if (playerSaveData) {
        // Body and transform both get the position, so code that reads the transform before the
        // next physics step already sees the saved place. The rotation goes to the turning child,
        // which holds the heading.
        if (engine::Rigidbody* b = body.Get()) b->MovePosition(playerSaveData->playerPosition);
        transform().SetPosition(playerSaveData->playerPosition);
        if (engine::Transform* r = rotate.Get()) r->SetRotation(playerSaveData->playerRotation);
    }
}

// Taking control away stops the boat dead instead of letting it coast, because moveSpeed and the
// body's velocity are both zeroed here. The flag is also kept for later: TakeJoystick and
// RefreshBoat copy it to a new stick or boat.
void PlayerController::SetEnableControl(bool enable) {
    enableControl = enable;
    if (UIJoystick* stick = joystick.Get()) stick->Enable(enable);
    if (Boat* boat = curBoat.Get()) boat->EnableGetFish = enable;
    if (!enable) {
        moveSpeed = 0.0f;
        if (engine::Rigidbody* b = body.Get()) b->SetVelocity(engine::Vec::Zero);
    }
}

// Swaps the boat in a fixed order: build the new one, make it current, move the fish across, pay
// for those that do not fit, destroy the old one. A negative `no` means the saved boat number;
// asking for the boat already afloat does nothing.
void PlayerController::RefreshBoat(int no) {
    if (no < 0) no = UserDataManager::instance()->BoatNo();
    if (no == curBoatType && curBoat.Get()) return;
    const ShopItemData* item = DataManager::instance()->GetShopItemData(ShopItemType::Ship, no);
    engine::Transform* parent = rotate.Get() ? rotate.Get() : &transform();
    engine::GameObject* object =
        item ? engine::Prefabs::Instantiate("Prefabs/Boat/" + item->PrefabName, parent) : nullptr;
    Boat* boat = object ? object->GetComponent<Boat>() : nullptr;
    // Nothing has been changed yet, so a failed build keeps the old boat in play, and curBoatType
    // still names it, which lets a later call try again.
    if (!boat) return;
    engine::Handle<Boat> old = curBoat;
    curBoatType = no;
    // Must come before the refresh calls below, since RefreshBoatCapacity reaches the boat through
    // curBoat.
    curBoat = boat;
    boat->EnableGetFish = enableControl;
    boat->RefreshRodSkin(-1);
    boat->RefreshCharacter(-1);
    RefreshBoatCapacity();
    if (BoatRadar* radar = boat->Radar()) radar->RefreshRange();
    RefreshBoatSpeed();
    if (Boat* previous = old.Get()) {
        // Nothing of the old boat may outlive it: its catches end (their gauges come back)
        // and fish still flying to its slots land on the new boat's at once.
        previous->EndCatches();
        int refund = 0;
        // Each fish is offered to the new load, which hands back its place in `slot`. A refused
        // fish is destroyed and its price added up: if 12 fish move and the last two, worth 30
        // each, are refused, the refund is 60.
        for (Fish* fish : previous->FishingLoad()->LoadFishList()) {
            engine::Transform* slot = nullptr;
            if (boat->FishingLoad()->SaveFish(fish, slot, false)) {
                fish->transform().SetParent(slot, false);
                Boat::Land(fish);
            } else {
                refund += fish->Price();
                gameObject().scene().Destroy(&fish->gameObject());
            }
        }
        Session* game = Session::instance();
        // The transaction object lives to the end of this block, so it spans the stage save, the
        // player save and the payment. With a refund of 0 none of the three runs.
        if (refund > 0) {
            UserDataManager::Transaction together(*UserDataManager::instance());
            game->StageSave(true, false);
            game->PlayerSave(true);
            game->GetResource(PriceType::Money, refund, EffectType::UIFlyMoney, &boat->transform(), true,
                              true, 0.01f);
        }
        // Last, because the loop above reads the old boat's load, and the fish that were kept had
        // to be moved off its slots before it goes.
        gameObject().scene().Destroy(&previous->gameObject());
    }
    if (UIInGame* hud = InGame()) hud->GetUISpace()->Follow(boat->UITarget());
}

// Acceleration scales with top speed, so every boat needs the same 0.4 s to reach it: a top speed
// of 8 gives 20 per second, and 8 / 20 = 0.4.
void PlayerController::RefreshBoatSpeed() {
    maxSpeed = Session::instance()->GetBoatSpeed();
    accelSpeed = maxSpeed * 2.5f;
}

// The load is refreshed before the gauge is set, so the gauge is not drawn from the former
// capacity.
void PlayerController::RefreshBoatCapacity() {
    if (Boat* boat = curBoat.Get())
        if (FishingLoad* load = boat->FishingLoad()) load->RefreshCapacity();
    if (UIInGame* hud = InGame()) hud->GetUISpace()->SetGauge();
}

void PlayerController::RefreshBoatRange() {
    if (Boat* boat = curBoat.Get())
        if (BoatRadar* radar = boat->Radar()) radar->RefreshRange();
}

void PlayerController::RefreshRodCount() {
    if (Boat* boat = curBoat.Get()) boat->RefreshRodCount(-1);
}

void PlayerController::RefreshRodPower() {
    if (Boat* boat = curBoat.Get()) boat->RefreshRodPower();
}

// The height is kept, and the velocity is cleared so the body does not carry its old motion on
// from the new place.
void PlayerController::Teleport(float x, float z) {
    engine::Vector3 p(x, transform().position().y, z);
    transform().SetPosition(p);
    if (engine::Rigidbody* b = body.Get()) {
        b->MovePosition(p);
        b->SetVelocity(engine::Vec::Zero);
    }
}

float PlayerController::Heading() const {
    engine::Transform* r = rotate.Get();
    engine::Vector3 f = r ? r->forward() : transform().forward();
    return Function::GetAngle(f.x, f.z);
}

// Steering: the physics step that reads the joystick, and the animator and camera calls
// of a press and a release.

namespace {
// A stick pushed no further than this reads as untouched.
constexpr float kDeadZone = 0.01f;
}  // namespace

UIJoystick* PlayerController::Joystick() const {
    return joystick.Get();
}

void PlayerController::TakeJoystick() {
    UIJoystick* stick = UIManager::IsInstance() ? UIManager::instance()->Joystick() : nullptr;
    joystick = stick;
    if (!stick) return;
    // The callback holds a handle rather than `this`, so a press that arrives after the player is
    // gone finds null and does nothing.
    engine::Handle<PlayerController> self(this);
    stick->onMove = [self](bool pressed, bool cameraView) {
        if (PlayerController* player = self.Get()) player->SetAnimatorMove(pressed, cameraView);
    };
    stick->Enable(enableControl);
    BuildWake();
}

// One step settles the speed first, then the heading, then the velocity, so the body moves along
// the heading turned in this same step. Without control or without a held stick the speed falls at
// the rate it rises.
void PlayerController::FixedUpdate() {
    float dt = engine::Time::fixedDeltaTime();
    UIJoystick* stick = joystick.Get();
    if (!enableControl) {
        if (!curBoat.Get()) return;
        move = false;
        moveSpeed -= accelSpeed * dt;
    } else if (!stick || !stick->IsPointerDown()) {
        move = false;
        moveSpeed -= accelSpeed * dt;
    } else {
        lookDirection = stick->Direction();
        // `move` latches: once the stick has passed the dead zone, the boat keeps accelerating
        // until release, even if the stick returns to the centre. A press that never leaves the
        // dead zone neither speeds up nor slows the boat.
        if (move || glm::length(lookDirection) > kDeadZone) {
            move = true;
            moveSpeed += accelSpeed * dt;
        }
    }
    // The lower bound ends the coasting at exactly 0. Until RefreshBoatSpeed has run maxSpeed is
    // 0, which holds the boat still.
    moveSpeed = engine::Mathf::Clamp(moveSpeed, 0.0f, maxSpeed);
    SetAnimatorSpeed(moveSpeed);

    engine::Transform* turn = rotate.Get();
    // lookDirection survives the release, so a coasting boat goes on turning towards the last
    // direction. A centred stick has no usable direction, and the heading then stays as it is.
    if (moveSpeed > 0.0f && glm::length(lookDirection) > kDeadZone && turn) {
        float angle = Function::GetAngle(engine::Vector2(0.0f, 1.0f), lookDirection);
        engine::Quaternion heading = engine::Quat::AngleAxis(angle, engine::Vec::Down);
        // Each step covers the share rotateSpeed of the angle left, so turns start fast and ease
        // out: at 0.15, a gap of 90 degrees shrinks to 76.5 and then to about 65.
        turn->SetRotation(engine::Quat::Slerp(turn->rotation(), heading, rotateSpeed));
        if (Session::IsInstance()) Session::instance()->PlayerSave(false);
    }
    if (engine::Rigidbody* b = body.Get()) {
        engine::Vector3 forward = turn ? turn->forward() : transform().forward();
        // The velocity is replaced in each step rather than added to, so moveSpeed alone decides
        // the pace.
        b->SetVelocity(forward * moveSpeed);
    }
}

void PlayerController::SetAnimatorMove(bool pressed, bool cameraView) {
    if (Boat* boat = curBoat.Get())
        if (engine::Animator* animator = boat->Animator()) animator->SetBool("Move", pressed);
    // While a dock holds the player the camera is left alone, so a press there does not pull it
    // out of the dock's view.
    if (cameraView && !inShop.Get() && CameraFollow::IsInstance())
        CameraFollow::instance()->Apply(false, pressed);
}

void PlayerController::SetAnimatorSpeed(float speed) {
    if (Boat* boat = curBoat.Get())
        if (engine::Animator* animator = boat->Animator()) animator->SetFloat("Speed", speed);
}

// Feel

void PlayerController::BuildWake() {
    // TakeJoystick may be called again; this check keeps a second call from adding another foam
    // object.
    if (wake.Get()) return;
    engine::Transform* parent = rotate.Get() ? rotate.Get() : &transform();
    engine::GameObject* object = gameObject().scene().CreateGameObject("Wake", parent);
    object->transform().SetLocalPosition(engine::Vector3(0.0f, 0.05f, -2.2f));
    auto* foam = object->AddComponent<engine::ParticleSystem>();
    foam->shape = engine::ParticleShape::Circle;
    foam->radius = 0.45f;
    foam->simulationSpace = engine::ParticleSpace::World;  // left behind on the water
    foam->rateOverTime = 0.0f;                             // Update opens it with the speed
    foam->startSpeed = 0.35f;
    foam->startSpeedRandom = 0.25f;
    foam->startLifetime = 1.1f;
    foam->startLifetimeRandom = 0.5f;
    foam->startSize = 0.5f;
    foam->startSizeRandom = 0.3f;
    foam->startColor = engine::Color(1.0f, 1.0f, 1.0f, 0.75f);
    foam->colorOverLifetimeEnd = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
    foam->sizeOverLifetimeStart = 0.7f;
    foam->sizeOverLifetimeEnd = 2.2f;
    foam->maxParticles = 400;
    wake = foam;
}

void PlayerController::Update() {
    float dt = engine::Time::deltaTime();
    swellTime += dt;
    float speedShare = maxSpeed > 0.0f ? moveSpeed / maxSpeed : 0.0f;
    // Foam follows the share of top speed: 35 particles a second at half speed, 70 at full, none
    // at rest.
    if (engine::ParticleSystem* foam = wake.Get()) foam->rateOverTime = 70.0f * speedShare;
    // The hull rides a slow swell; under way the bow lifts a little.
    if (Boat* boat = curBoat.Get()) {
        float roll = 2.2f * std::sin(swellTime * 1.7f);
        // At full speed the lift shifts the pitch range from -1.4..1.4 to -4.4..-1.6 degrees.
        // Roll, pitch and heave run at different rates, so the motion does not visibly repeat.
        float pitch = 1.4f * std::sin(swellTime * 1.1f + 0.8f) - 3.0f * speedShare;
        float heave = 0.07f * std::sin(swellTime * 1.3f);
        // Written to the boat's local pose only, which leaves the heading and the body's position
        // untouched; anything else that sets this local pose is overwritten in the next frame.
        boat->transform().SetLocalRotation(engine::Quat::Euler(pitch, 0.0f, roll));
        boat->transform().SetLocalPosition(engine::Vector3(0.0f, heave, 0.0f));
    }
}
