// Costs of the engine's frame as shares of the 16.7 ms frame budget:
//   Frame/N           one Engine frame that runs one fixed step, with N plain objects
//                     each carrying a small component that works in FixedUpdate and Update
//   PhysicsStep       one physics step: 500 kinematic spheres circling through one trigger
// Each reports its mean, median and p99 with `budget_share_%` = 100 * seconds / 0.0167
// (BudgetShareReporter).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

#include "bench/BudgetShareReporter.h"

namespace {

using namespace engine;

// A typical small script: bobs its object in FixedUpdate and spins it in Update.
class Bobber : public Component {
public:
    float phase = 0.0f;
    void FixedUpdate() override {
        phase += 0.02f;
        Vector3 p = transform().localPosition();
        p.y = std::sin(phase) * 0.1f;
        transform().SetLocalPosition(p);
    }
    void Update() override { transform().Rotate(Vector3(0, 1.0f, 0)); }
};

void Frame(benchmark::State& state) {
    EngineOptions options;
    options.virtualFrameSeconds = options.fixedDeltaTime;  // exactly one fixed step per frame
    Engine engine(options);
    int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* object = engine.scene().CreateGameObject("Object" + std::to_string(i));
        object->transform().SetPosition(Vector3(static_cast<float>(i % 100), 0, static_cast<float>(i / 100)));
        object->AddComponent<Bobber>()->phase = 0.01f * static_cast<float>(i);
    }
    engine.RunFrame();
    IterationTimes times(state);
    for (auto _ : state) times.Time([&] { engine.RunFrame(); });
}
BENCHMARK(Frame)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Spheres on rings around one trigger; each step moves every one a little along its ring,
// so pairs keep entering and leaving.
void PhysicsStep(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.scene();
    PhysicsWorld& physics = engine.physics();
    auto* trigger = scene.CreateGameObject("Radar")->AddComponent<SphereCollider>();
    trigger->radius = 6.0f;
    trigger->isTrigger = true;
    constexpr int kSpheres = 500;
    std::vector<Transform*> spheres;
    std::vector<float> radii, angles;
    for (int i = 0; i < kSpheres; ++i) {
        GameObject* object = scene.CreateGameObject("Fish" + std::to_string(i));
        object->AddComponent<SphereCollider>()->radius = 0.3f;
        object->AddComponent<Rigidbody>()->isKinematic = true;
        spheres.push_back(&object->transform());
        radii.push_back(2.0f + 8.0f * static_cast<float>(i % 50) / 50.0f);
        angles.push_back(0.7f * static_cast<float>(i));
    }
    auto move = [&](float dt) {
        for (int i = 0; i < kSpheres; ++i) {
            angles[i] += dt * 2.0f / radii[i];
            // Rings wobble in and out so spheres cross the trigger's edge.
            float r = radii[i] * (1.0f + 0.3f * std::sin(angles[i] * 3.0f));
            spheres[i]->SetPosition(
                Vector3(r * std::cos(angles[i]), 0.2f * static_cast<float>(i % 7), r * std::sin(angles[i])));
        }
    };
    move(0.0f);
    physics.Step(0.02f);
    size_t touching = 0;
    IterationTimes times(state);
    for (auto _ : state) {
        state.PauseTiming();
        move(0.02f);
        state.ResumeTiming();
        times.Time([&] { physics.Step(0.02f); });
        touching += physics.TriggerPairCount();
    }
    state.counters["pairs"] =
        benchmark::Counter(static_cast<double>(touching), benchmark::Counter::kAvgIterations);
}
BENCHMARK(PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    BudgetShareReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
