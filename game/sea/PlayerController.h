#pragma once
// The player boat's controller service, on the player object: a rigid body moved by
// velocity and a child `Rotate` that carries and turns the current boat. It builds the
// boat from its template, moves the load to a new boat, and holds the player's control
// flag. Each physics step it reads the on-screen joystick (which the arrow keys and WASD
// also drive), accelerates towards the boat's top speed, turns the boat towards the stick
// and moves the body along the boat's heading; released, the boat coasts to rest within
// 0.4 s. The boat is placed by its saved pose or by Teleport.

#include <optional>
#include <string_view>

#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/ServiceSingleton.h"
#include "game/save/SaveRecords.h"
#include "game/sea/SeaParts.h"

class Boat;
class UIJoystick;

class PlayerController : public ServiceSingleton<PlayerController, SeaPlayer> {
public:
    static constexpr std::string_view TypeName = "PlayerController";

    // Scene-set.
    engine::Handle<engine::Transform> rotate;  // the turning child that carries the boat
    float rotateSpeed = 0.15f;

    // Its load step has nothing to do.
    void Load(std::function<void()> complete) override {
        if (complete) complete();
    }

    void Initialize(const std::optional<PlayerSaveData>& playerSaveData);
    void SetEnableControl(bool enable) override;
    bool EnableControl() const { return enableControl; }

    // The boat.
    void RefreshBoat(int no) override;
    void RefreshBoatSpeed() override;
    void RefreshBoatCapacity() override;
    void RefreshBoatCharacter(int no) override;
    void RefreshBoatRodSkin(int no) override;
    void RefreshBoatRange();
    void RefreshRodCount();
    void RefreshRodPower() override;
    // Puts the boat at (x, z) on the sea, keeping its heading (scripts and tests).
    void Teleport(float x, float z);

    // Steering.
    void FixedUpdate() override;
    void Update() override;  // the boat's bobbing and its wake
    // The boat animator's "Move"; with `cameraView` (and no dock holding the player) the
    // camera switches between its cruising and steering views.
    void SetAnimatorMove(bool move, bool cameraView) override;
    void SetAnimatorSpeed(float speed) override;  // the boat animator's "Speed"
    // Takes the UI's joystick and hands it the press and release calls (Initialize does it).
    void TakeJoystick();
    UIJoystick* Joystick() const;
    bool IsMove() const { return move; }
    float MoveSpeed() const { return moveSpeed; }
    engine::Vector2 LookDirection() const { return lookDirection; }
    engine::ParticleSystem* Wake() const { return wake.Get(); }

    // Queries.
    engine::Transform* Rotate() const override { return rotate.Get(); }
    Boat* CurBoat() const;
    FishHold* BoatLoad() const override;
    int BoatRodPoints() const override;
    int CurBoatType() const { return curBoatType; }
    engine::Component* InShop() const override { return inShop.Get(); }
    void SetInShop(engine::Component* component) override { inShop = component; }
    float MaxSpeed() const { return maxSpeed; }
    float AccelSpeed() const { return accelSpeed; }
    engine::Rigidbody* Body() const override { return body.Get(); }
    // Compass heading of the boat in degrees, 0 along +z, 90 along +x.
    float Heading() const;

private:
    bool enableControl = false;
    float maxSpeed = 0.0f;    // = Session::GetBoatSpeed
    float accelSpeed = 0.0f;  // = maxSpeed x 2.5
    engine::Handle<engine::Rigidbody> body;
    engine::Handle<engine::Component> inShop;
    engine::Handle<Boat> curBoat;
    int curBoatType = -1;

    // Steering state (written by FixedUpdate).
    engine::Handle<UIJoystick> joystick;
    engine::Vector2 lookDirection{0.0f};  // the last stick direction read while it was held
    bool move = false;                    // pushed beyond the dead zone and still held
    float moveSpeed = 0.0f;
    // Feel: foam behind the moving boat, and the hull riding the swell.
    void BuildWake();
    engine::Handle<engine::ParticleSystem> wake;
    float swellTime = 0.0f;
};
