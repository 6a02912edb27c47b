// The one pool of idle scene objects: first in, first out, each object once, and an
// object destroyed while it waits drops out.

#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "game/core/HandlePool.h"

namespace {

class HandlePoolTest : public ::testing::Test {
protected:
    engine::GameObject* Make(const char* name) { return engine.scene().CreateGameObject(name); }
    engine::Engine engine;
    HandlePool<engine::GameObject> pool;
};

}  // namespace

TEST_F(HandlePoolTest, HandsOutTheOldestFirstAndNothingWhenEmpty) {
    engine::GameObject* a = Make("a");
    engine::GameObject* b = Make("b");
    engine::GameObject* c = Make("c");
    pool.Return(a);
    pool.Return(b);
    pool.Return(c);
    EXPECT_EQ(pool.Idle(), (std::vector<engine::GameObject*>{a, b, c}));
    EXPECT_EQ(pool.Take(), a);
    pool.Return(a);  // back at the end
    EXPECT_EQ(pool.Take(), b);
    EXPECT_EQ(pool.Take(), c);
    EXPECT_EQ(pool.Take(), a);
    EXPECT_EQ(pool.Take(), nullptr);
    EXPECT_EQ(pool.Count(), 0u);
}

TEST_F(HandlePoolTest, AnObjectReturnedTwiceWaitsOnceInItsFirstPlace) {
    engine::GameObject* a = Make("a");
    engine::GameObject* b = Make("b");
    pool.Return(a);
    pool.Return(b);
    pool.Return(a);
    pool.Return(nullptr);
    EXPECT_EQ(pool.Count(), 2u);
    EXPECT_EQ(pool.Take(), a);
    EXPECT_EQ(pool.Take(), b);
    EXPECT_EQ(pool.Take(), nullptr);  // a is not handed out a second time
}

TEST_F(HandlePoolTest, AnObjectDestroyedWhileItWaitsIsNeverHandedOut) {
    engine::GameObject* gone = Make("gone");
    engine::GameObject* kept = Make("kept");
    pool.Return(gone);
    pool.Return(kept);
    engine.scene().DestroyImmediate(gone);
    EXPECT_EQ(pool.Count(), 1u);
    EXPECT_FALSE(pool.Holds(gone));
    EXPECT_EQ(pool.Take(), kept);
    EXPECT_EQ(pool.Take(), nullptr);
}
