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
#include "game/ui/WorldIcon.h"
#include "game/ui/WorldLabel.h"

class UIItem_SpaceGauge : public UIFollow {
public:
    void Initialize(engine::Transform* followTarget) override;
    engine::Handle<engine::Text> txt_count;
    engine::Handle<engine::Image> img_greenGauge, img_orangeGauge, img_redGauge;
    void SetGauge(int cur, int max);
    // Over the boat, then raised above any world text it would cover.
    void LateUpdate() override;

private:
    void KeepClearOfWorldSigns();

    // The scene's labels and sign icons, looked up again now and then.
    std::vector<engine::Handle<WorldLabel>> worldLabels;
    std::vector<engine::Handle<WorldIcon>> worldIcons;
    int framesToLabelLookup = 0;
};
