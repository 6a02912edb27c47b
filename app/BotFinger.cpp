#include "app/BotFinger.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/NamedElement.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"

namespace {
// Where a finger at the element's centre lands on it (or on something inside it): not
// covered by another screen, not scrolled out of its view. Where it does not, a tap there
// would press whatever lies on top instead.
std::optional<engine::Vector2> ReachablePoint(const engine::RectTransform* element) {
    engine::Scene* scene = engine::Scene::Current();
    const std::optional<engine::Vector2> centre = NamedElement::ScreenCentre(element);
    if (!scene || !centre || !element->gameObject().activeInHierarchy()) return std::nullopt;
    const std::vector<engine::UISystem::RaycastHit> hits = engine::UISystem::RaycastAll(*scene, *centre);
    if (hits.empty()) return std::nullopt;
    for (const engine::Transform* t = &hits.front().graphic->transform(); t; t = t->parent())
        if (t == element) return centre;
    return std::nullopt;
}

constexpr float kSteadyPixels =
    0.5f;  // an element that moved less than this since the last frame stands still
}  // namespace

bool BotFinger::TapNamed(std::string_view name) {
    const engine::Scene* scene = engine::Scene::Current();
    return scene && !name.empty() && TapElement(NamedElement::Find(*scene, name));
}

bool BotFinger::TapNamed(engine::Transform& root, std::string_view name) {
    return !name.empty() && TapElement(NamedElement::Find(root, name));
}

namespace {
constexpr int kDragMoveFrames = 12;
constexpr int kDragHoldFrames = 4;
constexpr float kMostDragShare = 0.8f;  // of the view's height, one drag at most
}  // namespace

bool BotFinger::BringIntoView(engine::Transform& element) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&element);
    engine::ScrollRect* scroll = element.gameObject().GetComponentInParent<engine::ScrollRect>();
    if (!rect || !scroll || !scroll->vertical) return false;
    engine::RectTransform* view = scroll->viewport.Get();
    if (!view) view = dynamic_cast<engine::RectTransform*>(&scroll->transform());
    if (!view) return false;
    const engine::Rect area = engine::RectTransformUtility::ScreenRect(*view);
    const engine::Vector2 centre = engine::RectTransformUtility::ScreenRect(*rect).center();
    const float most = area.height * kMostDragShare;
    const float lift = std::clamp(area.center().y - centre.y, -most, most);
    if (std::abs(lift) < 1.0f) return false;
    // Along the view's left edge, clear of the rows' buttons on the right.
    const float x = area.x + area.width * 0.1f;
    dragFrom = engine::Vector2(x, area.center().y - lift * 0.5f);
    dragTo = engine::Vector2(x, area.center().y + lift * 0.5f);
    dragFrame = 1;
    aiming = false;
    target = nullptr;
    PutDown(dragFrom);
    framesLeft = kDragMoveFrames + kDragHoldFrames + 1;
    return true;
}

bool BotFinger::CanTap(std::string_view name) const {
    const engine::Scene* scene = engine::Scene::Current();
    return scene && !name.empty() && ReachablePoint(NamedElement::Find(*scene, name));
}

bool BotFinger::TapOn(engine::Transform& element) {
    return TapElement(dynamic_cast<const engine::RectTransform*>(&element));
}

bool BotFinger::TapElement(const engine::RectTransform* element) {
    const std::optional<engine::Vector2> point = ReachablePoint(element);
    if (!point) return false;
    target = element;
    at = *point;
    aiming = true;
    aimingFrames = 0;
    return true;
}

void BotFinger::TapAt(const engine::Vector2& screenPoint) {
    aiming = false;
    target = nullptr;
    PutDown(screenPoint);
}

void BotFinger::PutDown(const engine::Vector2& screenPoint) {
    at = screenPoint;
    framesLeft = 2;
    engine::Input::SetFinger(FingerId, true, at);
}

bool BotFinger::FinishTap() {
    if (aiming) {
        // Down once the element stands where it stood a frame ago; given up when it is gone
        // or never comes to rest.
        const std::optional<engine::Vector2> point = ReachablePoint(target.Get());
        if (!point || ++aimingFrames > MostAimingFrames) {
            aiming = false;
            return true;
        }
        if (glm::length(*point - at) < kSteadyPixels) {
            aiming = false;
            PutDown(*point);
        } else {
            at = *point;
        }
        return true;
    }
    if (framesLeft == 0) return false;
    if (--framesLeft == 0) {
        engine::Input::SetFinger(FingerId, false, at);
        dragFrame = 0;
    } else if (dragFrame > 0 && dragFrame <= kDragMoveFrames) {
        at = dragFrom + (dragTo - dragFrom) * (static_cast<float>(dragFrame) / kDragMoveFrames);
        ++dragFrame;
        engine::Input::SetFinger(FingerId, true, at);
    }
    return true;
}
