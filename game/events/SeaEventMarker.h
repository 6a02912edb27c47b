#pragma once
// The tappable screen marker of a sea event (the castaway, the shark, the wreck): the
// indicator layer hands out the pooled marker, and this gives its badge a button whose
// only listener is `onTap`. A marker handed back and out again gets its new listener.

#include <functional>

#include "engine/ui/Button.h"
#include "game/ui/UIIndicator.h"

namespace SeaEventMarker {

// Shows the marker of `kind` over `target` and makes it call `onTap`; false without the layer.
bool Show(IndicatorKind kind, engine::Transform& target, std::function<void()> onTap);
void Hide(IndicatorKind kind, engine::Transform& target);
// The marker's button, or null (tests tap it).
engine::Button* ButtonOf(IndicatorKind kind, engine::Transform& target);

}  // namespace SeaEventMarker
