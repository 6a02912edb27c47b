#pragma once
// The sea HUD's load gauge: it follows the player boat and shows its load.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIItem_SpaceGauge.h"

class UISpace : public engine::Component {
public:
    engine::Handle<UIItem_SpaceGauge> item_spaceGauge;
    UIItem_SpaceGauge* Item_SpaceGauge() const { return item_spaceGauge.Get(); }
    // The player boat's load against its capacity.
    void SetGauge();
    void Follow(engine::Transform* boatTarget);
    // Reads the player boat's load (count, capacity); false while there is none.
    std::function<bool(int& count, int& capacity)> loadReading;
};
