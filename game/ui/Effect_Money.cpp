/*
 * Moves a currency icon through its phases in fixed time steps, from the start transform to the
 * end one. Initialize places the icon under the currency bar and picks the first phase;
 * FixedUpdate then advances it, runs the arrival action and returns the icon to the pool. Scatter
 * and hold work in the bar's local space, but the flight works in world space, since its target
 * may sit under another parent.
 */
#include "game/ui/Effect_Money.h"

#include <any>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRoot.h"
#include "engine/ui/Canvas.h"
#include "game/core/Function.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIManager.h"

namespace {
// The stored type must match T exactly: an int passed as the start time is not converted and
// yields the fallback, as a missing entry does.
template <class T>
T Parameter(const UIParameters& parameters, size_t index, T fallback) {
    if (index >= parameters.size()) return fallback;
    if (const T* value = std::any_cast<T>(&parameters[index])) return *value;
    return fallback;
}

// Gives the canvas origin when there is no active camera or canvas.
engine::Vector3 WorldToCanvas(const engine::Vector3& world) {
    engine::Camera* camera = engine::SceneRoot::ActiveCamera();
    UIManager* ui = UIManager::IsInstance() ? UIManager::instance() : nullptr;
    engine::Canvas* canvas = ui ? ui->UICanvas() : nullptr;
    if (!camera || !canvas) return engine::Vector3(0.0f);
    engine::Vector2 p = Function::WorldToUISpace(*camera, *canvas, world);
    return engine::Vector3(p.x, p.y, 0.0f);
}
}  // namespace

engine::Transform* Effect_Money::CurrencyBar() const {
    if (!UIManager::IsInstance()) return nullptr;
    UIGlobal* global = UIManager::instance()->UIGlobal();
    return global ? &global->transform() : nullptr;
}

void Effect_Money::Initialize(const UIParameters& parameters) {
    Effect::Initialize(parameters);
    process = 0;
    start = Parameter<engine::Transform*>(parameters, 0, nullptr);
    end = Parameter<engine::Transform*>(parameters, 1, nullptr);
    arriveAction = Parameter<std::function<void()>>(parameters, 2, {});
    curProcessTime = Parameter<float>(parameters, 3, 0.0f);
    bool scatter = Parameter<bool>(parameters, 4, false);
    worldToUI = Parameter<bool>(parameters, 5, false);
    if (engine::Image* image = icon.Get())
        image->sprite = Parameter<std::shared_ptr<engine::Sprite>>(parameters, 6, image->sprite);

    engine::Transform& self = transform();
    engine::Transform* bar = CurrencyBar();
    if (!worldToUI) {
        if (engine::Transform* from = start.Get()) {
            // Centring the icon on the start element and then moving it to the bar turns the
            // element's place into a local position in the bar.
            self.SetParent(from, false);
            if (auto* rect = dynamic_cast<engine::RectTransform*>(&self)) {
                rect->anchorMin = rect->anchorMax = engine::Vector2(0.5f);
                rect->anchoredPosition = engine::Vector2(0.0f);
            } else {
                self.SetLocalPosition(engine::Vector3(0.0f));
            }
        }
        self.SetParent(bar, true);
        startPosition = self.localPosition();
        self.SetLocalScale(engine::Vector3(1.0f));
    } else {
        self.SetParent(bar, false);
        self.SetLocalScale(engine::Vector3(1.0f));
        // In this mode startPosition is a world position, while the branch above stores a local
        // one; AnchorPosition relies on the difference.
        startPosition = start.Get() ? start->position() : engine::Vector3(0.0f);
        self.SetLocalPosition(WorldToCanvas(startPosition));
    }
    if (scatter) {
        engine::Vector2 offset = engine::Random::InsideUnitCircle() * scatterRange;
        // During scatter and hold middlePosition is an offset from the anchor; for the flight it
        // becomes the world point the icon leaves from.
        middlePosition = engine::Vector3(offset.x, offset.y, 0.0f);
    } else {
        middlePosition = self.position();
        process = 2;
    }
}

// A world start is projected again at each call, so the icon stays over its source while the
// camera or the source moves. If the source is gone, its position at the start is used.
engine::Vector3 Effect_Money::AnchorPosition() const {
    if (!worldToUI) return startPosition;
    engine::Transform* from = start.Get();
    return WorldToCanvas(from ? from->position() : startPosition);
}

void Effect_Money::FixedUpdate() {
    curProcessTime += engine::Time::fixedDeltaTime();
    engine::Transform& self = transform();
    switch (process) {
        case 0: {
            // A start time of -0.5 with a scatterTime of 0.25 ends this phase after 0.75 s. A
            // scatterTime of 0 skips the division and goes straight to the full offset.
            float t = scatterTime > 0.0f ? curProcessTime / scatterTime : 1.0f;
            self.SetLocalPosition(AnchorPosition() +
                                  middlePosition * engine::Mathf::Clamp01(scatterCurve.Evaluate(t)));
            if (curProcessTime >= scatterTime) {
                process = 1;
                curProcessTime = 0.0f;
            }
            break;
        }
        case 1:
            self.SetLocalPosition(AnchorPosition() + middlePosition);
            if (curProcessTime >= scatterWaitTime) {
                process = 2;
                curProcessTime = 0.0f;
                // Taken after the position is set, so the flight begins exactly where the hold
                // ended.
                middlePosition = self.position();
            }
            break;
        case 2: {
            // The end is read at each step, so the icon follows a moving counter. If the end is
            // gone the icon stays in place, but it still arrives and runs its action.
            engine::Vector3 target = end.Get() ? end->position() : middlePosition;
            float t = targetTime > 0.0f ? curProcessTime / targetTime : 1.0f;
            self.SetPosition(middlePosition +
                             (target - middlePosition) * engine::Mathf::Clamp01(targetCurve.Evaluate(t)));
            if (curProcessTime >= targetTime) {
                // Set before the action runs; from here FixedUpdate does nothing until Initialize
                // sets a new phase.
                process = 3;
                // The action may start new icons from this pool; this one is returned after it.
                std::function<void()> action = std::move(arriveAction);
                arriveAction = nullptr;
                if (action) action();
                ReturnEffect();
            }
            break;
        }
        default:
            break;
    }
}
