#pragma once
// The game's effect templates, built in code and registered by resource path
// ("Prefabs/Effect/<EffectType name>").

#include <string>

#include "game/core/Enums.h"

namespace EffectTemplates {

// Idempotent.
void Register();
// The template path of a type; empty for a type that is never requested.
std::string PathOf(EffectType effectType);

}  // namespace EffectTemplates
