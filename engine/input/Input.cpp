#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <map>

#include "engine/replay/SessionTape.h"

namespace engine {
namespace {

struct Finger {
    bool down = false;
    Vector2 position{0.0f};
    int64_t order = 0;
    bool pressed = false;  // went down since the last frame, whether or not still down
};

struct InputState {
    std::map<int, Finger> device;     // what the device says now
    std::map<int, Finger> previous;   // what it said at the last BeginFrame
    std::vector<TouchPoint> touches;  // this frame's touches
    std::array<bool, static_cast<size_t>(Key::Count)> keyDevice{};
    std::array<bool, static_cast<size_t>(Key::Count)> keyNow{};
    std::array<bool, static_cast<size_t>(Key::Count)> keyBefore{};
    // Presses not yet seen by a frame: a key tapped within one frame still shows as down
    // for a frame, and several taps between two frames show one frame each.
    std::array<int, static_cast<size_t>(Key::Count)> keyPresses{};
    int64_t nextOrder = 1;
};

InputState& State() {
    static InputState state;  // the one input device of the process
    return state;
}

size_t KeyIndex(Key key) {
    return static_cast<size_t>(key);
}

// While a recording plays, only it moves the device: the player's own input is ignored.
bool IsLiveInputIgnored() {
    return replay::SessionTape::IsReplaying() && !replay::SessionTape::IsFeedingInput();
}

}  // namespace

void Input::SetFinger(int fingerId, bool down, const Vector2& position) {
    if (IsLiveInputIgnored()) return;
    replay::SessionTape::NoteFinger(fingerId, down, position);
    Finger& finger = State().device[fingerId];
    if (down && !finger.down) {
        finger.order = State().nextOrder++;
        finger.pressed = true;
    }
    finger.down = down;
    finger.position = position;
}

void Input::SetKey(Key key, bool down) {
    if (IsLiveInputIgnored()) return;
    replay::SessionTape::NoteKey(KeyName(key), down);
    InputState& s = State();
    const size_t index = KeyIndex(key);
    if (down && !s.keyDevice[index]) ++s.keyPresses[index];
    s.keyDevice[index] = down;
}

void Input::ReleaseAll() {
    if (IsLiveInputIgnored()) return;
    replay::SessionTape::NoteReleaseAll();
    for (auto& [id, finger] : State().device) {
        finger.down = false;
        finger.pressed = false;
    }
    State().keyDevice.fill(false);
    State().keyPresses.fill(0);
}

void Input::BeginFrame() {
    InputState& s = State();
    s.touches.clear();
    std::map<int, Finger> seen;  // what this frame reports, the next frame's "before"
    for (auto& [id, finger] : s.device) {
        const Finger* before = nullptr;
        if (auto it = s.previous.find(id); it != s.previous.end()) before = &it->second;
        const bool wasDown = before && before->down;
        TouchPoint t;
        t.fingerId = id;
        t.position = finger.position;
        t.deltaPosition = wasDown ? finger.position - before->position : Vector2(0.0f);
        Finger reported = finger;
        if (finger.pressed && wasDown) {
            // Let go and pressed again between two frames: this frame ends the old touch,
            // the next one begins the new.
            t.phase = TouchPhase::Ended;
            reported.down = false;
        } else if (finger.pressed) {
            // Also a press already let go (a quick tap): it is down for this one frame and
            // ends in the next, so a click is never lost between two frames.
            t.phase = TouchPhase::Began;
            t.deltaPosition = Vector2(0.0f);
            reported.down = true;
            finger.pressed = false;
        } else if (finger.down) {
            t.phase = glm::length(t.deltaPosition) > 0.0f ? TouchPhase::Moved : TouchPhase::Stationary;
        } else if (wasDown) {
            t.phase = TouchPhase::Ended;
        } else {
            continue;
        }
        reported.pressed = false;
        seen[id] = reported;
        s.touches.push_back(t);
    }
    std::stable_sort(s.touches.begin(), s.touches.end(), [&s](const TouchPoint& a, const TouchPoint& b) {
        return s.device[a.fingerId].order < s.device[b.fingerId].order;
    });
    s.previous = seen;
    for (auto it = s.device.begin(); it != s.device.end();) {
        const auto reported = seen.find(it->first);
        const bool keep =
            it->second.down || it->second.pressed || (reported != seen.end() && reported->second.down);
        it = keep ? std::next(it) : s.device.erase(it);
    }
    s.keyBefore = s.keyNow;
    for (size_t i = 0; i < s.keyNow.size(); ++i) {
        if (s.keyBefore[i] && s.keyPresses[i] > 0) {
            s.keyNow[i] = false;  // a new press waits until this one is seen let go
        } else if (s.keyPresses[i] > 0) {
            s.keyNow[i] = true;
            --s.keyPresses[i];
        } else {
            s.keyNow[i] = s.keyDevice[i];
        }
    }
}

int Input::touchCount() {
    return static_cast<int>(State().touches.size());
}

TouchPoint Input::GetTouch(int index) {
    const auto& touches = State().touches;
    // A bad index gives a default touch with finger 0 and phase Began, which looks like a real
    // press, so check touchCount first.
    return index >= 0 && index < static_cast<int>(touches.size()) ? touches[static_cast<size_t>(index)]
                                                                  : TouchPoint{};
}

bool Input::GetKey(Key key) {
    return State().keyNow[KeyIndex(key)];
}
bool Input::GetKeyDown(Key key) {
    return State().keyNow[KeyIndex(key)] && !State().keyBefore[KeyIndex(key)];
}
bool Input::GetKeyUp(Key key) {
    return !State().keyNow[KeyIndex(key)] && State().keyBefore[KeyIndex(key)];
}
bool Input::anyKey() {
    // Touches count as well, including one that ended this frame.
    return touchCount() > 0 ||
           std::any_of(State().keyNow.begin(), State().keyNow.end(), [](bool b) { return b; });
}

namespace {
constexpr std::pair<const char*, Key> kKeyNames[] = {
    {"Up", Key::Up},       {"Down", Key::Down},     {"Left", Key::Left},   {"Right", Key::Right},
    {"W", Key::W},         {"A", Key::A},           {"S", Key::S},         {"D", Key::D},
    {"Space", Key::Space}, {"Escape", Key::Escape}, {"Enter", Key::Enter}, {"F1", Key::F1},
    {"F2", Key::F2},       {"F11", Key::F11}};
}  // namespace

bool Input::ParseKey(const std::string& name, Key& key) {
    for (const auto& [text, value] : kKeyNames)
        if (name == text) {
            key = value;
            return true;
        }
    return false;
}

std::string Input::KeyName(Key key) {
    for (const auto& [text, value] : kKeyNames)
        if (value == key) return text;
    return "?";
}

}  // namespace engine
