/*
 * Holds ComponentCast to the answers of dynamic_cast, which serves as the reference throughout.
 * Small class shapes place the Component part at different spots in the object, and a crowd of
 * marker types makes the remembered answers push each other out. Casts are asked more than once,
 * since an answer worked out and an answer remembered may take different paths. The last test goes
 * through the object and scene searches, where a wrong pointer would reach game code.
 */
#include "engine/scene/ComponentCast.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Engine.h"

using namespace engine;

namespace {

// Shapes of hierarchy whose casts move the pointer or fail in different ways.
class Swimmer : public Component {};
class Shark : public Swimmer {};
class Listener {  // a second polymorphic base ahead of Component: cross-casts move the pointer
public:
    virtual ~Listener() = default;
    int heard = 0;
};
// Listener comes first here, so the Component part does not sit at the start of the object.
// LoudShark below has them the other way round, and its Listener part lies behind the Component. A
// cast that merely reinterpreted the pointer would be wrong for both.
class Buoy : public Listener, public Component {};
class LoudShark : public Shark, public Listener {};
class Crab final : public Component {};

// More dynamic types than the kept answers have slots, so answers are overwritten and found
// again while the searches run.
template <int N>
class Marker : public Component {};

// The numbers are deduced from the sequence passed in, and the fold makes one object per number,
// each with its own dynamic type.
template <int... N>
std::vector<std::unique_ptr<Component>> MakeMarkers(std::integer_sequence<int, N...>) {
    std::vector<std::unique_ptr<Component>> made;
    (made.push_back(std::make_unique<Marker<N>>()), ...);
    return made;
}

// Hides the target type behind a plain function, so that probes for different types fit in one
// list and can be run in turn on the same component.
struct Probe {
    std::string name;
    std::function<bool(Component*)> sameAsDynamicCast;
};

template <class T>
Probe ProbeFor(std::string name) {
    return {std::move(name), [](Component* c) { return ComponentCast<T>(c) == dynamic_cast<T*>(c); }};
}

}  // namespace

TEST(ComponentCast, AnswersAsDynamicCastForEveryPairOfTypesAskedInAnyOrder) {
    std::vector<std::unique_ptr<Component>> components;
    components.push_back(std::make_unique<Swimmer>());
    components.push_back(std::make_unique<Shark>());
    components.push_back(std::make_unique<Buoy>());
    components.push_back(std::make_unique<LoudShark>());
    components.push_back(std::make_unique<Crab>());
    for (auto& marker : MakeMarkers(std::make_integer_sequence<int, 40>{}))
        components.push_back(std::move(marker));
    const std::vector<Probe> probes = {
        ProbeFor<Swimmer>("Swimmer"),     ProbeFor<Shark>("Shark"),
        ProbeFor<Listener>("Listener"),   ProbeFor<Buoy>("Buoy"),
        ProbeFor<LoudShark>("LoudShark"), ProbeFor<Crab>("Crab"),
        ProbeFor<Marker<7>>("Marker<7>"), ProbeFor<const Shark>("const Shark"),
    };
    // Three passes, forwards, backwards and interleaved, so every answer is asked both when
    // it is found and when it is kept (or was pushed out by another type).
    for (int pass = 0; pass < 3; ++pass)
        for (size_t i = 0; i < components.size(); ++i) {
            // The middle pass runs from the back; the other two step by 7. With 45 components (5
            // shapes and 40 markers) the steps go 0, 7, 14 and on to 42, then 4, and reach each
            // component once, because 7 and 45 share no factor. A total divisible by 7 would leave
            // components out.
            Component* c =
                components[pass == 1 ? components.size() - 1 - i : (i * 7) % components.size()].get();
            for (const Probe& probe : probes)
                EXPECT_TRUE(probe.sameAsDynamicCast(c))
                    << probe.name << " of component " << i << ", pass " << pass;
        }
}

TEST(ComponentCast, ACrossCastReachesTheOtherBaseOfTheSameObject) {
    Buoy buoy;
    LoudShark shark;
    for (int ask = 0; ask < 2; ++ask) {  // found, then kept
        Listener* heard = ComponentCast<Listener>(static_cast<Component*>(&buoy));
        ASSERT_EQ(heard, static_cast<Listener*>(&buoy));
        // Writing through the cast pointer and reading the object's own field proves that the
        // pointer leads to the real Listener part.
        heard->heard = 3;
        EXPECT_EQ(buoy.heard, 3);
        EXPECT_EQ(ComponentCast<Listener>(static_cast<Component*>(&shark)), static_cast<Listener*>(&shark));
        // A refusal is asked twice as well, so "no" must be remembered as correctly as a pointer.
        EXPECT_EQ(ComponentCast<Shark>(static_cast<Component*>(&buoy)), nullptr);
    }
    EXPECT_EQ(ComponentCast<Shark>(static_cast<Component*>(nullptr)), nullptr);
}

TEST(ComponentCast, SceneSearchesFindComponentsThroughTheirOtherBases) {
    Engine engine;
    Scene& scene = engine.scene();
    GameObject* dock = scene.CreateGameObject("dock");
    Buoy* buoy = dock->AddComponent<Buoy>();
    GameObject* sea = scene.CreateGameObject("sea", &dock->transform());
    LoudShark* shark = sea->AddComponent<LoudShark>();
    sea->AddComponent<Crab>();
    EXPECT_EQ(dock->GetComponent<Listener>(), static_cast<Listener*>(buoy));
    EXPECT_EQ(sea->GetComponent<Swimmer>(), static_cast<Swimmer*>(shark));
    EXPECT_EQ(dock->GetComponent<Crab>(), nullptr);
    // The search includes the object it starts from and lists its components before those of its
    // children, so the buoy comes ahead of the shark.
    EXPECT_EQ(dock->GetComponentsInChildren<Listener>(),
              (std::vector<Listener*>{static_cast<Listener*>(buoy), static_cast<Listener*>(shark)}));
    EXPECT_EQ(scene.FindObjectsOfType<Listener>(),
              (std::vector<Listener*>{static_cast<Listener*>(buoy), static_cast<Listener*>(shark)}));
    // The object's components still exist, but a scene-wide search passes over inactive objects.
    sea->SetActive(false);
    EXPECT_EQ(scene.FindObjectsOfType<Listener>(), (std::vector<Listener*>{static_cast<Listener*>(buoy)}));
}
