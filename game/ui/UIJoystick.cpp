/*
 * Turns finger drags, keys and scripted calls into one steering vector of length 1 at most.
 * `source` names who holds the stick: a script shuts out fingers and keys, and a finger shuts out
 * keys. Press and Release report the start and end of a hold through onMove, while SetDirection
 * alone writes the vector and moves the knob. A takeover in mid-hold changes `source` without
 * calling onMove again, so the listener sees one unbroken hold.
 */
#include "game/ui/UIJoystick.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace {
// A longer vector is scaled back to length 1 with its angle kept: (3, 4) has length 5 and becomes
// (0.6, 0.8). The final clamp catches a component that rounding leaves just over 1.
engine::Vector2 ClampToUnit(engine::Vector2 v) {
    float length = glm::length(v);
    if (length > 1.0f) v /= length;
    return glm::clamp(v, engine::Vector2(-1.0f), engine::Vector2(1.0f));
}
}  // namespace

void UIJoystick::Awake() {
    ShowBackground(false);
}

void UIJoystick::Start() {
    // A player who has steered once knows how; the hint is for the first launch only.
    if (engine::Prefs::GetString(SteeredKey) == "1")
        if (engine::GameObject* hint = idleHint.Get()) hint->SetActive(false);
}

void UIJoystick::Enable(bool value) {
    enable = value;
    if (value) return;
    // The state is cleared by hand because Release would call onMove for a held stick.
    pointerDown = false;
    source = Source::None;
    SetDirection(engine::Vector2(0.0f));
    ShowBackground(false);
}

uint32_t UIJoystick::PointerEventsHandled() const {
    return engine::PointerDown | engine::PointerUp | engine::InitializePotentialDrag | engine::BeginDrag |
           engine::Drag;
}

void UIJoystick::Press(Source from) {
    source = from;
    pointerDown = true;
    LearnedToSteer();
    // `pointerDown` is already true here, but keys and scripts set their direction only after
    // Press returns.
    if (onMove) onMove(true, true);
}

void UIJoystick::Release() {
    // Read before the reset, so onMove fires only if the stick was held; by then the listener
    // already sees a zero direction.
    bool wasDown = pointerDown;
    pointerDown = false;
    source = Source::None;
    SetDirection(engine::Vector2(0.0f));
    ShowBackground(false);
    if (wasDown && onMove) onMove(false, true);
}

void UIJoystick::SetDirection(engine::Vector2 dir) {
    dir = ClampToUnit(dir);
    // Nothing is rescaled above the dead zone: with 0.2, a tilt of 0.1 reads as zero and a tilt of
    // 0.3 stays 0.3.
    if (glm::length(dir) < deadZone) dir = engine::Vector2(0.0f);
    direction = dir;
    if (engine::RectTransform* knob = handle.Get()) knob->anchoredPosition = dir * handleRange;
}

void UIJoystick::LearnedToSteer() {
    engine::GameObject* hint = idleHint.Get();
    // With the hint hidden or not set it ends here, so the preference is written when the hint
    // goes away and not on every press.
    if (!hint || !hint->activeSelf()) return;
    hint->SetActive(false);
    engine::Prefs::SetString(SteeredKey, "1");
}

void UIJoystick::ShowBackground(bool show) {
    // Once the player has found the stick, the hint has done its job.
    if (show) LearnedToSteer();
    if (engine::RectTransform* back = background.Get())
        if (back->gameObject().activeSelf() != show) back->gameObject().SetActive(show);
}

void UIJoystick::OnPointerDown(engine::PointerEventData& data) {
    if (!enable || source == Source::Script) return;
    pressScreenPoint = data.position;
    if (engine::RectTransform* back = background.Get()) {
        // The background is a child of the joystick area: put its centre under the finger.
        engine::Vector2 local(0.0f);
        if (auto* parentRect = dynamic_cast<engine::RectTransform*>(back->parent()))
            engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parentRect, data.position,
                                                                             nullptr, local);
        back->anchorMin = back->anchorMax = engine::Vector2(0.5f);
        back->SetLocalPosition(engine::Vector3(local.x, local.y, 0.0f));
    }
    ShowBackground(true);
    SetDirection(engine::Vector2(0.0f));
    if (pointerDown) {  // keys were steering; the finger takes over
        source = Source::Finger;
        return;
    }
    Press(Source::Finger);
}

void UIJoystick::Follow(const engine::Vector2& screenPoint) {
    if (!enable || source != Source::Finger) return;
    engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    // The floor keeps the division below finite if the canvas reports a scale of zero.
    float scale = canvas ? std::max(1e-4f, canvas->scaleFactor()) : 1.0f;
    // The drag in pixels is divided by the pixel length of a full tilt. At scale factor 1.5 and
    // range 110 that is 165 pixels, so 82.5 to the right gives (0.5, 0), and 330 is clamped to (1,
    // 0).
    SetDirection((screenPoint - pressScreenPoint) / (scale * handleRange));
}

void UIJoystick::OnPointerUp(engine::PointerEventData&) {
    // A finger lifted after a script took over must not end the script's hold.
    if (source == Source::Finger) Release();
}

void UIJoystick::SetScriptedDirection(engine::Vector2 dir, bool held) {
    if (!enable) return;
    if (!held) {
        // Ends the script's own hold only; a finger or keys that are steering carry on.
        if (source == Source::Script) Release();
        return;
    }
    if (source != Source::Script) {
        bool wasDown = pointerDown;
        source = Source::Script;
        if (!wasDown) Press(Source::Script);
    }
    ShowBackground(true);
    SetDirection(dir);
}

engine::Vector2 UIJoystick::KeyDirection() const {
    using engine::Input;
    using engine::Key;
    // Opposite keys cancel out. A diagonal is normalised to about (0.71, 0.71), so it is no longer
    // than a single key's vector; zero is returned as it is, because normalising it would divide
    // by zero.
    engine::Vector2 dir(0.0f);
    if (Input::GetKey(Key::Left) || Input::GetKey(Key::A)) dir.x -= 1.0f;
    if (Input::GetKey(Key::Right) || Input::GetKey(Key::D)) dir.x += 1.0f;
    if (Input::GetKey(Key::Up) || Input::GetKey(Key::W)) dir.y += 1.0f;
    if (Input::GetKey(Key::Down) || Input::GetKey(Key::S)) dir.y -= 1.0f;
    return glm::length(dir) > 0.0f ? glm::normalize(dir) : dir;
}

void UIJoystick::Update() {
    if (!enable || !keyboard) return;
    if (source == Source::Finger || source == Source::Script) return;
    engine::Vector2 keys = KeyDirection();
    bool held = glm::length(keys) > 0.0f;
    if (held && source == Source::None) Press(Source::Keys);
    if (source != Source::Keys) return;
    // Reached when the last key is let go, and also when two opposite keys cancel out.
    if (!held) {
        Release();
        return;
    }
    SetDirection(keys);
}

void UIJoystick::OnDisable() {
    // A hidden stick cannot be let go of by the finger any more.
    if (pointerDown) Release();
}
