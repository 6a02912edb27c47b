/*
 * Polls until UIManager reports a width, scales once and disables itself, since a second pass
 * would multiply the scale again.
 */
#include "game/ui/UIScaleLimit.h"

#include "game/ui/UIManager.h"

void UIScaleLimit::Apply(float uiWidth) {
    if (uiWidth >= width + widthPadding || width <= 0.0f) return;
    // With width 720 and no padding, a 630 wide screen scales by 0.875.
    transform().SetLocalScale(transform().localScale() * ((uiWidth - widthPadding) / width));
}

void UIScaleLimit::Update() {
    if (!UIManager::IsInstance()) return;
    float uiWidth = UIManager::instance()->UIWidth();
    if (uiWidth <= 0.0f) return;
    Apply(uiWidth);
    SetEnabled(false);
}
