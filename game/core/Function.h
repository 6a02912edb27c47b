#pragma once
// Stateless helpers shared by the game: the catch-time rule, angle conversions, world
// and screen points into canvas space, enumeration parsing for the tables, and the
// switch that lifts one UI element above the rest.

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "game/core/Enums.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
}  // namespace engine

// The parse error of GetEnumType: a table text that names no value of the enumeration.
class EnumParseError : public std::invalid_argument {
public:
    EnumParseError(std::string_view typeName, std::string_view text)
        : std::invalid_argument("Requested value '" + std::string(text) + "' was not found in " +
                                std::string(typeName)),
          value(text) {}
    std::string value;
};

class Function {
public:
    Function() = delete;

    // Seconds a rod of `rodPower` needs for a fish of `fishPower`; 0.1 s when the rod power
    // is 0 or negative (negative is how the over-power boost is expressed).
    static float CalulateFishTime(float fishPower, float rodPower);

    // Signed angle from `from` to `to` (counter-clockwise positive) mapped into [0, 360).
    static float GetAngle(engine::Vector2 from, engine::Vector2 to);
    // Compass-style heading of (x, y) in [0, 360): 0 along +y, 90 along +x.
    static float GetAngle(float x, float y);

    // A world point seen by `camera`, in the local space of `parentCanvas` (origin at its pivot).
    // Points beside or behind the camera are mirrored just in front of it.
    static engine::Vector2 WorldToUISpace(const engine::Camera& camera, const engine::Canvas& parentCanvas,
                                          engine::Vector3 worldPosition);
    // A screen point in the local space of `canvas` (origin at its pivot).
    static engine::Vector2 ScreenToUISpace(const engine::Canvas& canvas, engine::Vector2 screenPosition);

    // The value of T named exactly `name`; throws EnumParseError for any other text.
    template <class T>
    static T GetEnumType(std::string_view name) {
        if (auto value = TryParseEnum<T>(name)) return *value;
        throw EnumParseError(EnumNames<T>::TypeName, name);
    }

    // An amount as players read it, with a comma between groups of three digits ("150,000").
    static std::string GroupDigits(long long amount);

    // Lifts `uiObject` above the rest of the UI (its own canvas layer at sorting order 10,
    // still receiving touches) or puts it back.
    static void ActiveFocusUI(engine::GameObject& uiObject, bool active);
};
