/*
 * Conversions that work from their arguments alone, plus one switch that adds or removes
 * components on a UI object. World points go through the camera to screen points and then share
 * the screen-to-canvas path.
 */
#include "game/core/Function.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

float Function::CalulateFishTime(float fishPower, float rodPower) {
    // Fish power 30 against rod power 10 takes 3 seconds; the test also keeps zero out of the
    // division.
    if (rodPower > 0.0f) return fishPower / rodPower;
    return 0.1f;
}

std::string Function::GroupDigits(long long amount) {
    std::string digits = std::to_string(amount);
    const size_t first = digits[0] == '-' ? 1 : 0;
    // Working from the right leaves the positions still to visit unshifted: 1234567 gets commas at
    // 4 and then 1. Counting from first keeps -150000 from becoming "-,150,000".
    for (size_t at = digits.size(); at > first + 3; at -= 3) digits.insert(at - 3, 1, ',');
    return digits;
}

float Function::GetAngle(engine::Vector2 from, engine::Vector2 to) {
    float angle = engine::Vec::SignedAngle(from, to);
    if (angle < 0.0f) angle += 360.0f;
    return angle;
}

float Function::GetAngle(float x, float y) {
    // x is passed first, so the angle runs from +y towards +x; (-1, 0) gives -90, which wraps to
    // 270.
    float angle = std::atan2(x, y) * (180.0f / 3.1415927f);
    if (angle < 0.0f) angle += 360.0f;
    return angle;
}

engine::Vector2 Function::WorldToUISpace(const engine::Camera& camera, const engine::Canvas& parentCanvas,
                                         engine::Vector3 worldPosition) {
    engine::Vector3 cameraPosition = camera.transform().position();
    engine::Vector3 forward = camera.transform().forward();
    engine::Vector3 toPoint = worldPosition - cameraPosition;
    // For a point 10 behind, the forward part becomes -10 + 10.1 = 0.1, while the sideways offset
    // is kept.
    if (glm::dot(forward, engine::Vec::Normalized(toPoint)) <= 0.0f) {
        // Beside or behind the camera: mirror it to just in front, so it still lands on a usable edge point.
        worldPosition = cameraPosition + (toPoint - forward * glm::dot(forward, toPoint) * 1.01f);
    }
    engine::Vector3 screen = camera.WorldToScreenPoint(worldPosition);
    return ScreenToUISpace(parentCanvas, engine::Vector2(screen.x, screen.y));
}

engine::Vector2 Function::ScreenToUISpace(const engine::Canvas& canvas, engine::Vector2 screenPosition) {
    engine::Vector2 local(0.0f);
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvas.rectTransform(), screenPosition,
                                                                     nullptr, local);
    return local;
}

void Function::ActiveFocusUI(engine::GameObject& uiObject, bool active) {
    if (active) {
        engine::Canvas* canvas = uiObject.GetComponent<engine::Canvas>();
        if (!canvas) canvas = uiObject.AddComponent<engine::Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = 10;
        if (!uiObject.GetComponent<engine::GraphicRaycaster>())
            uiObject.AddComponent<engine::GraphicRaycaster>();
        return;
    }
    // Switching off removes both components whoever added them, so an object that needs its own
    // canvas should not be passed. Immediate removal means a later call in the same frame does not
    // find the old ones.
    if (auto* raycaster = uiObject.GetComponent<engine::GraphicRaycaster>())
        uiObject.scene().DestroyImmediate(raycaster);
    if (auto* canvas = uiObject.GetComponent<engine::Canvas>()) uiObject.scene().DestroyImmediate(canvas);
}
