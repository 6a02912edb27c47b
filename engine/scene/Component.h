#pragma once
// Scene components and their lifecycle.
//
// The order, for every component:
//   Awake      once, when its object is first active in the hierarchy (at AddComponent
//              if it already is)
//   OnEnable   each time it becomes enabled and active in the hierarchy
//   Start      once, before its first FixedUpdate or Update
//   FixedUpdate / Update / LateUpdate   each step while enabled and active
//   OnDisable  each time it stops being enabled and active (also before OnDestroy)
//   OnDestroy  once, when it is freed, if it was awoken
// Deactivating an object stops the routines of its components.

#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Scene;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner; }
    inline Transform& transform() const;  // defined in GameObject.h
    const std::string& name() const;

    bool enabled() const { return enabledSelf; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Lifecycle hooks (see the order above).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base forms note that this component has no work in that phase, so the scene stops
    // calling it there (a class that overrides a hook never reaches the base form).
    virtual void FixedUpdate() { idlePhases |= IdleFixedUpdate; }
    virtual void Update() { idlePhases |= IdleUpdate; }
    virtual void LateUpdate() { idlePhases |= IdleLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    // Physics: called on the components of both objects of a trigger pair.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    bool IsAwoken() const { return awoken; }
    bool IsStarted() const { return started; }

private:
    friend class GameObject;
    friend class Scene;
    void RefreshActivation();  // runs Awake / OnEnable / OnDisable as the state demands
    void EnsureStarted();

    GameObject* owner = nullptr;  // set by GameObject::AddComponent; the owner outlives its components
    bool enabledSelf = true;
    bool awoken = false;
    bool started = false;
    bool live = false;  // OnEnable ran without a matching OnDisable
    enum IdlePhase : uint8_t { IdleFixedUpdate = 1, IdleUpdate = 2, IdleLateUpdate = 4 };
    uint8_t idlePhases = 0;  // written by the base hooks above
    // Kept by the scene: which of its phase lists hold this component, and its place in the
    // creation order the phases run in (0: a transform, which no phase visits).
    uint8_t phaseMembership = 0;
    uint64_t creationOrder = 0;
};

}  // namespace engine

// The member templates are defined in GameObject.h, which every user of components includes.
