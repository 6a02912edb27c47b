#pragma once
// The catch gauge over a hooked fish.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIFollow.h"

class UIItem_FishingGauge : public UIFollow {
public:
    engine::Handle<engine::Image> gaugeImage;
    // Follows `followTarget` (shown at once over it), or parks with none.
    void Initialize(engine::Transform* followTarget) override;
    virtual void SetGauge(float ratio);
    float Ratio() const;
};
