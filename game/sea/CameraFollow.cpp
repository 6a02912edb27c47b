/*
 * Moves the sea camera after a target, using the offsets and speeds of the view in force. The view
 * methods copy a CameraView into the script fields, and FixedUpdate eases the camera's position
 * and rotation towards what those fields give. playView marks the play views, where an extra
 * offset for the boat's fish is added; the shop, costume, sell, close-up and tutorial views switch
 * it off. Init sets up the slow-motion tween and loads the views if their settings file exists.
 */
#include "game/sea/CameraFollow.h"

#include "engine/assets/Assets.h"
#include "engine/assets/SettingsJson.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRoot.h"
#include "game/play/Session.h"
#include "game/sea/Boat.h"
#include "game/sea/BoatRadar.h"
#include "game/sea/Fish_Unique.h"
#include "game/sea/FishingLoad.h"
#include "game/sea/PlayerController.h"
#include "game/sea/Stage.h"
#include "game/ui/Tween.h"
#include "game/ui/UIManager.h"

namespace {
constexpr const char* kViewsPath = "Settings/camera.json";

// One view's members into `view`; false, with `view` as it was, when one is bad.
bool ReadView(const nlohmann::json& entry, engine::SettingsJson& read, CameraView& view) {
    if (!entry.is_object()) return read.Fail("not an object");
    // A later member can fail after earlier ones were read, so the copy replaces the view only at
    // the end.
    CameraView next = view;
    if (!read.Number(entry, "followSpeed", next.followSpeed) ||
        !read.Number(entry, "rotateSpeed", next.rotateSpeed) ||
        !read.Number(entry, "followSpeed2", next.followSpeed2) ||
        !read.Number(entry, "rotateSpeed2", next.rotateSpeed2) ||
        !read.Vector(entry, "direction", next.direction) ||
        !read.Vector(entry, "focusPosition", next.focusPosition))
        return false;
    view = next;
    return true;
}
}  // namespace

bool CameraFollow::Init() {
    if (!ServiceSingleton::Init()) return false;
    if (timeScaleTween.Get()) return true;  // found again after a registry reset: already set up
    auto* tween = gameObject().AddComponent<TweenTimeScale>();
    tween->playTime = uniqueSlowMotionTime;
    // Straight into slow motion, hold it while the fish leaps, then ease back to full speed.
    tween->animationCurve = engine::AnimationCurve({{0.0f, uniqueSlowMotionScale, 0.0f, 0.0f},
                                                    {0.55f, uniqueSlowMotionScale, 0.0f, 0.0f},
                                                    {1.0f, 1.0f, 0.0f, 0.0f}});
    // Stays off until UniqueFishView plays it.
    tween->SetEnabled(false);
    timeScaleTween = tween;
    if (engine::Assets::Exists(kViewsPath)) {
        std::string error;
        // A bad file is only logged: Init still succeeds, and the views keep the values they had.
        if (!LoadViews(kViewsPath, &error)) engine::Log::Error("CameraFollow " + error);
    }
    return true;
}

bool CameraFollow::LoadViews(const std::string& relativePath, std::string* error) {
    std::string readError;
    auto bytes = engine::Assets::ReadBytes(relativePath, &readError);
    if (!bytes) {
        if (error) *error = relativePath + ": " + readError;
        return false;
    }
    std::string problem;
    engine::SettingsJson read(relativePath, problem);
    nlohmann::json root;
    // Everything is read into copies first, so a bad file leaves the views in force.
    CameraFollow::ViewSet views{ingame, ingameMove, upgrade, costume, sell, unique, tutorial};
    std::pair<const char*, CameraView*> named[] = {
        {"ingame", &views.ingame},    {"ingameMove", &views.ingameMove},
        {"upgrade", &views.upgrade},  {"costume", &views.costume},
        {"sell", &views.sell},        {"unique", &views.unique},
        {"tutorial", &views.tutorial}};
    engine::Vector3 back = fishCameraBackValue, focus = fishCameraFocusValue;
    bool good = engine::SettingsJson::Parse(*bytes, root, read);
    for (auto [key, view] : named) {
        // A view the file leaves out keeps its present values, and after the first failure the
        // remaining views are skipped.
        if (!good || !root.contains(key)) continue;
        engine::SettingsJson viewRead(relativePath + " " + key, problem);
        good = ReadView(root[key], viewRead, *view);
    }
    good = good && read.Vector(root, "fishCameraBackValue", back) &&
           read.Vector(root, "fishCameraFocusValue", focus);
    if (!good) {
        if (error) *error = problem;
        return false;
    }
    // The script fields are not touched, so new values show from the next view change on.
    ingame = views.ingame, ingameMove = views.ingameMove, upgrade = views.upgrade, costume = views.costume;
    sell = views.sell, unique = views.unique, tutorial = views.tutorial;
    fishCameraBackValue = back, fishCameraFocusValue = focus;
    return true;
}

// Properties

engine::Transform* CameraFollow::Target() const {
    // An empty target falls back to the player, so FollowEnd or a null target hands the camera to
    // the player and does not stop it.
    if (engine::Transform* t = target.Get()) return t;
    return PlayerController::IsInstance() ? &PlayerController::instance()->transform() : nullptr;
}

engine::Transform* CameraFollow::CameraTransform() const {
    if (gameObject().GetComponent<engine::Camera>()) return &transform();
    // With hasSeaCamera set, a lost sea camera gives null and not the active camera, so no other
    // camera is moved in its place.
    if (hasSeaCamera) {
        engine::Camera* sea = seaCamera.Get();
        return sea ? &sea->transform() : nullptr;
    }
    // Scenes built without roots (small test scenes) have only the main camera.
    engine::Camera* camera = engine::SceneRoot::ActiveCamera();
    return camera ? &camera->transform() : nullptr;
}

// scriptDirection is added as it is, so its length counts: it is an offset from the target, not a
// unit direction.
engine::Vector3 CameraFollow::TargetPoisiton() const {
    engine::Transform* t = Target();
    engine::Vector3 base = t ? t->position() : engine::Vec::Zero;
    return base + scriptDirection + (playView ? scriptFishBackValue : engine::Vec::Zero);
}

engine::Vector3 CameraFollow::FocusPoint() const {
    engine::Transform* t = Target();
    engine::Vector3 base = t ? t->position() : engine::Vec::Zero;
    return base + scriptFocusPosition + (playView ? scriptFishFocusValue : engine::Vec::Zero);
}

// Gives the vector from the camera to the focus point, neither normalised nor in angles;
// FixedUpdate turns it into a rotation.
engine::Vector3 CameraFollow::TargetRotation() const {
    engine::Transform* camera = CameraTransform();
    return FocusPoint() - (camera ? camera->position() : engine::Vec::Zero);
}

// Per physics step

void CameraFollow::FixedUpdate() {
    engine::Transform* camera = CameraTransform();
    if (!Target() || !camera || engine::Time::timeScale() <= 0.0f) return;
    float dt = engine::Time::fixedDeltaTime();
    // scriptFollowSpeed is a smoothing time here, so a larger value follows more slowly. refPos
    // carries the velocity from step to step.
    camera->SetPosition(
        engine::Vec::SmoothDamp(camera->position(), TargetPoisiton(), refPos, scriptFollowSpeed, dt));
    // Read after the move, so the camera turns from its new position. The rotate speed is the
    // share of the remaining turn made per physics step: 0.1 closes a tenth of it, and a different
    // step length changes the pace.
    engine::Vector3 look = TargetRotation();
    if (engine::Vec::Magnitude(look) > 1e-4f)
        camera->SetRotation(
            engine::Quat::Slerp(camera->rotation(), engine::Quat::LookRotation(look), scriptRotateSpeed));
}

// Views

void CameraFollow::FollowStart(engine::Transform* followTarget, bool direct) {
    target = followTarget;
    uniqueActive = false;
    Apply(direct, false);
}

void CameraFollow::FollowEnd() {
    target.Reset();
    uniqueActive = false;
}

// Outside the in-game step the view's offsets and speeds stay as they were, but the fish offset is
// still refreshed and a direct call still jumps.
void CameraFollow::Apply(bool direct, bool move) {
    playView = true;
    RefreshFishBackValue();
    if (InGame()) {
        const CameraView& view = move ? ingameMove : ingame;
        scriptFocusPosition = view.focusPosition;
        scriptDirection = view.direction;
        scriptFollowSpeed = view.followSpeed;
        scriptRotateSpeed = view.rotateSpeed;
    }
    if (!direct) return;
    engine::Transform* camera = CameraTransform();
    if (!camera || !Target()) return;
    // The position is set before LookAt, which aims from wherever the camera stands.
    camera->SetPosition(TargetPoisiton());
    engine::Vector3 focus = Target()->position() + scriptFocusPosition + scriptFishFocusValue;
    if (engine::Vec::Magnitude(focus - camera->position()) > 1e-4f) camera->LookAt(focus);
}

void CameraFollow::UseAll(const CameraView& view) {
    scriptFollowSpeed = view.followSpeed;
    scriptRotateSpeed = view.rotateSpeed;
    scriptDirection = view.direction;
    scriptFocusPosition = view.focusPosition;
}

void CameraFollow::UseEnter(const CameraView& view) {
    // Enter and leave are both ignored outside the in-game step, so these views cannot replace the
    // offsets there.
    if (!InGame()) return;
    UseAll(view);
    playView = false;
}

void CameraFollow::UseLeave(const CameraView& view) {
    if (!InGame()) return;
    // The way back uses the left view's second pair of speeds, which stay in force until another
    // view change sets them.
    scriptFollowSpeed = view.followSpeed2;
    scriptRotateSpeed = view.rotateSpeed2;
    UsePlayOffsets();
}

void CameraFollow::UsePlayOffsets() {
    // Leaving a view while the player is steering goes straight to the moving view.
    const CameraView& play = IsJoystickHeld() ? ingameMove : ingame;
    scriptDirection = play.direction;
    scriptFocusPosition = play.focusPosition;
    playView = true;
}

void CameraFollow::ShopView(bool enter) {
    enter ? UseEnter(upgrade) : UseLeave(upgrade);
}
void CameraFollow::CostumeView(bool enter) {
    enter ? UseEnter(costume) : UseLeave(costume);
}
void CameraFollow::SellView(bool enter) {
    enter ? UseEnter(sell) : UseLeave(sell);
}

void CameraFollow::UniqueFishView(engine::Transform* followTarget, bool active) {
    // Replaced on leaving as well, so the caller passes whom to follow next; null means the
    // player.
    target = followTarget;
    uniqueActive = active;
    if (active) {
        // Unlike the shop views, this one applies in whatever step the game is.
        UseAll(unique);
        if (TweenTimeScale* tween = timeScaleTween.Get()) tween->Play();
        playView = false;
        return;
    }
    // The close-up's follow time and rotate factor stay until the next view change.
    UsePlayOffsets();
}

void CameraFollow::TutorialView(engine::Transform* followTarget, bool active) {
    target = followTarget;
    uniqueActive = false;
    if (active) {
        UseAll(tutorial);
        playView = false;
        return;
    }
    UsePlayOffsets();
}

void CameraFollow::RefreshFishBackValue() {
    ++fishBackRefreshes;
    int fish = 0;
    if (PlayerController::IsInstance())
        if (Boat* boat = PlayerController::instance()->CurBoat())
            if (FishingLoad* load = boat->FishingLoad()) fish = load->FishCount();
    // Integer division moves the camera back once per pair of fish: 0 or 1 gives 0, and 5 gives 2.
    // Without a player, boat or load the count is 0 and both offsets vanish.
    float k = static_cast<float>(fish / 2);
    scriptFishBackValue = fishCameraBackValue * k;
    scriptFishFocusValue = fishCameraFocusValue * k;
}

bool CameraFollow::InGame() const {
    return Session::IsInstance() && Session::instance()->CurrentGameStep() == GameStep::InGame;
}

bool CameraFollow::IsJoystickHeld() const {
    if (!UIManager::IsInstance()) return false;
    UIJoystick* joystick = UIManager::instance()->Joystick();
    return joystick && joystick->IsPointerDown();
}
