/*
 * Builds an object around its transform and passes activation changes down the tree. SetActive and
 * Attach both end in Component::RefreshActivation, which picks the hooks to run. Removal goes
 * through the scene, and EraseComponent does the actual freeing.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name, TransformKind kind)
    : owningScene(scene), objectName(std::move(name)) {
    std::unique_ptr<Transform> t;
    if (kind == TransformKind::Rect)
        t = std::make_unique<RectTransform>();
    else
        t = std::make_unique<Transform>();
    transformComponent = t.get();
    t->owner = this;
    // Added directly rather than through Attach, so the transform is not registered with the
    // scene.
    components.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Free the other components before the transform they may refer to.
    while (components.size() > 1) components.pop_back();
    components.clear();
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transformComponent; t; t = t->parent())
        if (!t->gameObject().active) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    // Compares the object's own flag only: under an inactive parent the flag still changes, but
    // the object stays inactive.
    if (active == value) return;
    active = value;
    RefreshHierarchyActivation();
}

void GameObject::RefreshHierarchyActivation() {
    bool nowActive = activeInHierarchy();
    // Walk copies: hooks may add components or children.
    std::vector<Handle<Component>> handles;
    handles.reserve(components.size());
    for (const auto& c : components) handles.emplace_back(c.get());
    for (const auto& h : handles)
        if (Component* c = h.Get()) {
            // Routines stop before OnDisable runs in the refresh below.
            if (!nowActive) owningScene.Routines().StopAll(c);
            c->RefreshActivation();
        }
    std::vector<Handle<GameObject>> children;
    for (Transform* child : transformComponent->Children()) children.emplace_back(&child->gameObject());
    for (const auto& h : children)
        if (GameObject* child = h.Get()) child->RefreshHierarchyActivation();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner must be set first, as RefreshActivation reads it, and Awake may already run before
    // Attach returns.
    raw->owner = this;
    components.push_back(std::move(component));
    owningScene.RegisterComponent(raw);
    raw->RefreshActivation();
}

bool GameObject::RemoveComponent(Component* component) {
    // The transform stays for the object's whole life, because transformComponent is used without
    // a null check.
    if (!component || component == transformComponent) return false;
    owningScene.Destroy(component);
    return true;
}

void GameObject::EraseComponent(Component* component) {
    auto it = std::find_if(components.begin(), components.end(),
                           [component](const auto& c) { return c.get() == component; });
    if (it != components.end()) components.erase(it);
}

}  // namespace engine
