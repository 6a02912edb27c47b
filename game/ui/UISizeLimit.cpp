/*
 * Polls until UIManager reports a width, then narrows the rect at most once and disables itself.
 */
#include "game/ui/UISizeLimit.h"

#include <algorithm>

#include "game/ui/UIManager.h"

void UISizeLimit::Apply(float uiWidth) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
    if (!rect) return;
    engine::Vector2 size = rect->size();
    if (uiWidth >= size.x + widthPadding) return;
    // Size 700 with padding 40 on a 600 wide screen: 600 is below 740, so the width becomes 560,
    // or minWidth if larger.
    rect->SetSizeWithCurrentAnchors(std::max(minWidth, uiWidth - widthPadding), size.y);
}

void UISizeLimit::Update() {
    if (!UIManager::IsInstance()) return;
    float uiWidth = UIManager::instance()->UIWidth();
    if (uiWidth <= 0.0f) return;
    Apply(uiWidth);
    SetEnabled(false);
}
