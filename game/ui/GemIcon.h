#pragma once
// The game's one gem: a pink cut stone. The currency bar, the stage bar's rewards, the
// flying icons and every price in gems show this picture, so a player never wonders
// whether two gems are the same currency.

#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

class IconPainter;

namespace GemIcon {

// The stone alone, centred at `center` (unit-square coordinates) and `scale` wide.
void PaintStone(IconPainter& painter, engine::Vector2 center, float scale);
// The single gem icon with its dark rim and glint, `size` canvas units square.
std::shared_ptr<engine::Sprite> Paint(float size);

}  // namespace GemIcon
