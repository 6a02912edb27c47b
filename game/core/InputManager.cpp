/*
 * Follows touch 0 each frame and passes its position to the listeners of the matching kind. One
 * flag ties the reports together: Down sets it, Press needs it and Up clears it, so listeners see
 * Down, any number of Presses, then Up. Additions take effect at once, while a removal waits for
 * the end of the frame.
 */
#include "game/core/InputManager.h"

#include "engine/input/Input.h"

void InputManager::Awake() {
    // The three tables exist for the whole run, from creation on.
    touchCallbackDictionary[Touch::Down];
    touchCallbackDictionary[Touch::Up];
    touchCallbackDictionary[Touch::Press];
    ServiceSingleton::Awake();
}

void InputManager::Load(std::function<void()> complete) {
    if (complete) complete();
}

void InputManager::AddListener(Touch touchType, int instanceID, TouchCallback callback) {
    touchCallbackDictionary[touchType][instanceID] = std::move(callback);
}

void InputManager::RemoveListener(Touch touchType, int instanceID) {
    // The routine gets a weak handle, since the manager may be destroyed before the frame ends.
    StartRoutine(RemoveAtEndOfFrame(engine::Handle<InputManager>(this), touchType, instanceID));
}

engine::Routine InputManager::RemoveAtEndOfFrame(engine::Handle<InputManager> self, Touch touchType,
                                                 int instanceID) {
    co_await engine::WaitForEndOfFrame();
    InputManager* manager = self.Get();
    if (!manager) co_return;
    auto& listeners = manager->touchCallbackDictionary[touchType];
    // Only the callback is emptied. HasListener and Callback both treat an empty one as no
    // listener, so the leftover key does no harm.
    if (auto it = listeners.find(instanceID); it != listeners.end()) it->second = nullptr;
}

void InputManager::ClearAllListener() {
    // Unlike RemoveListener this acts at once, but a report already under way goes on with its own
    // copy of the table.
    touchCallbackDictionary[Touch::Down].clear();
    touchCallbackDictionary[Touch::Up].clear();
    touchCallbackDictionary[Touch::Press].clear();
}

bool InputManager::HasListener(Touch touchType, int instanceID) const {
    auto kind = touchCallbackDictionary.find(touchType);
    if (kind == touchCallbackDictionary.end()) return false;
    auto it = kind->second.find(instanceID);
    return it != kind->second.end() && it->second != nullptr;
}

void InputManager::Update() {
    // A frame without touches leaves the flag as it is; only an Ended or Canceled phase clears it.
    if (engine::Input::touchCount() == 0) return;
    engine::TouchPoint first = engine::Input::GetTouch(0);
    switch (first.phase) {
        case engine::TouchPhase::Began:
            // A second Began before the end of the touch is dropped, so no Down is reported twice
            // in a row.
            if (!touch) {
                touch = true;
                Callback(Touch::Down, first.position);
            }
            break;
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Stationary:
            if (touch) Callback(Touch::Press, first.position);
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            if (touch) {
                touch = false;
                Callback(Touch::Up, first.position);
            }
            break;
    }
}

void InputManager::Callback(Touch touchType, engine::Vector2 position) {
    // Listeners added during the report join from the next one; removals are deferred anyway.
    auto listeners = touchCallbackDictionary[touchType];
    for (auto& [id, callback] : listeners)
        if (callback) callback(position);
}
