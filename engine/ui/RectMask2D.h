#pragma once
// Clips the children of its object to its rectangle (the screen-aligned bounds of it),
// for drawing and for touches. A scroll view's viewport carries one.

#include "engine/scene/Component.h"

namespace engine {

class RectMask2D : public Component {};

}  // namespace engine
