/*
 * Places each active child by its rank among the active ones, then derives the content height from
 * the row count. It works only when called, so showing or hiding a child needs another Layout.
 */
#include "game/stores/UIStoreGrid.h"

#include <algorithm>

void UIStoreGrid::Layout() {
    auto* content = dynamic_cast<engine::RectTransform*>(&transform());
    if (!content) return;
    const int perRow = std::max(1, columns);
    const float rowWidth = perRow * cellSize.x + (perRow - 1) * spacing.x;
    int index = 0;
    for (engine::Transform* child : transform().Children()) {
        if (!child->gameObject().activeSelf()) continue;
        auto* cell = dynamic_cast<engine::RectTransform*>(child);
        if (!cell) continue;
        const int col = index % perRow, row = index / perRow;
        cell->anchorMin = cell->anchorMax = engine::Vector2(0.5f, 1.0f);
        cell->pivot = engine::Vector2(0.5f, 0.5f);
        cell->anchoredPosition =
            engine::Vector2(-rowWidth * 0.5f + cellSize.x * 0.5f + col * (cellSize.x + spacing.x),
                            -topPadding - cellSize.y * 0.5f - row * (cellSize.y + spacing.y));
        ++index;
    }
    // Rounds up: 5 cells in 2 columns give (5 + 1) / 2 = 3 rows. With no cells the height is the
    // two paddings alone.
    const int rows = (index + perRow - 1) / perRow;
    content->sizeDelta.y = topPadding + bottomPadding + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
}
