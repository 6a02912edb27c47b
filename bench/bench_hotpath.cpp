// The hot path of a sea stage, built from the engine's own parts (scene objects, colliders,
// the physics world, the frame loop), as shares of the 16.7 ms frame budget:
//   HotPath/N            one frame that runs one fixed step (0.02 s) of a 200 x 200 sea: 8 round
//                        zones (radius 18) on a ring of radius 60, N / 8 fish in each (sphere
//                        triggers of radius 0.5 swimming at 1 to 3 units/s to random targets in
//                        their zone), one radar trigger (radius 8) on a kinematic body circling
//                        the ring at 6 units/s that keeps the fish in range from trigger enter
//                        and leave, and 8 rods that each pick a random fish from that list
//                        every step. 200 warm-up steps, then 5,000 measured.
//   HotPathColdStart/N   a fresh process (this program) from its start to the end of its
//                        first fixed step with that scene.
// HotPath/10000 shows how the cost grows with the fish (the step should grow with them, no
// faster).
// Each reports its mean, median and p99 with `budget_share_%` = 100 * seconds / 0.0167.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

#include "bench/BudgetShareReporter.h"

extern char** environ;

namespace {

using namespace engine;

constexpr int kZones = 8;
constexpr float kZoneRadius = 18.0f;
constexpr float kRingRadius = 60.0f;
constexpr float kRadarRadius = 8.0f;
constexpr float kRadarSpeed = 6.0f;
constexpr int kRods = 8;
constexpr int kFishLayer = 8;
constexpr int kRadarLayer = 9;
constexpr int kWarmUpSteps = 200;
constexpr int kMeasuredSteps = 5000;
constexpr const char* kColdStartFlag = "--cold-start=";

// Swims towards a random point of its zone, drawing a new one when within 1 unit of it.
class Swimmer : public Component {
public:
    float speed = 1.0f;
    float zoneRadius = kZoneRadius;
    Vector3 target{0.0f};  // in the zone's space

    void Start() override { target = PickTarget(); }
    void FixedUpdate() override {
        Transform& t = transform();
        Vector3 zoneCentre = t.parent()->position();
        Vector3 goal = zoneCentre + target;
        Vector3 toGoal = goal - t.position();
        float distance = glm::length(toGoal);
        if (distance < 1.0f) {
            target = PickTarget();
            return;
        }
        t.SetPosition(t.position() + toGoal / distance * std::min(distance, speed * Time::fixedDeltaTime()));
    }

private:
    Vector3 PickTarget() const {
        Vector2 p = Random::InsideUnitCircle() * zoneRadius;
        return Vector3(p.x, 0.0f, p.y);
    }
};

// Keeps the fish whose triggers touch the radar's.
class Radar : public Component {
public:
    std::vector<Handle<Transform>> inRange;
    void OnTriggerEnter(Collider& other) override { inRange.emplace_back(&other.transform()); }
    void OnTriggerExit(Collider& other) override {
        Transform* t = &other.transform();
        std::erase_if(inRange, [t](const Handle<Transform>& h) { return h.Get() == t; });
    }
};

// Carries the radar round the ring of zones.
class RadarCarrier : public Component {
public:
    float angle = 0.0f;
    void FixedUpdate() override {
        angle += kRadarSpeed / kRingRadius * Time::fixedDeltaTime();
        transform().SetPosition(Vector3(std::cos(angle), 0.0f, std::sin(angle)) * kRingRadius);
    }
};

// Idle rods: each step every rod picks a random fish the radar holds and looks at it.
class Rods : public Component {
public:
    Handle<Radar> radar;
    Vector3 aim{0.0f};
    int picks = 0;
    void FixedUpdate() override {
        Radar* r = radar.Get();
        if (!r || r->inRange.empty()) return;
        for (int rod = 0; rod < kRods; ++rod) {
            const Handle<Transform>& pick =
                r->inRange[static_cast<size_t>(Random::Range(0, static_cast<int>(r->inRange.size())))];
            if (Transform* fish = pick.Get()) {
                aim += fish->position() - transform().position();
                ++picks;
            }
        }
    }
};

// The scene above, in a running engine.
class HotPathScene {
public:
    explicit HotPathScene(int fishCount) {
        EngineOptions options;
        options.virtualFrameSeconds = options.fixedDeltaTime;  // one fixed step per frame
        options.targetFrameRate = 0;
        game = std::make_unique<Engine>(options);
        Random::InitState(7);
        Layers& layers = game->physics().layers();
        for (int layer = 0; layer < Layers::Count; ++layer) {
            layers.IgnoreLayerCollision(kFishLayer, layer, layer != kRadarLayer);
            layers.IgnoreLayerCollision(kRadarLayer, layer, layer != kFishLayer);
        }
        Scene& scene = game->scene();
        GameObject* sea = scene.CreateGameObject("Sea");
        for (int zone = 0; zone < kZones; ++zone) {
            float angle = 2.0f * Mathf::PI * static_cast<float>(zone) / kZones;
            GameObject* zoneObject = scene.CreateGameObject("Zone" + std::to_string(zone), &sea->transform());
            zoneObject->transform().SetPosition(Vector3(std::cos(angle), 0.0f, std::sin(angle)) *
                                                kRingRadius);
            for (int i = 0; i < fishCount / kZones; ++i) {
                GameObject* fish = scene.CreateGameObject("Fish", &zoneObject->transform());
                fish->layer = kFishLayer;
                Vector2 start = Random::InsideUnitCircle() * kZoneRadius;
                fish->transform().SetLocalPosition(Vector3(start.x, 0.0f, start.y));
                auto* trigger = fish->AddComponent<SphereCollider>();
                trigger->radius = 0.5f;
                trigger->isTrigger = true;
                fish->AddComponent<Swimmer>()->speed = Random::Range(1.0f, 3.0f);
            }
        }
        GameObject* radarObject = scene.CreateGameObject("Radar");
        radarObject->layer = kRadarLayer;
        radarObject->AddComponent<Rigidbody>()->isKinematic = true;
        auto* radarTrigger = radarObject->AddComponent<SphereCollider>();
        radarTrigger->radius = kRadarRadius;
        radarTrigger->isTrigger = true;
        radarObject->AddComponent<RadarCarrier>();
        radar = radarObject->AddComponent<Radar>();
        GameObject* boat = scene.CreateGameObject("Boat", &radarObject->transform());
        rods = boat->AddComponent<Rods>();
        rods->radar = radar;
    }
    void Step() { game->RunFrame(); }

    std::unique_ptr<Engine> game;
    Radar* radar = nullptr;
    Rods* rods = nullptr;
};

void HotPath(benchmark::State& state) {
    HotPathScene scene(static_cast<int>(state.range(0)));
    for (int i = 0; i < kWarmUpSteps; ++i) scene.Step();
    size_t inRange = 0;
    {
        IterationTimes times(state);
        for (auto _ : state) {
            times.Time([&] { scene.Step(); });
            inRange += scene.radar->inRange.size();
        }
    }
    state.counters["fish"] = static_cast<double>(state.range(0));
    state.counters["in_radar"] =
        benchmark::Counter(static_cast<double>(inRange), benchmark::Counter::kAvgIterations);
    state.counters["pairs"] = static_cast<double>(scene.game->physics().TriggerPairCount());
}
BENCHMARK(HotPath)
    ->Arg(400)
    ->Arg(2000)
    ->Arg(10000)
    ->Iterations(kMeasuredSteps)
    ->Unit(benchmark::kMicrosecond);

// Runs this program again in its cold-start mode and waits for the byte it writes after
// its first fixed step.
void HotPathColdStart(benchmark::State& state) {
    std::string self = "/proc/self/exe";
    std::string flag = kColdStartFlag + std::to_string(state.range(0));
    IterationTimes times(state);
    for (auto _ : state) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        char* argv[] = {self.data(), flag.data(), nullptr};
        auto begin = std::chrono::steady_clock::now();
        pid_t child = 0;
        int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        char byte = 0;
        bool signalled = spawned == 0 && read(pipeEnds[0], &byte, 1) == 1;
        double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        close(pipeEnds[0]);
        int status = 0;
        rusage usage{};
        if (spawned == 0) wait4(child, &status, 0, &usage);
        if (!signalled) {
            state.SkipWithError("the cold-start child did not reach its first fixed step");
            return;
        }
        // The child's whole CPU time (start-up dominates it; its tear-down is short).
        double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
        state.SetIterationTime(real);
        times.Add(real, cpu);
    }
}
BENCHMARK(HotPathColdStart)
    ->Arg(400)
    ->Arg(2000)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The child of HotPathColdStart: build the scene, run the first fixed step, say so.
int ColdStart(int fishCount) {
    HotPathScene scene(fishCount);
    scene.Step();
    char done = 1;
    bool written = write(STDOUT_FILENO, &done, 1) == 1;
    return written ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strncmp(argv[1], kColdStartFlag, std::strlen(kColdStartFlag)) == 0)
        return ColdStart(std::atoi(argv[1] + std::strlen(kColdStartFlag)));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    BudgetShareReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
