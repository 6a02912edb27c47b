#pragma once
// A screen-edge marker over a world object: while the object is off screen the marker is
// clamped to the border (inside the padding) and its pointer turns towards the object; on
// screen it is hidden, or, when `inner`, it hovers over the object. It bobs either way.

#include "engine/core/AnimationCurve.h"
#include "game/ui/UIFollow.h"

class UIItem_Indicator : public UIFollow {
public:
    // Scene-set.
    float offset = 90.0f;                                   // canvas units above the object while on screen
    bool inner = false;                                     // also shown while the object is on screen
    engine::Vector4 border{30.0f, 30.0f, 30.0f, 30.0f};     // left, right, top, bottom: counts as off screen
    engine::Vector4 padding{70.0f, 70.0f, 310.0f, 220.0f};  // left, right, top, bottom: kept when clamping
    // Where the sea screen's own pieces are, in canvas units from its edges: a clamped marker
    // stays this far from the sides within the top band, and off the bottom centre.
    float hudTopBand = 700.0f, hudSideClear = 280.0f, hudBottomBand = 360.0f, hudCentreClear = 210.0f;
    engine::Handle<engine::GameObject> imageObject;      // the marker's picture
    engine::Handle<engine::RectTransform> rotateObject;  // the part that turns; points down at rest
    float tweenTime = 0.8f;                              // seconds of one bob cycle
    float maxTweenValue = 14.0f;
    engine::AnimationCurve tweenCurve{
        {{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}}};

    void Initialize(engine::Transform* followTarget) override;
    void LateUpdate() override;
    void OnDisable() override;

    // Queries (tests).
    bool IsShown() const;
    engine::Vector2 CanvasSize() const { return sizeDelta; }

private:
    void KeepClearOfTheHud(float& x, float& y) const;
    float curTweenTime = 0.0f;
    float tweenFloat = 0.0f;
    engine::Vector2 sizeDelta{720.0f, 1280.0f};  // the canvas size
};
