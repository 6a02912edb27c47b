#pragma once
// Turns the first finger on the screen into Down, Press (held) and Up reports for the
// listeners registered per touch kind under an instance id.

#include <functional>
#include <map>
#include <string_view>

#include "engine/core/Math.h"
#include "game/core/Enums.h"
#include "game/core/ServiceSingleton.h"

class InputManager : public ServiceSingleton<InputManager> {
public:
    static constexpr std::string_view TypeName = "InputManager";
    using TouchCallback = std::function<void(engine::Vector2)>;

    void Load(std::function<void()> complete) override;

    // Registers or replaces the listener of `instanceID` for that kind.
    void AddListener(Touch touchType, int instanceID, TouchCallback callback);
    // Takes effect at the end of the frame; the key stays (with no callback).
    void RemoveListener(Touch touchType, int instanceID);
    void ClearAllListener();

    bool IsTouching() const { return touch; }
    bool HasListener(Touch touchType, int instanceID) const;

    void Awake() override;
    void Update() override;

private:
    void Callback(Touch touchType, engine::Vector2 position);
    static engine::Routine RemoveAtEndOfFrame(engine::Handle<InputManager> self, Touch touchType,
                                              int instanceID);

    bool touch = false;
    std::map<Touch, std::map<int, TouchCallback>> touchCallbackDictionary;
};
