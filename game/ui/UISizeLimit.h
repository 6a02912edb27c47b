#pragma once
// Narrows one UI element, once at start, to the measured screen width less
// `widthPadding`, never below `minWidth`; its height is kept.

#include "engine/scene/Scene.h"

class UISizeLimit : public engine::Component {
public:
    float widthPadding = 0.0f;
    float minWidth = 0.0f;

    void Apply(float uiWidth);
    void Start() override;
};
