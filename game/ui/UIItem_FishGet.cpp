/*
 * Shows a catch count as a label that climbs over a fixed world point, then stops itself and calls
 * back. Initialize resets the timer, text and tween, so one object can serve many catches. The
 * point is projected anew each frame, so the label keeps to its place in the sea.
 */
#include "game/ui/UIItem_FishGet.h"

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

void UIItem_FishGet::Initialize(const engine::Vector3& worldTarget, int add,
                                std::function<void(UIItem_FishGet*)> done) {
    gameObject().SetActive(true);
    SetEnabled(true);
    end = std::move(done);
    target = worldTarget;
    curTime = 0.0f;
    if (engine::Text* t = text.Get()) {
        std::string label = std::to_string(add);
        t->text = label.insert(0, 1, '+');
    }
    if (TweenScale* t = tween.Get()) {
        t->SetEnabled(true);
        t->Play(false);
    }
    LateUpdate();
}

void UIItem_FishGet::LateUpdate() {
    curTime += engine::Time::deltaTime();
    if (curTime > time) {
        SetEnabled(false);
        if (TweenScale* t = tween.Get()) {
            t->SetEnabled(false);
            if (t->endAction) t->endAction();
        }
        // The component is off by now, but its object is still active; hiding or pooling it is
        // left to the callback.
        if (end) end(this);
        return;
    }
    engine::Vector2 p;
    if (!UIFollow::CanvasPoint(target, p)) return;
    p += position;
    // With the default values, 0.4 s of 0.8 s gives 35 units of climb over the 30 of offset.
    p.y += rise * engine::Mathf::Clamp01(curTime / time);
    transform().SetLocalPosition(engine::Vector3(p.x, p.y, 0.0f));
}

std::string UIItem_FishGet::Label() const {
    return text.Get() ? text->text : "";
}
