#pragma once
// How a UI element is named from outside the game: a script's `tap NAME` and the autopilot
// both press the element this finds, at the point this gives, so the two cannot disagree
// about which button a name means.

#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class RectTransform;
class Scene;
class Transform;
}  // namespace engine

namespace NamedElement {

// The topmost active UI object of that name (later objects draw over earlier ones); null
// when no active one has it.
engine::RectTransform* Find(const engine::Scene& scene, std::string_view name);
// The same, among `root` and what lies under it (an open popup's own close button, not
// another screen's of the same name).
engine::RectTransform* Find(engine::Transform& root, std::string_view name);
// Where a finger presses it: the centre of its rectangle on screen, in pixels.
std::optional<engine::Vector2> ScreenCentre(const engine::RectTransform* element);
std::optional<engine::Vector2> ScreenCentre(const engine::Scene& scene, std::string_view name);

}  // namespace NamedElement
