#pragma once
// The one scene: owns every GameObject, runs the component phases in creation order,
// runs the routines, and frees destroyed objects at one point, the end of the frame.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene being played; there is one at a time.
    static Scene* Current();

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr,
                                 TransformKind kind = TransformKind::Plain);
    GameObject* CreateUIObject(std::string name, Transform* parent = nullptr) {
        return CreateGameObject(std::move(name), parent, TransformKind::Rect);
    }

    // Deferred: the object (with its children) or component is freed at the end of the frame.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& object : objects) {
            if (object->IsDestroying() || (!includeInactive && !object->activeInHierarchy())) continue;
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& object : objects) {
            if (object->IsDestroying()) continue;
            // The type first: most objects have none of it, and the walk up for the active
            // flag is the dearer question.
            size_t before = found.size();
            for (const auto& c : object->Components())
                if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroying()) found.push_back(t);
            if (found.size() != before && !includeInactive && !object->activeInHierarchy())
                found.resize(before);
        }
        return found;
    }
    GameObject* Find(const std::string& name) const;  // first active object with that name

    RoutineScheduler& Routines() { return routines; }
    size_t ObjectCount() const { return objects.size(); }

    // Frame phases, called by the frame loop in this order.
    void FixedUpdate();
    void Update();
    void RunRoutines() { routines.Step(); }
    void LateUpdate();
    void EndOfFrame();  // end-of-frame waits, then frees what was destroyed
    void ApplicationQuit();
    // Frees every object (OnDisable / OnDestroy run as for a destroy).
    void Clear();

    // For the other engine layers: every live component in creation order.
    template <class Fn>
    void ForEachLiveComponent(Fn&& fn) {
        size_t count = updateList.size();
        for (size_t i = 0; i < count; ++i)
            if (Component* c = updateList[i].Get(); c && c->isActiveAndEnabled() && !c->IsDestroying())
                fn(*c);
    }

private:
    friend class GameObject;
    friend class Component;
    void RegisterComponent(Component* component);
    // A component became live or stopped being live: it joins or leaves the phase lists.
    void OnLiveChanged(Component* component);
    void LeavePhases(Component* component);
    void JoinPhase(int phase, Component* component);
    void LeavePhase(int phase, Component* component);
    static bool EarlierCreated(const Component* component, uint64_t order);  // for the sorted lists
    void MarkDestroying(GameObject* object);
    void Free(GameObject* object);
    void FreeComponent(Component* component);
    template <class Fn>
    void RunPhase(int phase, uint8_t idleBit, Fn&& fn);

    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Handle<Component>> updateList;  // creation order; compacted at end of frame
    // Per phase (fixed update, update, late update): the live components that may have work
    // in it, in creation order. A component joins when it becomes live and leaves when it
    // stops being live or is found idle in that phase, so the walks never see the many
    // components of closed screens. A member is never freed: it stops being live first.
    std::vector<Component*> phaseLists[3];
    uint64_t phaseListEdits[3] = {0, 0, 0};  // so a walk notices its list changed under it
    uint64_t nextCreationOrder = 1;
    bool freedSinceCompaction = false;  // updateList holds handles of freed components
    uint64_t clears = 0;                // Clear calls, so a phase walk sees one under it
    std::vector<Handle<GameObject>> destroyQueue;
    std::vector<Handle<Component>> componentDestroyQueue;
    RoutineScheduler routines;
    bool clearing = false;
};

// Shorthands on the current scene.
GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
GameObject* CreateUIObject(std::string name, Transform* parent = nullptr);
void Destroy(GameObject* object);
void Destroy(Component* component);

}  // namespace engine
