#pragma once
// The direction ring between the player's boat and a dock zone. Far from the zone its
// marker circles the boat on the side of the zone, with the arrow pointing at it; once the
// boat is closer than 0.6 x the fishing range the marker sits on the zone itself and bobs,
// pointing down at it.

#include "game/ui/Tween.h"
#include "game/ui/UIFollow.h"

class UIIndicatorCircle : public UIFollow {
public:
    // Scene-set.
    engine::Handle<engine::RectTransform> direction;  // the marker; carries directionTween
    engine::Handle<engine::RectTransform> arrow;      // inside it, drawn pointing left at rest
    engine::Handle<TweenPosition> directionTween;     // bobs the arrow in the near state
    engine::Handle<engine::RectTransform> ring;       // optional circle around the boat, far state only
    // Canvas units per unit of dist x 3.5 for the far marker's radius: the play camera shows
    // one world unit of sea over about this many canvas units.
    float ringScale = 18.0f;

    void Initialize(engine::Transform* followTarget) override;
    void LateUpdate() override;

    void SetDist(float value) { dist = value; }
    float Dist() const { return dist; }
    bool IsNear() const { return tween; }
    engine::Transform* Origin() const { return origin.Get(); }

private:
    void ResetTween();
    void EnterNear();
    void EnterFar();

    bool tween = false;                        // the near state is active
    engine::Handle<engine::Transform> origin;  // the player boat
    float dist = 0.0f;                         // the boat's fishing range
};
