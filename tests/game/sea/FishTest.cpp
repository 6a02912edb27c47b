// A fish's flight into its slot, its wandering turn, and a sold fish's end.

#include "SeaFixture.h"

namespace {
// The scene holds the object, so the returned pointer is good only until that object is destroyed;
// the test that destroys its target in flight relies on exactly that.
engine::Transform* MakeTarget(const engine::Vector3& at) {
    engine::GameObject* object = engine::Scene::Current()->CreateGameObject("Target");
    object->transform().SetPosition(at);
    return &object->transform();
}
}  // namespace

// The height is the larger of the two: -0.05 against 2 gives 2, and 5 against 2 gives 5. It is
// read straight after SetFly, with no step between, so it has to be settled at launch.
TEST_F(SeaTest, AFishFliesAtItsTargetsHeightWhenTheTargetIsAboveElseAtItsOwn) {
    ASSERT_TRUE(Start());
    struct Case {
        float fishY, targetY, height;
    };
    for (Case c : {Case{-0.05f, 2.0f, 2.0f}, Case{5.0f, 2.0f, 5.0f}}) {
        Fish* fish = SpawnFish("Fish_01", {300.0f, c.fishY, 300.0f});
        fish->SetFly(MakeTarget({305.0f, c.targetY, 300.0f}), nullptr, true);
        EXPECT_FLOAT_EQ(fish->TrajectoryHeight(), c.height)
            << "fish at " << c.fishY << ", target at " << c.targetY;
        EXPECT_EQ(fish->State(), FishState::Fly);
    }
}

TEST_F(SeaTest, TheArcFollowsAMovingTargetAndLandsOnIt) {
    ASSERT_TRUE(Start());
    Fish* fish = SpawnFish("Fish_01", {300.0f, -0.05f, 300.0f});
    engine::Transform* target = MakeTarget({306.0f, 1.0f, 300.0f});
    int arrivals = 0;
    fish->SetFly(
        target, [&] { ++arrivals; }, true);
    // The target moves before each step, so the landing point is compared with the place the
    // target had in that same step. The bound of 60 steps ends the loop if the fish never arrives,
    // and the arrival count below then fails.
    for (int i = 0; i < 60 && arrivals == 0; ++i) {
        target->SetPosition(target->position() + engine::Vector3(0.2f, 0.0f, 0.1f));  // 10 units/s
        Steps(1);
    }
    EXPECT_EQ(arrivals, 1);
    // Landing also hangs the fish under its target, so from then on it is carried along with it.
    EXPECT_EQ(fish->transform().parent(), target);
    EXPECT_NEAR(fish->transform().position().x, target->position().x, 1e-3f);
    EXPECT_NEAR(fish->transform().position().z, target->position().z, 1e-3f);
    EXPECT_EQ(fish->FlyStep(), 3);
}

TEST_F(SeaTest, AFishWhoseTargetIsDestroyedInFlightIsDestroyed) {
    ASSERT_TRUE(Start());
    Fish* fish = SpawnFish("Fish_01", {300.0f, -0.05f, 300.0f});
    // A raw pointer would dangle once the fish is gone; the handle gives null instead and can
    // still be asked.
    engine::Handle<Fish> handle(fish);
    engine::Transform* target = MakeTarget({304.0f, 1.0f, 300.0f});
    fish->SetFly(target, nullptr, true);
    // Three steps put the fish well into its flight, so the loss of the target is met on the way
    // and not at launch.
    Steps(3);
    engine::Scene::Current()->Destroy(&target->gameObject());
    Steps(2);
    EXPECT_FALSE(handle.Get());
}

TEST_F(SeaTest, ARotateSpeedOfOneTurnsAFishOntoItsHeadingEveryStep) {
    // The stream lives only inside the lambda, so the file is closed again before WriteAsset is
    // called.
    std::string fishTable = [&] {
        std::ifstream in(root / "assets/Table/Table_Fish.csv");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    const std::string sardine = "0,Sardine,Fish_01,Fish_01,1,2,0.12,";
    // Without this check a changed row would make find return npos, and replace would throw
    // instead of giving a readable failure.
    ASSERT_NE(fishTable.find(sardine), std::string::npos);
    // Only the seventh field changes, from 0.12 to 1.5. The whole row start is matched so that no
    // other fish with the same number is touched. The table has to be written before Start for the
    // stage to be built from it.
    fishTable.replace(fishTable.find(sardine), sardine.size(), "0,Sardine,Fish_01,Fish_01,1,2,1.5,");
    WriteAsset("Table/Table_Fish.csv", fishTable);
    ASSERT_TRUE(Start());
    FishZone* zone = CurStage()->GetFishZone(0);
    ASSERT_EQ(zone->FishType(), FishType::Fish_01);
    // Every step a moving fish turns fully onto the direction it then travels in that step.
    int checked = 0;
    for (int step = 0; step < 40; ++step) {
        // Positions are taken before the step, because the heading is judged against the movement
        // made within that one step. The list is gathered anew each time.
        std::vector<std::pair<Fish*, engine::Vector3>> before;
        for (Fish* fish : zone->gameObject().GetComponentsInChildren<Fish>())
            before.emplace_back(fish, fish->transform().position());
        Steps(1);
        for (auto [fish, position] : before) {
            engine::Vector3 moved = fish->transform().position() - position;
            // A fish that hardly moved has no usable direction to normalise, so it is left out and
            // not counted.
            if (engine::Vec::Magnitude(moved) < 1e-4f) continue;
            // Both vectors have length one, so a dot product above 0.9999 means an angle of less
            // than about 0.8 degrees.
            EXPECT_GT(glm::dot(engine::Vec::Normalized(moved), fish->transform().forward()), 0.9999f);
            ++checked;
        }
    }
    // If no fish had moved, the loop would have compared nothing and passed; this demands more
    // than 20 real comparisons.
    EXPECT_GT(checked, 20);
}

TEST_F(SeaTest, ASoldFishIsDestroyedOnTheFirstStepBelowMinusThirty) {
    ASSERT_TRUE(Start());
    Fish* fish = SpawnFish("Fish_01", {300.0f, -29.9f, 300.0f});
    engine::Handle<Fish> handle(fish);
    fish->SetFishState(FishState::Sell);
    Steps(2);
    // The fish has to be alive here, since the next line uses the raw pointer. At -29.9 it
    // survives two steps, while at -30.05 it is gone after two.
    ASSERT_TRUE(handle.Get());
    fish->transform().SetPosition({300.0f, -30.05f, 300.0f});
    Steps(2);
    EXPECT_FALSE(handle.Get());
}

TEST_F(SeaTest, ALandedFishStopsSwimmingAndAnAquariumFishLeavesTheWater) {
    ASSERT_TRUE(Start());
    Fish* fish = SpawnFish("Fish_01");
    auto* renderer = fish->gameObject().GetComponentInChildren<engine::MeshRenderer>();
    EXPECT_EQ(renderer->GetFloat("_SwimmingPower"), 1.0f);
    fish->SetFishState(FishState::Die);
    EXPECT_EQ(renderer->GetFloat("_SwimmingPower"), 0.0f);
    fish->SetFishState(FishState::Aquarium);
    EXPECT_EQ(renderer->GetFloat("_UseWater"), 0.0f);
    // Other fish keep swimming: the value is this renderer's own.
    Fish* other = SpawnFish("Fish_01");
    EXPECT_EQ(other->gameObject().GetComponentInChildren<engine::MeshRenderer>()->GetFloat("_SwimmingPower"),
              1.0f);
}

TEST_F(SeaTest, AUniqueFishFliesHigherLandsFacingTheBoatAndCollapsesWhenSold) {
    ASSERT_TRUE(Start());
    ClearSea();
    auto* mermaid = static_cast<Fish_Unique*>(SpawnFish("Mermaid", {300.0f, -0.05f, 300.0f}));
    mermaid->Initialize(nullptr);
    RagdollController* ragdoll = mermaid->ragdollController();
    ASSERT_NE(ragdoll, nullptr);
    ASSERT_EQ(ragdoll->rigidbodies.size(), 3u);
    // Until the sale the bodies are kinematic, so physics does not move them and the fish travels
    // as one piece.
    for (auto& body : ragdoll->rigidbodies) EXPECT_TRUE(body->isKinematic);
    engine::Transform* slot = MakeTarget({304.0f, 1.0f, 300.0f});
    int arrivals = 0;
    mermaid->SetFly(
        slot,
        [&] {
            ++arrivals;
            mermaid->transform().SetLocalPosition(engine::Vec::Zero);
            mermaid->SetFishState(FishState::Die);
        },
        false);
    EXPECT_FLOAT_EQ(mermaid->TrajectoryHeight(), 6.0f);  // the slot's height, raised by 5
    for (int i = 0; i < 200 && arrivals == 0; ++i) Steps(1);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(mermaid->transform().parent(), slot);
    // Facing the boat: its heading is the player's turning part's.
    EXPECT_LT(engine::Quat::Angle(mermaid->transform().rotation(), Player()->Rotate()->rotation()), 10.0f);
    // Selling hands the bodies to physics and puts each on the Container layer; both changes are
    // made within the call, as no step runs before the checks.
    mermaid->SetFishState(FishState::Sell);
    for (auto& body : ragdoll->rigidbodies) {
        EXPECT_FALSE(body->isKinematic);
        EXPECT_EQ(body->gameObject().layer, engine::LayerMask::NameToLayer("Container"));
    }
}
