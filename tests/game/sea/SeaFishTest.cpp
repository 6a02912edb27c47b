// The view the other features hold of a caught fish: it answers for its fish, turns empty
// once the fish is gone, and moves a unique fish's figure but never an ordinary fish.

#include "SeaFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/sea/RagdollController.h"
#include "game/sea/SeaFish.h"

namespace {
// Collects the bodies of a unique fish's figure through its ragdoll controller. The list is empty
// for an ordinary fish or when there is no controller, and handles whose body is gone are left
// out, so callers can use every pointer in it.
std::vector<engine::Rigidbody*> FigureBodies(Fish* fish) {
    std::vector<engine::Rigidbody*> bodies;
    auto* unique = dynamic_cast<Fish_Unique*>(fish);
    RagdollController* figure = unique ? unique->ragdollController() : nullptr;
    if (figure)
        for (auto& handle : figure->rigidbodies)
            if (engine::Rigidbody* body = handle.Get()) bodies.push_back(body);
    return bodies;
}
}  // namespace

TEST_F(SeaTest, ASeaFishAnswersForItsFishAndIsEmptyOnceTheFishIsDestroyed) {
    ASSERT_TRUE(Start());
    struct Case {
        const char* prefab;
        bool unique;
    };
    for (Case c : {Case{"Fish_01", false}, Case{"Mermaid", true}}) {
        SCOPED_TRACE(c.prefab);
        Fish* fish = SpawnFish(c.prefab);
        // One view is made per fish and kept through the fish's destruction, since the last check
        // of the loop is about this same object.
        const SeaFish view(fish);
        ASSERT_TRUE(view);
        EXPECT_EQ(view.FishType(), fish->FishType());
        EXPECT_EQ(view.Price(), fish->Price());
        EXPECT_EQ(view.IsUnique(), c.unique);
        EXPECT_EQ(&view.gameObject(), &fish->gameObject());
        // A collider on any part of the fish finds the same fish.
        engine::GameObject& part = fish->transform().childCount() > 0
                                       ? fish->transform().GetChild(0)->gameObject()
                                       : fish->gameObject();
        // The lookup starts from a child where the fish has one, so it must find its way from a
        // part to the whole fish. A fish without children is looked up from its own object.
        EXPECT_TRUE(SeaFish::Of(part) == view);
        EXPECT_FALSE(SeaFish::On(*engine::Scene::Current()->CreateGameObject("NotAFish")));

        // The view is const, yet the state of the fish behind it changes: constness covers the
        // view, not the fish.
        view.SetFishState(FishState::Die);
        EXPECT_EQ(fish->State(), FishState::Die);

        // The view is checked one frame after the destruction is requested. From here on the raw
        // fish pointer must not be used; only the view may be asked.
        session->engine.scene().Destroy(&fish->gameObject());
        Steps(1);
        EXPECT_FALSE(view) << "a view outliving its fish is empty";
    }
}

TEST_F(SeaTest, TheFigureCallsMoveAUniqueFishsRagdollAndLeaveAnOrdinaryFishAlone) {
    ASSERT_TRUE(Start());
    Fish* unique = SpawnFish("Mermaid");
    const std::vector<engine::Rigidbody*> bodies = FigureBodies(unique);
    // Without this the loop below could run over nothing and pass.
    ASSERT_FALSE(bodies.empty()) << "the mermaid's figure has ragdoll bodies";
    const SeaFish figure(unique);
    figure.SetFigureTrigger(false);
    figure.SetFigureVelocity({0.0f, -50.0f, 0.0f});
    // No frame runs between setting the velocity and reading it, so gravity and collisions cannot
    // alter it and exact equality holds.
    for (engine::Rigidbody* body : bodies) {
        EXPECT_EQ(body->velocity(), engine::Vector3(0.0f, -50.0f, 0.0f));
        for (engine::Collider* collider : body->gameObject().GetComponents<engine::Collider>())
            EXPECT_FALSE(collider->isTrigger);
    }

    Fish* ordinary = SpawnFish("Fish_01");
    auto* body = ordinary->gameObject().GetComponent<engine::Rigidbody>();
    // The ordinary fish needs a body with a known velocity, or there would be nothing on which a
    // wrong change could show.
    if (!body) body = ordinary->gameObject().AddComponent<engine::Rigidbody>();
    body->SetVelocity({1.0f, 2.0f, 3.0f});
    auto* collider = ordinary->gameObject().GetComponent<engine::Collider>();
    const bool trigger = collider && collider->isTrigger;
    const SeaFish plain(ordinary);
    // Asking for the opposite of the present setting makes any effect visible; asking for the same
    // value would pass even if the call went through.
    plain.SetFigureTrigger(!trigger);
    plain.SetFigureVelocity({0.0f, -50.0f, 0.0f});
    EXPECT_EQ(body->velocity(), engine::Vector3(1.0f, 2.0f, 3.0f));
    if (collider) {
        EXPECT_EQ(collider->isTrigger, trigger);
    }
}

TEST_F(SeaTest, AFishPutOnShowHoldsItsFigureStillAndKeepsOnlyItsModel) {
    ASSERT_TRUE(Start());
    engine::GameObject* object = engine::Prefabs::Instantiate("Prefabs/Fish/Mermaid", nullptr);
    ASSERT_NE(object, nullptr);
    auto* ragdoll = object->GetComponentInChildren<RagdollController>(true);
    ASSERT_NE(ragdoll, nullptr);
    const std::vector<engine::Rigidbody*> bodies =
        ragdoll->gameObject().GetComponentsInChildren<engine::Rigidbody>(true);
    ASSERT_FALSE(bodies.empty());
    // The bodies are set loose first, so that finding them kinematic afterwards is the work of
    // HoldFigureStill and not of how the template was built.
    for (engine::Rigidbody* body : bodies) body->isKinematic = false;
    const SeaFish fish = SeaFish::On(*object);
    ASSERT_TRUE(fish);
    fish.HoldFigureStill();
    for (engine::Rigidbody* body : bodies) EXPECT_TRUE(body->isKinematic);
    // Removing the behaviour takes the Fish component off the object. The view turns empty after a
    // frame although the object itself lives on, so emptiness follows the component and not the
    // object.
    fish.RemoveBehaviour();
    Steps(1);
    EXPECT_FALSE(fish);
    EXPECT_EQ(object->GetComponent<Fish>(), nullptr);
    EXPECT_FALSE(object->IsDestroying()) << "the model stays";
}
