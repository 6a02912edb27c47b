/*
 * Keeps a fill image over a followed target; the image itself stores the ratio, so without one
 * SetGauge does nothing and Ratio gives 0.
 */
#include "game/ui/UIItem_FishingGauge.h"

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

void UIItem_FishingGauge::Initialize(engine::Transform* followTarget) {
    UIFollow::Initialize(followTarget);
    gameObject().SetActive(true);
    // The call is virtual, so a derived gauge's own placement also runs here, before the first
    // frame is shown.
    LateUpdate();
}

void UIItem_FishingGauge::SetGauge(float ratio) {
    if (engine::Image* image = gaugeImage.Get()) image->SetFillAmount(ratio);
}

float UIItem_FishingGauge::Ratio() const {
    return gaugeImage.Get() ? gaugeImage->fillAmount() : 0.0f;
}
