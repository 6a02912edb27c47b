#pragma once
// The generic base of every long-lived service of the game scene.
//
// `instance` finds the service in the scene or creates it on first use; a second copy
// of a service destroys itself when it registers; after the application-quit hook no
// service can be created any more. Each service names itself through a static
// `TypeName` (its full type name, as logged and as the name of a created object).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

// Resets the static registration state of every service type, for a fresh game scene
// (a new process in the shipped game; a new test in the suite).
class ServiceSingletonRegistry {
public:
    static void Register(std::function<void()> reset) { Resets().push_back(std::move(reset)); }
    static void ResetAll() {
        for (const auto& reset : Resets()) reset();
    }

private:
    static std::vector<std::function<void()>>& Resets() {
        static std::vector<std::function<void()>> resets;  // one entry per service type used so far
        return resets;
    }
};

// `Base` is the component the service is, when others know it by an interface.
template <class T, class Base = engine::Component>
class ServiceSingleton : public Base {
public:
    int InstanceID = 0;  // written by Init: this component's instance id (input listener key)

    static T* instance() {
        State& s = state();
        if (!s.m_Instance.Get()) {
            engine::Scene* scene = engine::Scene::Current();
            T* found = scene ? scene->FindObjectOfType<T>() : nullptr;
            if (found) {
                s.m_Instance = found;
                static_cast<ServiceSingleton*>(found)->Init();
            } else if (s.canCreate && scene) {
                engine::GameObject* object = scene->CreateGameObject(std::string(T::TypeName));
                // Attaching runs the creation hook, and so Init, which registers it.
                T* created = object->AddComponent<T>();
                if (!s.m_Instance.Get()) s.m_Instance = created;
            }
            if (!s.m_Instance.Get())
                engine::Log::Error("ServiceSingleton Instance Init ERROR - " + std::string(T::TypeName));
        }
        return s.m_Instance.Get();
    }

    static bool IsInstance() { return state().m_Instance.Get() != nullptr; }

    // A new service object of the scene, named after the service type (a scene's build step).
    static T* CreateIn(engine::Scene& scene) {
        return scene.CreateGameObject(std::string(T::TypeName))->template AddComponent<T>();
    }

    virtual void Load(std::function<void()> complete) {
        if (complete) complete();
    }

    engine::Transform* cachedTransform() const { return cachedTransformHandle.Get(); }
    engine::GameObject* cachedGameObject() const { return cachedGameObjectHandle.Get(); }

    // Creation hook: registers the service.
    void Awake() override { Init(); }

    void OnDestroy() override {
        if (state().m_Instance.Get() == static_cast<T*>(this)) state().m_Instance.Reset();
    }

    void OnApplicationQuit() override {
        state().canCreate = false;
        state().m_Instance.Reset();
    }

protected:
    // Overrides call the base first and stop if it returns false (this copy is a duplicate).
    virtual bool Init() {
        State& s = state();
        T* self = static_cast<T*>(this);
        if (!s.m_Instance.Get()) {
            s.m_Instance = self;
        } else if (s.m_Instance.Get() != self) {
            // A second copy never survives. It is disabled at once and freed at the end of
            // the frame: freeing it now would pull it out from under its own creation hook.
            this->gameObject().scene().Destroy(&this->gameObject());
            return false;
        }
        cachedTransformHandle = &this->transform();
        cachedGameObjectHandle = &this->gameObject();
        InstanceID = this->GetInstanceID();
        return true;
    }

private:
    struct State {
        engine::Handle<T> m_Instance;
        bool canCreate = true;
    };
    static State& state() {
        static State s = [] {
            ServiceSingletonRegistry::Register([] { state() = State{}; });
            return State{};
        }();
        return s;
    }
    engine::Handle<engine::Transform> cachedTransformHandle;
    engine::Handle<engine::GameObject> cachedGameObjectHandle;
};
