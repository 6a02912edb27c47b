#include "game/ui/UISizeLimit.h"

#include <algorithm>

#include "game/ui/UIManager.h"

void UISizeLimit::Apply(float uiWidth) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
    if (!rect) return;
    engine::Vector2 size = rect->size();
    if (uiWidth >= size.x + widthPadding) return;
    rect->SetSizeWithCurrentAnchors(std::max(minWidth, uiWidth - widthPadding), size.y);
}

void UISizeLimit::Start() {
    if (UIManager::IsInstance()) Apply(UIManager::instance()->UIWidth());
}
