/*
 * Drives one particle system by hand through Emit, Play and Simulate, then checks its particles by
 * count or through the list that CollectDrawParticles fills. The fixture puts the system on an
 * object at (10, 0, 5) and stops it, so a test starts idle and sets its own shape, rate and
 * lifetime before anything is emitted. Simulate is the only clock here, and its steps are binary
 * fractions, so ages and cycle times add up without rounding.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* object = engine.scene().CreateGameObject("Splash");
        object->transform().SetPosition({10, 0, 5});
        system = object->AddComponent<ParticleSystem>();
        system->playOnAwake = false;
        system->Stop(true);
    }
    // gtest builds a new fixture for each test, so no scene or particle carries over; system is a
    // borrowed pointer into this engine's scene.
    Engine engine;
    ParticleSystem* system = nullptr;
};

}  // namespace

TEST_F(ParticleSystemTest, RateEmitsOverTimeAndLifetimeEndsParticles) {
    // Steps of 1/16 s keep the arithmetic exact.
    system->rateOverTime = 16.0f;
    system->startLifetime = 0.5f;
    system->duration = 10.0f;
    system->Play();
    // At 16 per second a 1/16 s step emits exactly one particle, so these two are born one step
    // apart.
    system->Simulate(0.0625f);
    system->Simulate(0.0625f);
    EXPECT_EQ(system->particleCount(), 2);
    // Without the argument, living particles stay and go on ageing; only emission ends.
    system->Stop();
    EXPECT_FALSE(system->isPlaying());
    system->Simulate(0.4375f);  // the first is 0.5 s old now
    EXPECT_EQ(system->particleCount(), 1);
    system->Simulate(0.0625f);
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycleAndALoopFiresThemAgain) {
    system->rateOverTime = 0.0f;
    system->startLifetime = 100.0f;
    system->duration = 1.0f;
    system->bursts = {{0.5f, 7}, {0.0f, 3}};  // out of order on purpose
    system->looping = false;
    system->Play();
    system->Simulate(0.25f);
    EXPECT_EQ(system->particleCount(), 3);
    // Time reaches exactly 0.5 here, and a burst fires in the step that ends on its time: 3 + 7 =
    // 10.
    system->Simulate(0.25f);
    EXPECT_EQ(system->particleCount(), 10);
    system->Simulate(1.0f);
    EXPECT_EQ(system->particleCount(), 10);
    EXPECT_FALSE(system->isPlaying());

    system->Clear();
    system->looping = true;
    system->Play();
    // Two full cycles give 10 each; the third is 0.25 s in, past its burst at 0 but short of the
    // one at 0.5.
    for (int i = 0; i < 9; ++i) system->Simulate(0.25f);  // 2.25 cycles
    EXPECT_EQ(system->particleCount(), 10 + 10 + 3);
}

TEST_F(ParticleSystemTest, CircleShapeStartsOnTheDiscAroundTheObject) {
    system->shape = ParticleShape::Ring;
    system->radius = 2.0f;
    system->startSpeed = 0.0f;
    system->Emit(50);
    std::vector<ParticleSystem::DrawParticle> drawn;
    system->CollectDrawParticles(drawn);
    ASSERT_EQ(drawn.size(), 50u);
    for (const auto& p : drawn) {
        EXPECT_NEAR(p.position.y, 0.0f, 1e-4f);
        // Measured from the object's own x and z: the ring puts each particle on the rim, not
        // inside it.
        EXPECT_NEAR(glm::length(Vector2(p.position.x - 10.0f, p.position.z - 5.0f)), 2.0f, 1e-3f);
    }
}

TEST_F(ParticleSystemTest, LocalSpaceParticlesFollowTheObject) {
    system->simulationSpace = ParticleSpace::Local;
    system->shape = ParticleShape::Point;
    system->startSpeed = 0.0f;
    system->Emit(1);
    // Moved after the emission, so the particle can only be drawn at height 3 if the object's
    // present position is applied.
    system->transform().SetPosition({0, 3, 0});
    std::vector<ParticleSystem::DrawParticle> drawn;
    system->CollectDrawParticles(drawn);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].position.y, 3.0f, 1e-5f);
}

TEST_F(ParticleSystemTest, ColourAndSizeChangeOverTheLifetime) {
    system->shape = ParticleShape::Point;
    system->startLifetime = 1.0f;
    system->startSize = 1.0f;
    system->sizeOverLifetimeEnd = 3.0f;
    system->colorOverLifetimeStart = Color(1, 1, 1, 1);
    system->colorOverLifetimeEnd = Color(1, 1, 1, 0);
    system->Emit(1);
    // Half of the 1 s lifetime: size runs from 1 to 3 and gives 2, alpha from 1 to 0 gives 0.5.
    system->Simulate(0.5f);
    std::vector<ParticleSystem::DrawParticle> drawn;
    system->CollectDrawParticles(drawn);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].size, 2.0f, 1e-4f);
    EXPECT_NEAR(drawn[0].color.a, 0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, TheGamesRandomSequenceIsUntouched) {
    Random::InitState(42);
    float expected = Random::Value();
    Random::InitState(42);
    system->Emit(20);
    // The same seed gives the same first value only if Emit drew nothing from the shared sequence,
    // hence the exact comparison.
    EXPECT_EQ(Random::Value(), expected);
}
