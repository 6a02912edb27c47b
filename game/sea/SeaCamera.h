#pragma once
// What the other features ask of the camera that follows the boat: the view of the place
// the boat is at (a store, the costume room, the sell zone), a new transform to follow, and
// whether the camera has reached its view. Without the sea's camera each call does nothing.

#include "engine/scene/Scene.h"

namespace SeaCamera {

void ShopView(bool enter);
void CostumeView(bool enter);
void SellView(bool enter);
// Follows `target` from now on; `direct` jumps there instead of gliding.
void FollowStart(engine::Transform* target, bool direct);
// The cruising (or, with `move`, the steering) view again.
void Apply(bool direct, bool move);
// The pile of fish on the boat changed: the cruising view backs away to match it.
void RefreshFishBackValue();
// Whether the camera is within `distance` of where its view puts it (true without a camera).
bool IsNearView(float distance);

}  // namespace SeaCamera
