#pragma once
// Shrinks one UI element uniformly, once, when the measured screen is narrower
// than the element needs (`width` plus `widthPadding` canvas units).

#include "engine/scene/Scene.h"

class UIScaleLimit : public engine::Component {
public:
    float width = 720.0f;
    float widthPadding = 0.0f;

    // The rule on its own, for a given screen width.
    void Apply(float uiWidth);
    // Once, at the first update after UIManager::Load measured the screen (an element
    // built before the load waits for it).
    void Update() override;
};
