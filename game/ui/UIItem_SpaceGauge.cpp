#include "game/ui/UIItem_SpaceGauge.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ProceduralSprites.h"
#include "game/core/Feature.h"
#include "game/core/Function.h"
#include "game/play/Session.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsCatalog.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UIDebug.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIManager.h"

void UIItem_SpaceGauge::Initialize(engine::Transform* followTarget) {
    UIFollow::Initialize(followTarget);
    gameObject().SetActive(true);
    LateUpdate();
}

void UIItem_SpaceGauge::SetGauge(int cur, int max) {
    engine::Image* green = img_greenGauge.Get();
    engine::Image* orange = img_orangeGauge.Get();
    engine::Image* red = img_redGauge.Get();
    engine::Text* count = txt_count.Get();
    for (engine::Image* image : {green, orange, red})
        if (image) image->gameObject().SetActive(false);
    if (Session::instance()->IsRegistItem(ItemType::CapacityInfinity)) {
        if (green) {
            green->gameObject().SetActive(true);
            green->SetFillAmount(1.0f);
        }
        if (count) {
            count->gameObject().SetActive(true);
            count->text = std::to_string(cur);
        }
        return;
    }
    const float ratio = max > 0 ? static_cast<float>(cur) / static_cast<float>(max) : 1.0f;
    engine::Image* shown = ratio < 0.7f ? green : (ratio >= 1.0f ? red : orange);
    if (shown) shown->gameObject().SetActive(true);
    if (green) green->SetFillAmount(ratio);
    if (orange) orange->SetFillAmount(ratio);
    if (count) {
        // A full load says so: a bare red bar reads as a fault.
        count->gameObject().SetActive(true);
        count->text = ratio >= 1.0f ? "FULL" : std::to_string(cur) + "/" + std::to_string(max);
    }
}
