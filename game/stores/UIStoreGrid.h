#pragma once
// The grid the store panels lay their rows and tiles out on: cells of `cellSize` in
// `columns` columns, centred across the content and filled from the top, shown children
// only. The content's height follows the number of rows, so the scroll view knows how
// far it can go.

#include "engine/scene/Scene.h"

class UIStoreGrid : public engine::Component {
public:
    engine::Vector2 cellSize{640.0f, 140.0f};
    engine::Vector2 spacing{12.0f, 12.0f};
    int columns = 1;
    float topPadding = 8.0f;
    float bottomPadding = 24.0f;

    // Places the shown children and sizes the content to them.
    void Layout();
};
