#pragma once
// The load gauge over the boat: count against capacity, green to orange to red.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIFollow.h"

class UIItem_SpaceGauge : public UIFollow {
public:
    void Initialize(engine::Transform* followTarget) override;
    engine::Handle<engine::Text> txt_count;
    engine::Handle<engine::Image> img_greenGauge, img_orangeGauge, img_redGauge;
    void SetGauge(int cur, int max);
};
