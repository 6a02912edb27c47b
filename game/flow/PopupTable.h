#pragma once
// Every popup of the game, one row per PopupType in value order. Adding a popup is its
// own files and one row here; the build refuses to compile while a PopupType has no row.

#include <span>

#include "game/ui/UIBuilder.h"

namespace PopupTable {

std::span<const PopupRow> Rows();

}  // namespace PopupTable
