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

void UIItem_SpaceGauge::LateUpdate() {
    UIFollow::LateUpdate();
    KeepClearOfWorldSigns();
}

// At the dock the boat sails over the pads, whose names are painted on the water beside them,
// under the stage signs and the icons floating over the pads; a gauge on top of a name hides the one word
// that says what the pad does. The gauge keeps its place over the boat and rises just above any label it
// would cover.
void UIItem_SpaceGauge::KeepClearOfWorldSigns() {
    constexpr int kFramesBetweenLookups = 30;  // stages come and go; a label appears within half a second
    if (--framesToLabelLookup <= 0) {
        framesToLabelLookup = kFramesBetweenLookups;
        worldLabels.clear();
        for (WorldLabel* label : gameObject().scene().FindObjectsOfType<WorldLabel>())
            worldLabels.emplace_back(label);
        worldIcons.clear();
        for (WorldIcon* icon : gameObject().scene().FindObjectsOfType<WorldIcon>())
            worldIcons.emplace_back(icon);
    }
    auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
    if (!rect) return;
    constexpr float kGap = 6.0f;
    const engine::Vector2 half = rect->size() * 0.5f;
    engine::Vector3 at = transform().localPosition();
    // A raised gauge can meet a label above the first; a few passes settle any stack at the dock.
    std::vector<engine::Rect> areas;
    for (const engine::Handle<WorldLabel>& handle : worldLabels) {
        WorldLabel* label = handle.Get();
        engine::Rect area;
        if (label && label->gameObject().activeInHierarchy() && label->CanvasRect(area))
            areas.push_back(area);
    }
    for (const engine::Handle<WorldIcon>& handle : worldIcons) {
        WorldIcon* icon = handle.Get();
        engine::Rect area;
        if (icon && icon->gameObject().activeInHierarchy() && icon->CanvasRect(area)) areas.push_back(area);
    }
    for (int pass = 0; pass < 4; ++pass) {
        bool raised = false;
        for (const engine::Rect& area : areas) {
            const bool covers = at.x - half.x < area.x + area.width + kGap && area.x - kGap < at.x + half.x &&
                                at.y - half.y < area.y + area.height + kGap && area.y - kGap < at.y + half.y;
            if (!covers) continue;
            at.y = area.y + area.height + kGap + half.y;
            raised = true;
        }
        if (!raised) break;
    }
    transform().SetLocalPosition(at);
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
