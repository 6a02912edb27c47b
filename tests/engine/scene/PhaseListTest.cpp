// The phases keep lists of the components they visit. Whatever hooks do to other components
// in the middle of a walk (enable, disable, add, destroy, activate, reparent), a phase must
// visit exactly the components a walk over all of them in creation order would: those that
// existed when the phase began and are live, with work in that phase, when the walk reaches
// their place.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Engine.h"

using namespace engine;

namespace {

enum class Phase { Fixed, Update, Late };
enum class Kind { AllPhases, UpdateOnly, NoPhase };

bool HasHook(Kind kind, Phase phase) {
    return kind == Kind::AllPhases || (kind == Kind::UpdateOnly && phase == Phase::Update);
}

class Probe;

// Drives the scene's phases by hand and checks each visit against a walk over every probe.
class Harness {
public:
    explicit Harness(Scene& scene, uint32_t seed) : scene(scene), random(seed) {}

    Scene& scene;
    std::mt19937 random;
    std::vector<Handle<Probe>> probes;  // creation order, the index is the probe's place
    std::vector<Handle<GameObject>> objects;
    std::optional<Phase> phase;
    size_t createdBeforePhase = 0;
    std::optional<size_t> expectedNext;  // the next probe the walk must visit
    std::vector<std::string> failures;
    std::vector<size_t> visits;  // every visit of the last phase, by probe place
    size_t actionsInHooks = 0;

    Probe* AddProbe(GameObject& object, Kind kind);
    GameObject* AddObject();
    void RunPhase(Phase which);
    // The first probe at or after `from` the walk must visit now, if any.
    std::optional<size_t> NextLive(size_t from) const;
    void OnVisit(size_t place);
    void AfterHook(size_t place, bool includingSelf);
    void RandomActions(const GameObject* caller, int count);

private:
    int RandomInt(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); }
    bool IsSelfOrAncestor(const GameObject* object, const GameObject* caller) const;
};

Harness* harness = nullptr;

class Probe : public Component {
public:
    Probe(Kind kind, size_t place) : kind(kind), place(place) {}
    const Kind kind;
    const size_t place;

    void Start() override {
        harness->RandomActions(&gameObject(), 1);
        harness->AfterHook(place, true);  // it may have stopped its own visit
    }

protected:
    void Visit() {
        harness->OnVisit(place);
        harness->RandomActions(&gameObject(), 2);
        harness->AfterHook(place, false);
    }
};

class AllPhasesProbe final : public Probe {
public:
    using Probe::Probe;
    void FixedUpdate() override { Visit(); }
    void Update() override { Visit(); }
    void LateUpdate() override { Visit(); }
};

class UpdateOnlyProbe final : public Probe {
public:
    using Probe::Probe;
    void Update() override { Visit(); }
};

class NoPhaseProbe final : public Probe {
public:
    using Probe::Probe;
};

Probe* Harness::AddProbe(GameObject& object, Kind kind) {
    size_t place = probes.size();
    probes.emplace_back(nullptr);  // reserve the place: adding may run hooks that add more
    Probe* probe = nullptr;
    switch (kind) {
        case Kind::AllPhases:
            probe = object.AddComponent<AllPhasesProbe>(kind, place);
            break;
        case Kind::UpdateOnly:
            probe = object.AddComponent<UpdateOnlyProbe>(kind, place);
            break;
        case Kind::NoPhase:
            probe = object.AddComponent<NoPhaseProbe>(kind, place);
            break;
    }
    probes[place] = probe;
    return probe;
}

GameObject* Harness::AddObject() {
    Transform* parent = nullptr;
    if (!objects.empty() && RandomInt(2) == 0)
        if (GameObject* p = objects[static_cast<size_t>(RandomInt(static_cast<int>(objects.size())))].Get())
            parent = &p->transform();
    GameObject* object = scene.CreateGameObject("o" + std::to_string(objects.size()), parent);
    objects.emplace_back(object);
    return object;
}

std::optional<size_t> Harness::NextLive(size_t from) const {
    for (size_t i = from; i < createdBeforePhase && i < probes.size(); ++i) {
        const Probe* probe = probes[i].Get();
        if (probe && probe->isActiveAndEnabled() && !probe->IsDestroying() && HasHook(probe->kind, *phase))
            return i;
    }
    return std::nullopt;
}

void Harness::OnVisit(size_t place) {
    visits.push_back(place);
    if (!phase) {
        failures.push_back("probe " + std::to_string(place) + " visited outside a phase");
        return;
    }
    if (expectedNext != place)
        failures.push_back("phase " + std::to_string(static_cast<int>(*phase)) + ": visited probe " +
                           std::to_string(place) + ", expected " +
                           (expectedNext ? std::to_string(*expectedNext) : std::string("none")));
}

void Harness::AfterHook(size_t place, bool includingSelf) {
    if (phase) expectedNext = NextLive(includingSelf ? place : place + 1);
}

bool Harness::IsSelfOrAncestor(const GameObject* object, const GameObject* caller) const {
    for (const Transform* t = caller ? &caller->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == object) return true;
    return false;
}

void Harness::RandomActions(const GameObject* caller, int count) {
    for (int n = 0; n < count; ++n) {
        if (RandomInt(3) != 0) continue;  // most hooks leave the others alone
        if (caller) ++actionsInHooks;
        Probe* probe = probes.empty()
                           ? nullptr
                           : probes[static_cast<size_t>(RandomInt(static_cast<int>(probes.size())))].Get();
        GameObject* object =
            objects.empty() ? nullptr
                            : objects[static_cast<size_t>(RandomInt(static_cast<int>(objects.size())))].Get();
        int action = RandomInt(16);
        if (action < 5) {
            if (probe) probe->SetEnabled(!probe->enabled());
        } else if (action < 7) {
            if (object) object->SetActive(!object->activeSelf());
        } else if (action < 10) {
            if (object && !object->IsDestroying()) AddProbe(*object, static_cast<Kind>(RandomInt(3)));
        } else if (action == 10) {
            if (probe) scene.Destroy(probe);
        } else if (action == 11) {
            if (object && RandomInt(4) == 0) scene.Destroy(object);
        } else if (action == 12) {
            // Freed at once, in the middle of the walk (never the caller or what holds it).
            if (probe && !IsSelfOrAncestor(&probe->gameObject(), caller)) scene.DestroyImmediate(probe);
        } else if (action == 13) {
            // Moving out from under a parent changes what is active in the hierarchy.
            if (object && !object->IsDestroying()) object->transform().SetParent(nullptr, true);
        }
    }
}

void Harness::RunPhase(Phase which) {
    phase = which;
    createdBeforePhase = probes.size();
    visits.clear();
    expectedNext = NextLive(0);
    switch (which) {
        case Phase::Fixed:
            scene.FixedUpdate();
            break;
        case Phase::Update:
            scene.Update();
            break;
        case Phase::Late:
            scene.LateUpdate();
            break;
    }
    if (expectedNext)
        failures.push_back("phase " + std::to_string(static_cast<int>(which)) + " ended before probe " +
                           std::to_string(*expectedNext));
    phase.reset();
}

class PhaseListTest : public ::testing::TestWithParam<uint32_t> {
protected:
    void TearDown() override { harness = nullptr; }
};

}  // namespace

TEST_P(PhaseListTest, VisitsWhatAWalkOverEveryComponentWould) {
    Engine engine;
    Harness world(engine.scene(), GetParam());
    harness = &world;
    for (int i = 0; i < 12; ++i) world.AddObject();
    for (int i = 0; i < 40; ++i)
        world.AddProbe(*world.objects[static_cast<size_t>(i % 12)].Get(), static_cast<Kind>(i % 3));
    size_t visitsSeen = 0;
    for (int frame = 0; frame < 60; ++frame) {
        // Between frames too: objects come and go, and some stay away for a while.
        world.RandomActions(nullptr, 4);
        if (frame % 5 == 0) {
            GameObject* object = world.AddObject();
            world.AddProbe(*object, Kind::AllPhases);
        }
        for (Phase phase : {Phase::Fixed, Phase::Update, Phase::Late}) {
            world.RunPhase(phase);
            visitsSeen += world.visits.size();
        }
        engine.scene().EndOfFrame();
        ASSERT_TRUE(world.failures.empty()) << "frame " << frame << ": " << world.failures.front();
    }
    // The run did exercise the walks: hooks ran, and hooks changed the scene under them.
    EXPECT_GT(visitsSeen, 500u);
    EXPECT_GT(world.actionsInHooks, 100u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, PhaseListTest, ::testing::Values(1u, 2u, 3u, 17u, 99u, 2024u));

namespace {

std::vector<std::string>* order = nullptr;

// Notes its updates; its update may run one action on other components.
class Updater : public Component {
public:
    explicit Updater(std::string tag) : tag(std::move(tag)) {}
    std::string tag;
    std::function<void()> onUpdate;
    void Update() override {
        order->push_back(tag);
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
};

struct Case {
    const char* what;
    // Run in the middle updater's hook on the first frame; the others are at places 0 and 2.
    std::function<void(Scene&, Updater& earlier, Updater& later, GameObject& laterObject)> act;
    std::vector<std::string> firstFrame;
    std::vector<std::string> secondFrame;
};

}  // namespace

TEST(PhaseLists, ChangesMadeByAHookTakeEffectAsInACreationOrderWalk) {
    const std::vector<Case> cases = {
        {"a later one disabled is skipped at once",
         [](Scene&, Updater&, Updater& later, GameObject&) { later.SetEnabled(false); },
         {"a", "b"},
         {"a", "b"}},
        {"an earlier one disabled misses the next frame",
         [](Scene&, Updater& earlier, Updater&, GameObject&) { earlier.SetEnabled(false); },
         {"a", "b", "c"},
         {"b", "c"}},
        {"a later one destroyed does not run, an earlier one runs no more",
         [](Scene& scene, Updater& earlier, Updater& later, GameObject&) {
             scene.Destroy(&later);
             scene.Destroy(&earlier);
         },
         {"a", "b"},
         {"b"}},
        {"a later object deactivated and activated again still runs",
         [](Scene&, Updater&, Updater&, GameObject& laterObject) {
             laterObject.SetActive(false);
             laterObject.SetActive(true);
         },
         {"a", "b", "c"},
         {"a", "b", "c"}},
        {"a component added in the phase waits for the next frame",
         [](Scene&, Updater&, Updater&, GameObject& laterObject) { laterObject.AddComponent<Updater>("d"); },
         {"a", "b", "c"},
         {"a", "b", "c", "d"}},
        {"a later one freed at once is not visited",
         [](Scene& scene, Updater&, Updater& later, GameObject&) { scene.DestroyImmediate(&later); },
         {"a", "b"},
         {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> seen;
        order = &seen;
        Engine engine;
        Scene& scene = engine.scene();
        auto* a = scene.CreateGameObject("a")->AddComponent<Updater>("a");
        auto* b = scene.CreateGameObject("b")->AddComponent<Updater>("b");
        GameObject* laterObject = scene.CreateGameObject("c");
        auto* later = laterObject->AddComponent<Updater>("c");
        b->onUpdate = [&] { c.act(scene, *a, *later, *laterObject); };
        scene.Update();
        scene.EndOfFrame();
        EXPECT_EQ(seen, c.firstFrame);
        seen.clear();
        scene.Update();
        scene.EndOfFrame();
        EXPECT_EQ(seen, c.secondFrame);
        order = nullptr;
    }
}

TEST(PhaseLists, AComponentEnabledAgainRunsInItsCreationPlace) {
    std::vector<std::string> seen;
    order = &seen;
    Engine engine;
    Scene& scene = engine.scene();
    std::vector<Updater*> updaters;
    for (const char* tag : {"a", "b", "c", "d"})
        updaters.push_back(scene.CreateGameObject(tag)->AddComponent<Updater>(tag));
    updaters[1]->SetEnabled(false);
    updaters[0]->gameObject().SetActive(false);
    scene.Update();
    EXPECT_EQ(seen, (std::vector<std::string>{"c", "d"}));
    seen.clear();
    updaters[0]->gameObject().SetActive(true);
    updaters[1]->SetEnabled(true);
    scene.Update();
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c", "d"}));
    order = nullptr;
}
