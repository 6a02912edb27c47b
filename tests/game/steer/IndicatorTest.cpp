/*
 * Runs the marker layer inside a started game, with bare scene objects standing as its targets.
 * The tests ask the layer for a marker of some kind, look it up again by kind and target, and read
 * its state. The target's transform is the key throughout, so the same pointer has to serve for
 * the request, the lookup and the return. Where a marker follows something, frames must run
 * between moving the boat or target and reading the marker.
 */
#include "SeaGame.h"
#include "game/ui/UIIndicator.h"
#include "game/ui/UIIndicatorCircle.h"
#include "game/ui/UIItem_Indicator.h"

namespace {
// The object carries nothing but its name and position. The returned pointer belongs to the game's
// scene, so use it only while the test's game lives.
engine::Transform* Marker(SeaGame& game, const char* name, engine::Vector3 at) {
    engine::GameObject* object = game.engine.scene().CreateGameObject(name);
    object->transform().SetPosition(at);
    return &object->transform();
}
}  // namespace

TEST_F(SeaGameTest, OneRingPerZoneAndReturningAZoneWithoutOneDoesNothing) {
    SeaGame game(saveDir);
    ASSERT_TRUE(game.StartPlaying());
    UIIndicator* layer = UIIndicator::Get();
    ASSERT_NE(layer, nullptr);
    engine::Transform* zone = Marker(game, "Zone_Sell", {0, 0, -24});
    layer->GenerateIndicator(zone);
    // A second request for the same target must find the first ring, so the count stays at one.
    layer->GenerateIndicator(zone);
    EXPECT_EQ(layer->InUse(IndicatorKind::Ring), 1u);
    engine::Transform* other = Marker(game, "Zone_Upgrade", {8, 0, -24});
    // This zone was not given a ring. Besides the count in use, the idle count must stay zero,
    // which shows that nothing was put into the pool by mistake.
    layer->ReturnIndicator(other);
    EXPECT_EQ(layer->InUse(IndicatorKind::Ring), 1u);
    EXPECT_EQ(layer->Idle(IndicatorKind::Ring), 0u);
    // The pointer is taken before the return, so that the recycled ring can be recognised by
    // identity afterwards.
    UIFollow* ring = layer->Marker(IndicatorKind::Ring, zone);
    layer->ReturnIndicator(zone);
    EXPECT_FALSE(ring->gameObject().activeSelf());
    // The returned ring is the one handed out next.
    layer->GenerateIndicator(other);
    EXPECT_EQ(layer->Marker(IndicatorKind::Ring, other), ring);
    // A change of range has to reach a ring that is already out, not just later ones.
    layer->RefreshFishingRange(9.0f);
    EXPECT_FLOAT_EQ(static_cast<UIIndicatorCircle*>(ring)->Dist(), 9.0f);
}

TEST_F(SeaGameTest, ARingSwitchesToItsNearStateInsideSixTenthsOfTheRange) {
    SeaGame game(saveDir);
    ASSERT_TRUE(game.StartPlaying());
    UIIndicator* layer = UIIndicator::Get();
    engine::Transform* zone = Marker(game, "Zone_Sell", {20, 0, 0});
    layer->GenerateIndicator(zone);
    auto* ring = static_cast<UIIndicatorCircle*>(layer->Marker(IndicatorKind::Ring, zone));
    float range = ring->Dist();
    ASSERT_GT(range, 0.0f);
    struct Case {
        float boatX;
        bool near;
    };
    int plays = 0;
    // The positions derive from the ring's own range, so the test holds for another boat range.
    // With a range of 10 the switch lies 6 from the zone: x 15 is 5 away and near, x 13 is 7 away
    // and far, x 14.1 is 5.9 away and near. Far and near alternate, so the ring has to switch both
    // ways.
    for (Case c : {Case{0, false}, Case{20 - range * 0.5f, true}, Case{20 - range * 0.7f, false},
                   Case{20 - range * 0.59f, true}}) {
        game.Player()->Teleport(c.boatX, 0.0f);
        game.engine.RunFrames(2);
        EXPECT_EQ(ring->IsNear(), c.near) << "boat at x " << c.boatX;
        if (c.near) {
            ++plays;
            // On the zone itself, the arrow turned to point down at it.
            EXPECT_NEAR(ring->arrow->localEulerAngles().z, 90.0f, 0.5f);
            EXPECT_TRUE(ring->directionTween->enabled());
        } else {
            EXPECT_FALSE(ring->directionTween->enabled());
            // Far: the marker circles the boat on the zone's side (to the right on screen).
            EXPECT_GT(ring->direction->localPosition().x, 0.0f);
            EXPECT_NEAR(ring->arrow->localEulerAngles().z, 180.0f, 1.0f);  // pointing right
        }
    }
    EXPECT_EQ(plays, 2);
}

TEST_F(SeaGameTest, AnEdgeMarkerForATargetFarRightSitsAtTheRightPaddingPointingRight) {
    SeaGame game(saveDir);
    ASSERT_TRUE(game.StartPlaying());
    UIIndicator* layer = UIIndicator::Get();
    engine::Transform* shark = Marker(game, "Shark", {400, 0, 0});
    layer->GenerateSharkIndicator(shark);
    auto* marker = static_cast<UIItem_Indicator*>(layer->Marker(IndicatorKind::Shark, shark));
    marker->inner = false;
    marker->maxTweenValue = 0.0f;  // no bob, to read the clamped point exactly
    game.engine.RunFrames(1);
    float w = marker->CanvasSize().x;
    // Positions count from the canvas centre. A canvas 1000 wide with a padding of 60 would put
    // the marker at 500 - 60 = 440.
    EXPECT_NEAR(marker->transform().localPosition().x, w / 2 - marker->padding.y, 0.5f);
    EXPECT_TRUE(marker->IsShown());
    // The pointer's picture points down when unrotated, so turning the down vector gives the
    // direction it shows.
    engine::Vector3 pointer = marker->rotateObject->rotation() * engine::Vec::Down;
    EXPECT_NEAR(pointer.x, 1.0f, 0.05f);
    // Once on screen, a marker without `inner` hides.
    shark->SetPosition(game.Position() + engine::Vector3(0, 0, 4));
    game.engine.RunFrames(1);
    EXPECT_FALSE(marker->IsShown());
}

TEST_F(SeaGameTest, HidingTheIndicatorsHidesRingsButNotTheTappableMarkers) {
    SeaGame game(saveDir);
    ASSERT_TRUE(game.StartPlaying());
    UIIndicator* layer = UIIndicator::Get();
    engine::Transform* zone = Marker(game, "Zone_Sell", {0, 0, -24});
    engine::Transform* castaway = Marker(game, "Castaway", {0, 0, 30});
    layer->GenerateIndicator(zone);
    layer->GenerateHelpIndicator(castaway);
    layer->ActiveIndicator(false);
    // This asks activeInHierarchy, which also counts the parents, so it holds whether the ring
    // itself or an object above it is switched off.
    EXPECT_FALSE(layer->Marker(IndicatorKind::Ring, zone)->gameObject().activeInHierarchy());
    EXPECT_TRUE(layer->Marker(IndicatorKind::Help, castaway)->gameObject().activeInHierarchy());
    layer->ActiveIndicator(true);
    EXPECT_TRUE(layer->Marker(IndicatorKind::Ring, zone)->gameObject().activeInHierarchy());
}
