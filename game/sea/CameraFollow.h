#pragma once
// The camera that follows the player boat. Each physics step it eases the main camera
// towards an offset from the followed transform and turns it to look at a focus point near
// that transform. The named views (cruising, steering, upgrade/shop, costume, sell, the
// unique-fish close-up, tutorial) only change the values in force; the camera glides to the
// new view by itself. While cruising it backs away as the pile of fish on the boat grows.
//
// The views are data: assets/Settings/camera.json (LoadViews).

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "game/core/ServiceSingleton.h"
#include "game/ui/Tween.h"

// One preset view. Views entered and left (upgrade, costume, sell) use the second follow
// time and rotate factor when the camera leaves them.
struct CameraView {
    float followSpeed = 0.3f;   // smoothing time of the position, seconds
    float rotateSpeed = 0.1f;   // spherical-interpolation fraction per physics step
    float followSpeed2 = 0.3f;  // leaving
    float rotateSpeed2 = 0.1f;
    engine::Vector3 direction{0.0f, 17.0f, -19.0f};  // camera offset from the followed transform
    engine::Vector3 focusPosition{0.0f};             // look-at offset from the followed transform
};

class CameraFollow : public ServiceSingleton<CameraFollow> {
public:
    static constexpr std::string_view TypeName = "CameraFollow";

    // Scene-set (replaced by LoadViews).
    CameraView ingame;      // cruising
    CameraView ingameMove;  // steering
    CameraView upgrade;     // upgrade store and boat shop
    CameraView costume;
    CameraView sell;
    CameraView unique;  // unique-fish close-up
    CameraView tutorial;
    engine::Vector3 fishCameraBackValue{0.0f, 1.2f, -1.0f};  // added to the camera per pair of fish
    engine::Vector3 fishCameraFocusValue{0.0f, 0.3f, 0.0f};  // added to the focus per pair of fish
    float uniqueSlowMotionTime = 1.4f;                       // real seconds of the slow motion
    float uniqueSlowMotionScale = 0.25f;                     // deepest time scale of it

    // Reads the views from a settings file of the assets folder; false with `error` on bad data
    // (the views in force stay).
    bool LoadViews(const std::string& relativePath, std::string* error);

    // Views.
    void FollowStart(engine::Transform* followTarget, bool direct);
    void FollowEnd();
    void Apply(bool direct, bool move);
    void ShopView(bool enter);
    void CostumeView(bool enter);
    void SellView(bool enter);
    void UniqueFishView(engine::Transform* followTarget, bool active);
    void TutorialView(engine::Transform* followTarget, bool active);
    void RefreshFishBackValue();

    // Per physics step.
    void FixedUpdate() override;

    // Properties.
    engine::Transform* Target() const;  // the set target, else the player's transform
    void SetTarget(engine::Transform* followTarget) { target = followTarget; }
    engine::Vector3 TargetPoisiton() const;
    engine::Vector3 TargetRotation() const;  // look direction from the camera
    // The sea's own camera; other scenes' cameras (the aquarium's) are never steered.
    engine::Transform* CameraTransform() const;
    void SetSeaCamera(engine::Camera* camera) {
        seaCamera = camera;
        hasSeaCamera = camera != nullptr;
    }

    // Queries (tests, the state dump).
    bool PlayView() const { return playView; }
    float ScriptFollowSpeed() const { return scriptFollowSpeed; }
    float ScriptRotateSpeed() const { return scriptRotateSpeed; }
    engine::Vector3 ScriptDirection() const { return scriptDirection; }
    engine::Vector3 ScriptFocusPosition() const { return scriptFocusPosition; }
    engine::Vector3 ScriptFishBackValue() const { return scriptFishBackValue; }
    engine::Vector3 ScriptFishFocusValue() const { return scriptFishFocusValue; }
    engine::Transform* UniqueFishTarget() const { return uniqueActive ? target.Get() : nullptr; }
    int FishBackRefreshes() const { return fishBackRefreshes; }
    TweenTimeScale* TimeScaleTween() const { return timeScaleTween.Get(); }

protected:
    bool Init() override;

private:
    struct ViewSet {
        CameraView ingame, ingameMove, upgrade, costume, sell, unique, tutorial;
    };
    void UseAll(const CameraView& view);
    void UseEnter(const CameraView& view);
    void UseLeave(const CameraView& view);
    void UsePlayOffsets();  // direction and focus of the steering or cruising view, by the joystick
    bool InGame() const;
    bool IsJoystickHeld() const;
    engine::Vector3 FocusPoint() const;

    engine::Handle<engine::Camera> seaCamera;  // set by the sea's build step
    bool hasSeaCamera = false;                 // a sea camera was given (and may be gone)
    float scriptFollowSpeed = 0.3f;
    float scriptRotateSpeed = 0.1f;
    engine::Vector3 scriptDirection{0.0f, 17.0f, -19.0f};
    engine::Vector3 scriptFocusPosition{0.0f};
    bool playView = true;  // the load offsets apply
    engine::Vector3 scriptFishBackValue{0.0f};
    engine::Vector3 scriptFishFocusValue{0.0f};
    engine::Vector3 refPos{0.0f};  // smoothing velocity, carried from step to step, never reset
    engine::Handle<engine::Transform> target;
    engine::Handle<TweenTimeScale> timeScaleTween;
    bool uniqueActive = false;
    int fishBackRefreshes = 0;  // how often the load offsets were recomputed
};
