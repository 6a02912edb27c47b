#include "engine/scene/Scene.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"

namespace engine {
namespace {
Scene* currentScene = nullptr;  // the scene being played; set while one exists
}

Scene::Scene() {
    assert(!currentScene && "only one scene exists at a time");
    currentScene = this;
}

Scene::~Scene() {
    Clear();
    if (currentScene == this) currentScene = nullptr;
}

Scene* Scene::Current() {
    return currentScene;
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent, TransformKind kind) {
    objects.push_back(std::make_unique<GameObject>(*this, std::move(name), kind));
    GameObject* object = objects.back().get();
    // A transform has no per-frame hooks: it stays out of the update list the phases walk.
    object->transform().RefreshActivation();
    if (parent) object->transform().SetParent(parent, false);
    return object;
}

void Scene::RegisterComponent(Component* component) {
    component->creationOrder = nextCreationOrder++;
    updateList.emplace_back(component);
}

bool Scene::EarlierCreated(const Component* component, uint64_t order) {
    return component->creationOrder < order;
}

void Scene::JoinPhase(int phase, Component* component) {
    uint8_t bit = static_cast<uint8_t>(1u << phase);
    if (component->phaseMembership & bit) return;
    // Found idle there once: it never has work in that phase again.
    if ((component->idlePhases & bit) && component->started) return;
    std::vector<Component*>& list = phaseLists[phase];
    auto at = std::lower_bound(list.begin(), list.end(), component->creationOrder, EarlierCreated);
    list.insert(at, component);
    component->phaseMembership |= bit;
    ++phaseListEdits[phase];
}

void Scene::LeavePhase(int phase, Component* component) {
    uint8_t bit = static_cast<uint8_t>(1u << phase);
    if (!(component->phaseMembership & bit)) return;
    std::vector<Component*>& list = phaseLists[phase];
    auto at = std::lower_bound(list.begin(), list.end(), component->creationOrder, EarlierCreated);
    if (at != list.end() && *at == component) list.erase(at);
    component->phaseMembership &= static_cast<uint8_t>(~bit);
    ++phaseListEdits[phase];
}

void Scene::LeavePhases(Component* component) {
    for (int phase = 0; phase < 3; ++phase) LeavePhase(phase, component);
}

void Scene::OnLiveChanged(Component* component) {
    if (component->creationOrder == 0) return;  // a transform
    for (int phase = 0; phase < 3; ++phase)
        if (component->isActiveAndEnabled())
            JoinPhase(phase, component);
        else
            LeavePhase(phase, component);
}

GameObject* Scene::Find(const std::string& name) const {
    for (const auto& object : objects)
        if (object->name() == name && !object->IsDestroying() && object->activeInHierarchy())
            return object.get();
    return nullptr;
}

template <class Fn>
void Scene::RunPhase(int phase, uint8_t idleBit, Fn&& fn) {
    std::vector<Component*>& list = phaseLists[phase];
    // Components created during the phase wait for the next one; one that becomes live during
    // it runs if it comes later in creation order than the one whose hook woke it.
    const uint64_t createdBefore = nextCreationOrder;
    const uint64_t clearsBefore = clears;
    size_t i = 0;
    while (i < list.size()) {
        Component* c = list[i];
        const uint64_t order = c->creationOrder;
        if (order >= createdBefore) break;  // the list is in creation order: only newer ones follow
        const uint64_t editsBefore = phaseListEdits[phase];
        if (!c->IsDestroying() && c->isActiveAndEnabled()) {
            if (!c->started) c->EnsureStarted();
            if (c->isActiveAndEnabled() && !c->IsDestroying()) fn(*c);
            if (clears != clearsBefore) return;  // a hook cleared the scene: nothing left to walk
        }
        if (phaseListEdits[phase] != editsBefore) {
            // Hooks joined or left members: find this one's place again by its creation order
            // (orders are never reused, so a match is this same, still live component).
            auto at = std::lower_bound(list.begin(), list.end(), order, EarlierCreated);
            i = static_cast<size_t>(at - list.begin());
            if (at == list.end() || (*at)->creationOrder != order) continue;
        }
        if ((c->idlePhases & idleBit) && c->started) {
            LeavePhase(phase, c);
            continue;
        }
        ++i;
    }
}

void Scene::FixedUpdate() {
    RunPhase(0, Component::IdleFixedUpdate, [](Component& c) { c.FixedUpdate(); });
}

void Scene::Update() {
    RunPhase(1, Component::IdleUpdate, [](Component& c) { c.Update(); });
}

void Scene::LateUpdate() {
    RunPhase(2, Component::IdleLateUpdate, [](Component& c) { c.LateUpdate(); });
}

void Scene::MarkDestroying(GameObject* object) {
    object->destroying = true;
    for (const auto& c : object->components) c->destroying = true;
    for (Transform* child : object->transform().Children()) MarkDestroying(&child->gameObject());
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->IsDestroying()) return;
    // Disable now so nothing of it runs for the rest of the frame; free at the end.
    MarkDestroying(object);
    object->RefreshHierarchyActivation();
    destroyQueue.emplace_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->IsDestroying()) return;
    if (component == &component->gameObject().transform()) {
        Destroy(&component->gameObject());
        return;
    }
    component->destroying = true;
    routines.StopAll(component);
    component->RefreshActivation();
    componentDestroyQueue.emplace_back(component);
}

void Scene::DestroyImmediate(GameObject* object) {
    if (!object) return;
    if (!object->IsDestroying()) {
        MarkDestroying(object);
        object->RefreshHierarchyActivation();
    }
    Free(object);
}

void Scene::DestroyImmediate(Component* component) {
    if (!component) return;
    if (component == &component->gameObject().transform()) {
        DestroyImmediate(&component->gameObject());
        return;
    }
    if (!component->IsDestroying()) {
        component->destroying = true;
        component->RefreshActivation();
    }
    FreeComponent(component);
}

void Scene::FreeComponent(Component* component) {
    freedSinceCompaction = true;
    routines.StopAll(component);
    if (component->awoken) component->OnDestroy();
    component->gameObject().EraseComponent(component);
}

void Scene::Free(GameObject* object) {
    // Children first, so every child sees its parent still in place.
    while (!object->transform().Children().empty())
        Free(&object->transform().Children().back()->gameObject());
    Handle<GameObject> self(object);
    std::vector<Handle<Component>> handles;
    for (const auto& c : object->components) handles.emplace_back(c.get());
    for (auto it = handles.rbegin(); it != handles.rend(); ++it)
        if (Component* c = it->Get()) {
            routines.StopAll(c);
            if (c->awoken) c->OnDestroy();
        }
    if (!self.Get()) return;  // an OnDestroy freed it already
    freedSinceCompaction = true;
    object->transform().SetParent(nullptr, false);
    auto it =
        std::find_if(objects.begin(), objects.end(), [object](const auto& o) { return o.get() == object; });
    if (it != objects.end()) objects.erase(it);
}

void Scene::EndOfFrame() {
    routines.StepEndOfFrame();
    // Freed at one point; destroys requested by OnDestroy hooks are handled in the same pass.
    while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
        auto components = std::move(componentDestroyQueue);
        componentDestroyQueue.clear();
        for (const auto& h : components)
            if (Component* c = h.Get()) FreeComponent(c);
        auto queue = std::move(destroyQueue);
        destroyQueue.clear();
        for (const auto& h : queue)
            if (GameObject* o = h.Get()) Free(o);
    }
    if (!freedSinceCompaction) return;
    freedSinceCompaction = false;
    updateList.erase(
        std::remove_if(updateList.begin(), updateList.end(), [](const auto& h) { return !h.Get(); }),
        updateList.end());
}

void Scene::ApplicationQuit() {
    size_t count = updateList.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = updateList[i].Get()) c->OnApplicationQuit();
}

void Scene::Clear() {
    if (clearing) return;
    clearing = true;
    routines.Clear();
    // Roots only: freeing a root frees its children.
    while (!objects.empty()) {
        GameObject* root = nullptr;
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            if (!(*it)->transform().parent()) {
                root = it->get();
                break;
            }
        if (!root) break;
        if (!root->IsDestroying()) {
            MarkDestroying(root);
            root->RefreshHierarchyActivation();
        }
        Free(root);
    }
    objects.clear();
    updateList.clear();
    for (auto& list : phaseLists) {
        for (Component* c : list) c->phaseMembership = 0;
        list.clear();
    }
    ++clears;
    destroyQueue.clear();
    componentDestroyQueue.clear();
    clearing = false;
}

GameObject* CreateGameObject(std::string name, Transform* parent) {
    return Scene::Current()->CreateGameObject(std::move(name), parent);
}
GameObject* CreateUIObject(std::string name, Transform* parent) {
    return Scene::Current()->CreateUIObject(std::move(name), parent);
}
void Destroy(GameObject* object) {
    if (object) object->scene().Destroy(object);
}
void Destroy(Component* component) {
    if (component) component->gameObject().scene().Destroy(component);
}

}  // namespace engine
