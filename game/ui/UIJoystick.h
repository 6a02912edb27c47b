#pragma once
// The on-screen joystick, a floating stick: its area covers the lower screen; where a
// finger goes down the background appears, and the handle follows the finger within
// `handleRange` canvas units. On the desktop the arrow keys and WASD steer through the
// same state while no finger is down.
//
// While held: IsPointerDown() is true and Direction() has components in [-1, 1]. On the
// press onMove(true, true) is called, on the release onMove(false, true), and the
// direction and handle go back to zero. Enable(false) ignores touches, lets go of a
// held stick without the release call and hides the background.

#include <functional>

#include "engine/ui/UIBehaviour.h"

namespace engine {
class RectTransform;
}

class UIJoystick : public engine::UIBehaviour {
public:
    // Scene-set.
    engine::Handle<engine::RectTransform> background;  // shown under the finger while held
    engine::Handle<engine::RectTransform> handle;      // child of the background
    engine::Handle<engine::GameObject> idleHint;       // shows where to steer until the first touch
    float handleRange = 110.0f;                        // canvas units from the centre at full tilt
    float deadZone = 0.0f;                             // fraction of the range read as zero
    bool keyboard = true;                              // arrow keys and WASD steer too
    // The preference that remembers the player has steered (by finger or keys) at least once.
    static constexpr const char* SteeredKey = "SteeringLearned";

    // Set by the player controller: SetAnimatorMove(move, cameraView).
    std::function<void(bool, bool)> onMove;

    // Queries.
    bool IsPointerDown() const { return pointerDown; }
    engine::Vector2 Direction() const { return direction; }
    bool IsEnable() const { return enable; }

    void Enable(bool value);

    // Test and script hook: behaves like a finger holding `dir` (clamped to length 1)
    // while `held`, and like lifting it when not.
    void SetScriptedDirection(engine::Vector2 dir, bool held);

    // Pointer events.
    uint32_t PointerEventsHandled() const override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnInitializePotentialDrag(engine::PointerEventData& data) override { data.useDragThreshold = false; }
    void OnBeginDrag(engine::PointerEventData& data) override { Follow(data.position); }
    void OnDrag(engine::PointerEventData& data) override { Follow(data.position); }
    void OnPointerUp(engine::PointerEventData& data) override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    enum class Source { None, Finger, Keys, Script };
    void Press(Source source);
    void Release();
    void SetDirection(engine::Vector2 dir);
    void Follow(const engine::Vector2& screenPoint);
    engine::Vector2 KeyDirection() const;
    void ShowBackground(bool show);
    void LearnedToSteer();  // hides the hint for good

    bool enable = true;
    bool pointerDown = false;
    Source source = Source::None;
    engine::Vector2 direction{0.0f};
    engine::Vector2 pressScreenPoint{0.0f};  // where the finger went down (the stick's centre)
};
