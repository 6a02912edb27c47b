/*
 * Steps an animator by hand through two small clips and reads the pose back from the transforms.
 * The fixture builds an object with one child and adds both clips, but leaves starting one to the
 * test. A Step moves clip time on and takes a transition whose conditions hold, so parameters are
 * set before the Step meant to see them. The last test leaves the stepping to the engine's frame
 * loop.
 */
#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {

AnimationClip Bob() {
    AnimationClip clip;
    clip.name = "Bob";
    clip.length = 1.0f;
    clip.loop = true;
    // The empty path keys the animator's own object. Values between keys are expected to be
    // linear: at 0.25 s, halfway to the key at 0.5 s, y is 0.5.
    clip.Add("", AnimatedProperty::LocalPosition, {{0.0f, {0, 0, 0}}, {0.5f, {0, 1, 0}}, {1.0f, {0, 0, 0}}},
             false);
    return clip;
}

AnimationClip Catch() {
    AnimationClip clip;
    clip.name = "Catch";
    clip.length = 0.5f;
    clip.Add("Tail", AnimatedProperty::LocalScale, {{0.0f, {1, 1, 1}}, {0.5f, {2, 2, 2}}}, false);
    return clip;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        object = engine.scene().CreateGameObject("Fish");
        // The child's name has to match the path "Tail" in the Catch clip, or the clip would find
        // nothing to scale.
        tail = engine.scene().CreateGameObject("Tail", &object->transform());
        animator = object->AddComponent<Animator>();
        animator->AddClip(Bob());
        animator->AddClip(Catch());
    }
    Engine engine;
    GameObject* object = nullptr;
    GameObject* tail = nullptr;
    Animator* animator = nullptr;
};

}  // namespace

TEST_F(AnimatorTest, PlayingAClipKeysTheTransformOverTime) {
    ASSERT_TRUE(animator->Play("Bob"));
    animator->Step(0.25f);
    EXPECT_NEAR(object->transform().localPosition().y, 0.5f, 1e-5f);
    animator->Step(0.25f);
    EXPECT_NEAR(object->transform().localPosition().y, 1.0f, 1e-5f);
    // 0.5 + 0.75 = 1.25 s, and taking off the length of 1 s leaves 0.25 s.
    animator->Step(0.75f);  // loops round to 0.25 s
    EXPECT_NEAR(animator->clipTime(), 0.25f, 1e-5f);
    EXPECT_NEAR(object->transform().localPosition().y, 0.5f, 1e-5f);
    EXPECT_FALSE(animator->Play("NoSuchClip"));
    EXPECT_EQ(animator->currentClip(), "Bob");
}

TEST_F(AnimatorTest, AOneShotClipHoldsItsLastPoseOnChildren) {
    animator->Play("Catch");
    animator->Step(2.0f);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_NEAR(tail->transform().localScale().x, 2.0f, 1e-5f);
}

TEST_F(AnimatorTest, ATriggerRunsItsTransitionOnceAndIsConsumed) {
    // The source name is empty, yet the transition fires while Bob plays.
    animator->AddTransition({"", "Catch", {{"Catch", AnimatorCondition::Mode::If, 0.0f}}, false, 1.0f});
    animator->Play("Bob");
    animator->Step(0.1f);
    EXPECT_EQ(animator->currentClip(), "Bob");
    animator->SetTrigger("Catch");
    EXPECT_TRUE(animator->GetTrigger("Catch"));
    animator->Step(0.1f);
    EXPECT_EQ(animator->currentClip(), "Catch");
    EXPECT_FALSE(animator->GetTrigger("Catch"));
    animator->ResetTrigger("Catch");
    // Set and reset with no Step between them leaves nothing pending, so Bob keeps playing below.
    animator->SetTrigger("Catch");
    animator->ResetTrigger("Catch");
    animator->Play("Bob");
    animator->Step(0.1f);
    EXPECT_EQ(animator->currentClip(), "Bob");
}

TEST_F(AnimatorTest, BoolAndFloatConditionsChooseTheClip) {
    animator->AddTransition(
        {"Bob",
         "Catch",
         {{"Move", AnimatorCondition::Mode::If, 0.0f}, {"Speed", AnimatorCondition::Mode::Greater, 2.0f}},
         false,
         1.0f});
    animator->Play("Bob");
    animator->SetBool("Move", true);
    // Both conditions must hold: Move is true, but 1 is not greater than 2.
    animator->SetFloat("Speed", 1.0f);
    animator->Step(0.1f);
    EXPECT_EQ(animator->currentClip(), "Bob");
    animator->SetFloat("Speed", 3.0f);
    animator->Step(0.1f);
    EXPECT_EQ(animator->currentClip(), "Catch");
    animator->SetInteger("Level", 3);
    EXPECT_EQ(animator->GetInteger("Level"), 3);
    EXPECT_TRUE(animator->GetBool("Move"));
    EXPECT_FALSE(animator->GetBool("Unknown"));
}

TEST_F(AnimatorTest, ClipSpeedAndSpeedParameterScaleTime) {
    animator->SetClipSpeed("Bob", 2.0f);
    animator->SetClipSpeedParameter("Bob", "Speed");
    animator->SetFloat("Speed", 0.5f);
    animator->Play("Bob");
    animator->Step(0.3f);
    // The fixed speed and the parameter multiply: 0.3 * 2 * 0.5 = 0.3 s.
    EXPECT_NEAR(animator->clipTime(), 0.3f, 1e-5f);
    animator->SetFloat("Speed", 0.0f);
    animator->Step(0.3f);
    EXPECT_NEAR(animator->clipTime(), 0.3f, 1e-5f);
}

TEST_F(AnimatorTest, UpdateFollowsGameTime) {
    animator->defaultClip = "Bob";
    engine.RunFrames(15);  // 0.25 s of game time; the clip starts before the first update
    EXPECT_NEAR(animator->clipTime(), 15.0f / 60.0f, 1e-4f);
}
