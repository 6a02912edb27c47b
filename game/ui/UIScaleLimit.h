#pragma once
// Shrinks one UI element uniformly, once at start, when the measured screen is narrower
// than the element needs (`width` plus `widthPadding` canvas units).

#include "engine/scene/Scene.h"

class UIScaleLimit : public engine::Component {
public:
    float width = 720.0f;
    float widthPadding = 0.0f;

    // The rule on its own, for a given screen width.
    void Apply(float uiWidth);
    void Start() override;
};
