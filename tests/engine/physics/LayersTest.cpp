// Layer names and the collision matrix.

#include "PhysicsTestScene.h"

namespace physics_test {
namespace {

TEST(Layers, NamesMapBothWaysAndBuildMasks) {
    Layers layers;
    EXPECT_EQ(layers.NameToLayer("Default"), 0);
    EXPECT_EQ(layers.NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(layers.NameToLayer("UI"), 5);
    EXPECT_EQ(layers.NameToLayer("Container"), -1);
    EXPECT_EQ(layers.NameToLayer(""), -1);
    layers.SetLayerName(12, "Container");
    layers.SetLayerName(13, "Fish_Catch");
    // Layer 40 has no bit in a 32-bit mask, so the name is dropped and neither lookup finds it
    // afterwards.
    layers.SetLayerName(40, "Nowhere");
    EXPECT_EQ(layers.NameToLayer("Container"), 12);
    EXPECT_EQ(layers.LayerToName(13), "Fish_Catch");
    EXPECT_EQ(layers.LayerToName(3), "");
    EXPECT_EQ(layers.LayerToName(40), "");
    EXPECT_EQ(layers.NameToLayer("Nowhere"), -1);
    // An unknown name adds no bit and doesn't spoil the rest: 4096 + 8192 = 12288.
    EXPECT_EQ(layers.GetMask({"Container", "Fish_Catch", "Unknown"}), (1u << 12) | (1u << 13));
}

TEST(Layers, IgnoringACollisionIsSymmetricAndMovesTheRevision) {
    Layers layers;
    uint64_t start = layers.Revision();
    EXPECT_FALSE(layers.GetIgnoreLayerCollision(3, 7));
    layers.IgnoreLayerCollision(3, 7);
    EXPECT_TRUE(layers.GetIgnoreLayerCollision(7, 3));
    EXPECT_FALSE(layers.Collide(3, 7));
    // In a fresh table every layer meets every other, so ignoring one pair clears just bit 7 in
    // the mask of layer 3.
    EXPECT_EQ(layers.CollisionMask(3), ~(1u << 7));
    EXPECT_GT(layers.Revision(), start);
    uint64_t afterIgnore = layers.Revision();
    // The pair is already ignored, whichever way round it is named. The revision counts real
    // changes, not calls.
    layers.IgnoreLayerCollision(7, 3);  // no change
    EXPECT_EQ(layers.Revision(), afterIgnore);
    layers.IgnoreLayerCollision(3, 3);
    EXPECT_FALSE(layers.Collide(3, 3));
    layers.IgnoreLayerCollision(7, 3, false);
    EXPECT_TRUE(layers.Collide(3, 7));
    layers.IgnoreLayerCollision(-1, 50);  // out of range: warned and ignored
    // Clamping -1 and 50 to the nearest valid layers would have switched off this very pair, 0 and
    // 31.
    EXPECT_TRUE(layers.Collide(0, 31));
}

TEST_F(PhysicsScene, LayerMaskShorthandsReadTheWorldsTable) {
    physics().layers().SetLayerName(9, "Fish");
    EXPECT_EQ(LayerMask::NameToLayer("Fish"), 9);
    EXPECT_EQ(LayerMask::LayerToName(9), "Fish");
    // Bits 9 and 5 give 512 + 32 = 544.
    EXPECT_EQ(LayerMask::GetMask("Fish", "UI"), (1u << 9) | (1u << 5));
    Physics::IgnoreLayerCollision(9, 5);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(5, 9));
}

}  // namespace
}  // namespace physics_test
