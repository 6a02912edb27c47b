#include "engine/ui/UISystem.h"

namespace engine {
void UISystem::ProcessInput(Scene&, int, int) {}
void UISystem::BuildDrawList(Scene&, DrawList2D&, int, int) {}
}  // namespace engine
