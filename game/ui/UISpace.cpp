/*
 * Connects the load gauge to its data: Follow ties the gauge to a boat and refreshes it at once,
 * and SetGauge pulls the numbers through the `loadReading` callback.
 */
#include "game/ui/UISpace.h"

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

void UISpace::SetGauge() {
    UIItem_SpaceGauge* item = item_spaceGauge.Get();
    int count = 0, capacity = 0;
    // An unset callback is never called, and a false reading leaves the gauge as it was.
    if (item && loadReading && loadReading(count, capacity)) item->SetGauge(count, capacity);
}

void UISpace::Follow(engine::Transform* boatTarget) {
    if (UIItem_SpaceGauge* item = item_spaceGauge.Get()) item->Initialize(boatTarget);
    SetGauge();
}
