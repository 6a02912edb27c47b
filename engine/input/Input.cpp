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
};

struct InputState {
    std::map<int, Finger> device;     // what the device says now
    std::map<int, Finger> previous;   // what it said at the last BeginFrame
    std::vector<TouchPoint> touches;  // this frame's touches
    std::array<bool, static_cast<size_t>(Key::Count)> keyDevice{};
    std::array<bool, static_cast<size_t>(Key::Count)> keyNow{};
    std::array<bool, static_cast<size_t>(Key::Count)> keyBefore{};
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
    if (down && !finger.down) finger.order = State().nextOrder++;
    finger.down = down;
    finger.position = position;
}

void Input::SetKey(Key key, bool down) {
    if (IsLiveInputIgnored()) return;
    replay::SessionTape::NoteKey(KeyName(key), down);
    State().keyDevice[KeyIndex(key)] = down;
}

void Input::ReleaseAll() {
    if (IsLiveInputIgnored()) return;
    replay::SessionTape::NoteReleaseAll();
    for (auto& [id, finger] : State().device) finger.down = false;
    State().keyDevice.fill(false);
}

void Input::BeginFrame() {
    InputState& s = State();
    s.touches.clear();
    for (auto& [id, finger] : s.device) {
        const Finger* before = nullptr;
        if (auto it = s.previous.find(id); it != s.previous.end()) before = &it->second;
        bool wasDown = before && before->down;
        TouchPoint t;
        t.fingerId = id;
        t.position = finger.position;
        t.deltaPosition = wasDown ? finger.position - before->position : Vector2(0.0f);
        if (finger.down && !wasDown)
            t.phase = TouchPhase::Began;
        else if (finger.down)
            t.phase = glm::length(t.deltaPosition) > 0.0f ? TouchPhase::Moved : TouchPhase::Stationary;
        else if (wasDown)
            t.phase = TouchPhase::Ended;
        else
            continue;
        s.touches.push_back(t);
    }
    std::stable_sort(s.touches.begin(), s.touches.end(), [&s](const TouchPoint& a, const TouchPoint& b) {
        return s.device[a.fingerId].order < s.device[b.fingerId].order;
    });
    s.previous = s.device;
    for (auto it = s.device.begin(); it != s.device.end();)
        it = it->second.down ? std::next(it) : s.device.erase(it);
    s.keyBefore = s.keyNow;
    s.keyNow = s.keyDevice;
}

int Input::touchCount() {
    return static_cast<int>(State().touches.size());
}

TouchPoint Input::GetTouch(int index) {
    const auto& touches = State().touches;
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
