#pragma once
// Narrows one UI element, once, to the measured screen width less
// `widthPadding`, never below `minWidth`; its height is kept.

#include "engine/scene/Scene.h"

class UISizeLimit : public engine::Component {
public:
    float widthPadding = 0.0f;
    float minWidth = 0.0f;

    void Apply(float uiWidth);
    // Once, at the first update after UIManager::Load measured the screen (an element
    // built before the load waits for it).
    void Update() override;
};
