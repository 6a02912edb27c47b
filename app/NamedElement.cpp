#include "app/NamedElement.h"

#include "engine/scene/Scene.h"
#include "engine/ui/RectTransformUtility.h"

namespace NamedElement {

engine::RectTransform* Find(const engine::Scene& scene, std::string_view name) {
    engine::RectTransform* found = nullptr;
    for (engine::RectTransform* rect : scene.FindObjectsOfType<engine::RectTransform>())
        if (rect->gameObject().name() == name) found = rect;
    return found;
}

namespace {
// Depth first, children after their parent and later siblings after earlier ones: the last
// match is the one drawn on top.
void FindUnder(engine::Transform& at, std::string_view name, engine::RectTransform*& found) {
    if (!at.gameObject().activeSelf()) return;  // the caller has seen the parents active
    if (at.gameObject().name() == name)
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&at)) found = rect;
    for (engine::Transform* child : at.Children())
        if (child) FindUnder(*child, name, found);
}
}  // namespace

engine::RectTransform* Find(engine::Transform& root, std::string_view name) {
    engine::RectTransform* found = nullptr;
    if (root.gameObject().activeInHierarchy()) FindUnder(root, name, found);
    return found;
}

std::optional<engine::Vector2> ScreenCentre(const engine::RectTransform* element) {
    if (!element) return std::nullopt;
    return engine::RectTransformUtility::ScreenRect(*element).center();
}

std::optional<engine::Vector2> ScreenCentre(const engine::Scene& scene, std::string_view name) {
    return ScreenCentre(Find(scene, name));
}

}  // namespace NamedElement
