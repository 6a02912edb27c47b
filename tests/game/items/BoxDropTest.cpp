// Where and when power-up boxes drop: the progress thresholds, the minimum stage, the
// placement ahead of the boat inside the buoy lines, and the landing that opens the trigger.

#include "engine/core/Random.h"
#include "tests/game/items/ItemsFixture.h"

// Checks box drops from two sides. The first two tests give the manager their own records after
// Start and move the fishing ratio, by raising its signal or by counting a catch, then read which
// boxes exist. The others skip the manager's choice and call DropBox, which places a box by its
// own rule, to check the spot and the fall. Boxes stay in the stage until destroyed, so a test
// that counts them has to allow for earlier ones.
TEST_F(ItemsTest, ABoxDropsOnlyAtTheCatchThatCrossesItsRatioFromItsMinimumStageOn) {
    struct Case {
        float prev, cur;
        int stageNoReal;
        size_t boxes;
    } cases[] = {
        {0.48f, 0.52f, 2, 1},  // crosses 0.5
        {0.5f, 0.55f, 2, 0},   // 0.5 is not above 0.5: already crossed
        {0.45f, 0.5f, 2, 1},   // reaching it exactly counts
        {0.3f, 0.4f, 2, 0},    // not yet
        {0.48f, 0.52f, 1, 0},  // below the minimum stage
        {0.48f, 0.52f, 3, 1},
    };
    ASSERT_TRUE(Start());
    Items()->itemRvDatas = {Record(ItemType::BoatSpeedUp, 0.5f, 2)};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.prev) + " -> " + std::to_string(c.cur) + " on stage " +
                     std::to_string(c.stageNoReal));
        // The stored number is one below the stage number in the table: stage 2 is stored as 1.
        User()->SetStageNo(c.stageNoReal - 1);
        // Raising the signal by hand gives each case its exact ratios without catching a fish.
        Game()->Signals().FishingRatioChanged.Raise(c.prev, c.cur);
        std::vector<Item_Box*> boxes = Items()->Boxes();
        EXPECT_EQ(boxes.size(), c.boxes);
        for (Item_Box* box : boxes) {
            EXPECT_EQ(box->ItemType(), ItemType::BoatSpeedUp);
            EXPECT_EQ(box->transform().parent(), &CurStage()->transform());  // it goes with its stage
            // Removed at once, or the first case's box would still be counted in the second, which
            // expects none.
            session->engine.scene().DestroyImmediate(&box->gameObject());
        }
    }
}

TEST_F(ItemsTest, ACatchDropsEveryBoxWhoseRatioItCrossesInListOrder) {
    ASSERT_TRUE(Start());
    // The share of one fish. With 4 fish it is 0.25 and the records sit at 0.125, 0.25 and 0.5, so
    // the first catch crosses two of them and the second catch the third.
    const float one = 1.0f / static_cast<float>(CurStage()->AllFishCount());
    Items()->itemRvDatas = {Record(ItemType::CapacityInfinity, one * 0.5f),
                            Record(ItemType::FishVauleUp, one),
                            Record(ItemType::FishingOverPower, one * 2.0f)};
    CurStage()->AddFishingCount();
    std::vector<Item_Box*> boxes = Items()->Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]->ItemType(), ItemType::CapacityInfinity);
    EXPECT_EQ(boxes[1]->ItemType(), ItemType::FishVauleUp);
    CurStage()->AddFishingCount();
    // The two earlier boxes are still there and are not dropped again; only the third is new.
    EXPECT_EQ(Items()->Boxes().size(), 3u);
}

TEST_F(ItemsTest, ABoxLandsAheadOfTheBoatWithinItsRangeAtTheBoatsHeight) {
    ASSERT_TRUE(Start());
    ClearSea();
    const engine::Vector3 p = Player()->transform().position();
    // The spot is random, so the limits are checked over twenty draws.
    for (int i = 0; i < 20; ++i) {
        Item_Box* box = DropBox(ItemType::CapacityInfinity, 6.0f);
        const engine::Vector3 at = box->transform().position();
        // No frame has run since the drop: the box's own position is already the landing spot, at
        // the boat's height, while it has yet to fall.
        EXPECT_GE(at.z, p.z - 1e-4f);
        EXPECT_LE(engine::Vec::Distance(at, p), 6.0f + 1e-3f);
        EXPECT_NEAR(at.y, p.y, 1e-4f);
    }
}

TEST_F(ItemsTest, ABoxWhoseSpotLiesBeyondABuoyLineLandsTwoUnitsInsideIt) {
    ASSERT_TRUE(Start());
    ClearSea();
    const engine::Vector3 p = Player()->transform().position();
    constexpr float kRange = 300.0f;  // far past the fence, which is under 100 units away
    int beyond = 0, inside = 0;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        // The spot the box draws, replayed from the same seed.
        engine::Random::InitState(seed);
        // The draws must follow the box's own order, circle first and length second; another order
        // or an extra draw would replay a different spot.
        const engine::Vector2 circle = engine::Random::InsideUnitCircle();
        // The absolute value folds the half behind the boat forwards: (0.3, -0.4) gives the
        // direction (0.6, 0, 0.8).
        const engine::Vector3 direction =
            engine::Vec::Normalized(engine::Vector3(circle.x, 0.0f, std::abs(circle.y)));
        const float length = engine::Random::Range(0.0f, kRange);
        engine::RaycastHit line;
        // The ray is only as long as the drawn distance, so a hit means that a buoy line lies
        // between the boat and the spot.
        const bool crosses = engine::Physics::Raycast(p, direction, line, length, 1u << SeaLayers::Bouy);
        // The replay has used up draws, so the seed is set again for the real box.
        engine::Random::InitState(seed);
        const engine::Vector3 at = DropBox(ItemType::BoatSpeedUp, kRange)->transform().position();
        // The two units are measured back along the ray: a line hit 80 units out puts the box 78
        // units from the boat.
        const engine::Vector3 expected = crosses ? line.point - direction * 2.0f : p + direction * length;
        EXPECT_NEAR(engine::Vec::Distance(at, expected), 0.0f, 1e-2f);
        EXPECT_TRUE(Game()->IsInsideStage(at));
        (crosses ? beyond : inside) += 1;
    }
    EXPECT_GT(beyond, 5);  // both cases came up
    EXPECT_GT(inside, 5);
}

TEST_F(ItemsTest, ABoxCanBeEnteredOnlyOnceItHasLandedAndShowsTheLookOfItsType) {
    struct Case {
        ItemType type;
        // FishVauleUp shows none of these three looks, hence its row of false.
        bool power, speed, capacity;
    } cases[] = {{ItemType::FishingOverPower, true, false, false},
                 {ItemType::BoatSpeedUp, false, true, false},
                 {ItemType::CapacityInfinity, false, false, true},
                 {ItemType::FishVauleUp, false, false, false}};
    ASSERT_TRUE(Start());
    ClearSea();
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.type));
        // Range 0 leaves no distance to draw, so the box comes down on the boat and its trigger
        // needs no sailing.
        Item_Box* box = DropBox(c.type, 0.0f);
        EXPECT_EQ(Shown(box->power), c.power);
        EXPECT_EQ(Shown(box->speed), c.speed);
        EXPECT_EQ(Shown(box->capacity), c.capacity);
        EXPECT_FALSE(box->IsLanded());
        Seconds(ItemBoxModel::DropSeconds * 0.5f);
        EXPECT_FALSE(box->IsLanded());
        EXPECT_FALSE(Panel()->IsShown());  // the boat is right under it, but it is still falling
        // The second half of the fall, with 0.2 s to spare for the landing and the panel.
        Seconds(ItemBoxModel::DropSeconds * 0.5f + 0.2f);
        EXPECT_TRUE(box->IsLanded());
        EXPECT_TRUE(Panel()->IsShown());
        EXPECT_EQ(Panel()->OfferedItem(), box);
        // Closed before the next case, which expects the panel hidden while its own box falls.
        Panel()->Exit();
        session->engine.scene().Destroy(&box->gameObject());
        Seconds(0.5f);
    }
}
