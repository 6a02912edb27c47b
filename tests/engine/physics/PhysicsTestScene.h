#pragma once
// A small headless scene for physics tests: an Engine on its virtual clock, helpers that
// build collider objects, and a component that records trigger callbacks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

namespace physics_test {

using namespace engine;

constexpr float kStep = 0.02f;

struct TriggerEventRecord {
    bool enter = false;
    std::string other;  // name of the other collider's object
};

// Records every trigger callback its object receives.
class TriggerRecorder : public Component {
public:
    std::vector<TriggerEventRecord> events;
    void OnTriggerEnter(Collider& other) override { events.push_back({true, other.gameObject().name()}); }
    void OnTriggerExit(Collider& other) override { events.push_back({false, other.gameObject().name()}); }

    int Enters() const { return Count(true); }
    int Exits() const { return Count(false); }
    int Count(bool enter) const {
        int n = 0;
        for (const auto& e : events) n += e.enter == enter;
        return n;
    }
};

class PhysicsScene : public ::testing::Test {
protected:
    Engine engine;  // default options: headless, virtual clock
    Scene& scene() { return engine.scene(); }
    PhysicsWorld& physics() { return engine.physics(); }

    GameObject* Object(const std::string& name, const Vector3& position, Transform* parent = nullptr) {
        GameObject* object = scene().CreateGameObject(name, parent);
        object->transform().SetPosition(position);
        return object;
    }
    SphereCollider* Sphere(const std::string& name, const Vector3& position, float radius,
                           bool trigger = false) {
        auto* collider = Object(name, position)->AddComponent<SphereCollider>();
        collider->radius = radius;
        collider->isTrigger = trigger;
        return collider;
    }
    BoxCollider* Box(const std::string& name, const Vector3& position, const Vector3& size,
                     bool trigger = false) {
        auto* collider = Object(name, position)->AddComponent<BoxCollider>();
        collider->size = size;
        collider->isTrigger = trigger;
        return collider;
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) physics().Step(kStep);
    }
};

}  // namespace physics_test
