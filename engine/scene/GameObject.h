#pragma once
// A scene object: a name, an active flag, a layer, a Transform and components.
// Objects are created through the Scene (which owns them) and freed by it at the end of
// the frame after Destroy; hold a Handle<GameObject> across frames.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/ComponentCast.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class Component;
class Transform;
class Scene;

enum class TransformKind { Plain, Rect };

class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name, TransformKind kind);
    ~GameObject() override;

    const std::string& name() const { return objectName; }
    void SetName(std::string name) { objectName = std::move(name); }
    Transform& transform() const { return *transformComponent; }
    Scene& scene() const { return owningScene; }

    bool activeSelf() const { return active; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    int layer = 0;  // physics and camera culling layer index, 0..31

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroying()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroying()) found.push_back(t);
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Unlike the typed lookups, this includes components that are waiting to be destroyed. The
    // transform comes first.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    bool RemoveComponent(Component* component);  // deferred like Destroy

private:
    friend class Scene;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component);
    void RefreshHierarchyActivation();  // this object and its children after a change
    void EraseComponent(Component* component);
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const;  // pre-order, this first

    // A reference, so an object stays with one scene for life.
    Scene& owningScene;
    std::string objectName;
    bool active = true;
    Transform* transformComponent = nullptr;  // first entry of `components`
    std::vector<std::unique_ptr<Component>> components;
};

}  // namespace engine

namespace engine {

inline Transform& Component::transform() const {
    return owner->transform();
}

// Searches depth first: the object itself, then each child's whole subtree before the next child.
// Unless includeInactive is set, an inactive child is skipped with everything below it.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* mine = GetComponent<T>()) return mine;
    for (Transform* child : transformComponent->Children())
        if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy()) return found;
    CollectInChildren(found, includeInactive);
    return found;
}

// Below an object active in the hierarchy, a child is active in it exactly when its own flag
// is set, so the walk asks each object once instead of walking up from every one.
template <class T>
void GameObject::CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    for (const auto& c : components)
        if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroying()) found.push_back(t);
    for (Transform* child : transformComponent->Children()) {
        const GameObject& below = child->gameObject();
        if (includeInactive || below.active) below.CollectInChildren(found, includeInactive);
    }
}

// Starts with the object itself and does not look at the active flags, so a match on an inactive
// parent counts.
template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transformComponent; t; t = t->parent())
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
