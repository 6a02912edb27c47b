// The tank: kept fish swim with their pitch held, coins sink, land on the floor and catch
// up on the sinking done while the player was at sea.

#include <algorithm>

#include "AquariumFixture.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/aquarium/AquariumLayers.h"
#include "game/aquarium/AquariumStateDump.h"
#include "game/sea/Fish.h"

namespace {
// Degrees the direction points above the horizontal.
float Pitch(const engine::Vector3& direction) {
    // The angle to the flattened direction has no sign, so the sign is taken from y: (0, 1, 1)
    // gives 45 and (0, -1, 1) gives -45.
    const engine::Vector3 flat(direction.x, 0.0f, direction.z);
    const float angle = engine::Vec::Angle(flat, direction);
    return direction.y >= 0.0f ? angle : -angle;
}

// Finds a part by its path below the tank, or the tank itself for an empty name. Gives null when
// the scene or the part is missing, so callers check before use.
engine::GameObject* TankPart(const std::string& name) {
    engine::GameObject* aquarium = GameManager::instance()->aquariumScene.Get();
    engine::Transform* part =
        aquarium ? aquarium->transform().Find(name.empty() ? std::string("Tank") : "Tank/" + name) : nullptr;
    return part ? &part->gameObject() : nullptr;
}
}  // namespace

TEST_F(AquariumTest, EveryKeptFishIsPlacedOnceInFrontOfTheCameraWithItsSize) {
    ASSERT_TRUE(Start());
    User()->NewAquariumFishData(FishType::Fish_04);
    User()->NewAquariumFishData(FishType::Mermaid);
    EnterAquarium();
    const auto& flocks = Aquarium()->FlockDatas();
    ASSERT_EQ(flocks.size(), 2u);
    engine::Camera* camera = Aquarium()->aquariumCamera.Get();
    for (const auto& flock : flocks) {
        AquariumFishController* fish = flock.AquariumFishController.Get();
        ASSERT_NE(fish, nullptr);
        EXPECT_TRUE(fish->IsPlaced());
        ASSERT_NE(fish->Model(), nullptr);
        EXPECT_EQ(fish->Model()->GetComponent<Fish>(), nullptr);  // only the model stays
        // In viewport space x runs from 0 to 1 across the picture and z is the depth before the
        // camera. A tenth of the width is allowed on either side, as a fish may be partly out of
        // the picture.
        engine::Vector3 seen = camera->WorldToViewportPoint(fish->transform().position());
        EXPECT_GT(seen.z, 0.0f);
        EXPECT_GT(seen.x, -0.1f);
        EXPECT_LT(seen.x, 1.1f);
    }
    EXPECT_FLOAT_EQ(flocks[0].AquariumFishController->transform().localScale().x, 1.1f);
    EXPECT_FLOAT_EQ(flocks[1].AquariumFishController->transform().localScale().x, 0.7f);
    // A second visit keeps the places of the first.
    const engine::Vector3 before = flocks[0].AquariumFishController->transform().position();
    // The fish is already placed, so asking again must change nothing; the positions are compared
    // exactly.
    flocks[0].AquariumFishController->RePosition();
    EXPECT_EQ(flocks[0].AquariumFishController->transform().position(), before);
}

TEST_F(AquariumTest, AFishRisingSteeplyKeepsItsNoseWithinThePitchLimit) {
    ASSERT_TRUE(Start());
    User()->NewAquariumFishData(FishType::Fish_04);
    EnterAquarium();
    AquariumFishController* fish = Aquarium()->FlockDatas()[0].AquariumFishController.Get();
    // Starts level, so any pitch measured later comes from the turn toward the target.
    fish->transform().SetRotation(engine::Quat::Identity);
    const engine::Vector3 start = fish->transform().position();
    // 30 up and 3 forward is a climb of about 84 degrees, far steeper than the nose may point.
    fish->SetTargetPosition(start + engine::Vector3(0.0f, 30.0f, 3.0f));
    fish->SetFishState(FishState::Move);
    float highest = -90.0f;
    // The loop ends early if the fish leaves Move, so poses from another state do not enter the
    // highest pitch.
    for (int i = 0; i < 40 && fish->State() == FishState::Move; ++i) {
        Frames(1);
        highest = std::max(highest, Pitch(fish->transform().forward()));
    }
    // Half a degree is left for rounding. Together with the next check this holds the steepest
    // pose to a narrow band around lookHeight, so a fish that never turned up would fail too.
    EXPECT_LE(highest, fish->lookHeight + 0.5f);
    EXPECT_GT(highest, fish->lookHeight - 5.0f);  // it did turn up as far as allowed
    // It rises straight toward the target, not along its nose.
    const engine::Vector3 moved = fish->transform().position() - start;
    // The straight line to the target climbs at about 84 degrees. Moving along the nose would stay
    // near the pitch limit and miss this.
    EXPECT_GT(Pitch(moved), 80.0f);
}

TEST_F(AquariumTest, AnIdleFishThatHasStoppedNeitherTurnsNorMoves) {
    ASSERT_TRUE(Start());
    User()->NewAquariumFishData(FishType::Fish_04);
    EnterAquarium();
    AquariumFishController* fish = Aquarium()->FlockDatas()[0].AquariumFishController.Get();
    for (int i = 0; i < 300 && fish->CurSpeed() > 0.0f; ++i) {  // any speed left is braked away
        // Set again before each frame, so that a state the fish takes up by itself does not start
        // it swimming again.
        fish->SetFishState(FishState::Idle);
        Frames(1);
    }
    fish->SetFishState(FishState::Idle);
    // Braking has to end at exactly 0, not merely close to it, for the fish to count as stopped.
    ASSERT_EQ(fish->CurSpeed(), 0.0f);
    const engine::Vector3 at = fish->transform().position();
    const engine::Quaternion facing = fish->transform().rotation();
    // A target 10 units away gives the fish something to turn and swim to, so staying still is due
    // to its state and not to having arrived.
    fish->SetTargetPosition(at + engine::Vector3(10.0f, 0.0f, 0.0f));
    Frames(10);
    EXPECT_EQ(fish->transform().position(), at);
    EXPECT_EQ(fish->transform().rotation(), facing);
}

TEST_F(AquariumTest, ACoinMadeInTheTankSinksFromItsFishAndLandsOnTheFloor) {
    ASSERT_TRUE(Start());
    User()->NewAquariumFishData(FishType::Fish_04);
    EnterAquarium();
    // The manager is stepped by hand, 60.01 s in all, for exactly one coin. No frames run in
    // between, so neither the fish nor the coin has moved when their positions are compared.
    Aquarium()->FrameStep(60.0f);
    Aquarium()->FrameStep(0.01f);
    ASSERT_EQ(Aquarium()->CurCoinCount(), 1);
    FishCoin* coin = Aquarium()->Coins().front();
    AquariumFishController* fish = Aquarium()->FlockDatas()[0].AquariumFishController.Get();
    EXPECT_EQ(coin->transform().position(), fish->transform().position());
    EXPECT_TRUE(coin->IsSinking());
    // The limit of 600 frames keeps a coin that never lands from hanging the test; the check after
    // the loop then reports it.
    for (int i = 0; i < 600 && coin->IsSinking(); ++i) Frames(1);
    EXPECT_FALSE(coin->IsSinking());
    engine::RaycastHit hit;
    // The mask holds the floor's layer alone, so a fish or another coin beneath cannot pass for
    // the floor. The short reach of 0.2 means that the coin really lies on it.
    EXPECT_TRUE(engine::Physics::Raycast(coin->transform().position(), engine::Vec::Down, hit, 0.2f,
                                         1u << AquariumLayers::Fish_Catch, false));
}

TEST_F(AquariumTest, ACoinStillSinkingWhenThePlayerLeftCatchesUpAtTheNextEntry) {
    struct Case {
        const char* name;
        float speed;
        bool landed;
    };
    // About 2 s away; the coin hangs 12 units over the floor.
    const Case cases[] = {{"the floor within speed x time", 10.0f, true},
                          {"the floor further down", 1.0f, false}};
    ASSERT_TRUE(Start());
    User()->NewAquariumFishData(FishType::Fish_04);
    EnterAquarium();
    // In about 2 s away, speed 10 covers 20 units, more than the 12 down to the floor, so the coin
    // lands. Speed 1 covers only 2, so it does not.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FishCoin* coin = Aquarium()->GenerateCoin();
        coin->speed = c.speed;
        // Comes before the position is set, so that the height of 12 stands whatever place the
        // coin was given here.
        coin->Initialize(nullptr, 5, false, true);
        // The tank is built around the aquarium root, which sits at the world origin.
        coin->transform().SetPosition(engine::Vector3(0.5f, 12.0f, 0.0f));
        Game()->ChangeScene(GameStep::InGame);
        Frames(100);
        ASSERT_FALSE(Game()->aquariumScene->activeSelf());
        // Taken while the aquarium is inactive, as the height from which the coin goes on at the
        // next entry.
        const engine::Vector3 left = coin->transform().position();
        EnterAquarium();
        if (c.landed) {
            EXPECT_FALSE(coin->IsSinking());
            EXPECT_NEAR(coin->transform().position().y, 0.1f, 0.2f);
        } else {
            EXPECT_TRUE(coin->IsSinking());
            // The 2 units that speed 1 would have covered are not applied: a coin that cannot
            // reach the floor goes on from where it was left.
            EXPECT_NEAR(coin->transform().position().y, left.y, 0.2f);  // only the two frames since
        }
        // Given back so that the next case starts without this coin in the tank.
        Aquarium()->ReturnCoin(coin);
    }
}

TEST_F(AquariumTest, AnOfflineCoinWithNoFloorBelowStaysAndKeepsSinking) {
    ASSERT_TRUE(Start());
    User()->NewAquariumFishData(FishType::Fish_04);
    EnterAquarium();
    engine::GameObject* tank = TankPart("");
    ASSERT_NE(tank, nullptr);
    tank->SetActive(false);  // no "Fish_Catch" collider anywhere
    FishCoin* coin = Aquarium()->GenerateCoin();
    coin->Initialize(nullptr, 5, true, true);
    // With no floor to be found the coin still gets a place and counts as sinking, so the
    // following frames carry it on down.
    EXPECT_TRUE(coin->IsPlaced());
    EXPECT_TRUE(coin->IsSinking());
    const float placed = coin->transform().position().y;
    Frames(5);
    EXPECT_LT(coin->transform().position().y, placed);
    // An offline coin over the floor lands at once.
    tank->SetActive(true);
    FishCoin* second = Aquarium()->GenerateCoin();
    second->Initialize(nullptr, 5, true, true);
    // Checked without running a frame, so the landing has to happen inside Initialize.
    EXPECT_FALSE(second->IsSinking());
}

TEST_F(AquariumTest, EveryCoinInSightOnTheSandCanBeTapped) {
    ASSERT_TRUE(Start());
    User()->NewAquariumFishData(FishType::Fish_04);
    EnterAquarium();
    engine::Camera* camera = Aquarium()->aquariumCamera.Get();
    ASSERT_NE(camera, nullptr);
    struct Spot {
        const char* name;
        float x, z;  // on the sand, in the tank's space
    };
    const Spot spots[] = {{"front middle", 0.0f, -8.0f},      {"middle", 0.0f, 4.0f},
                          {"far edge", 0.0f, 15.5f},          {"far left corner", -11.5f, 15.5f},
                          {"far right corner", 11.5f, 15.5f}, {"far edge off centre", 6.0f, 15.0f}};
    int inSight = 0;
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.name);
        FishCoin* coin = Aquarium()->GenerateCoin();
        coin->Initialize(nullptr, 5, false, true);
        coin->transform().SetPosition(engine::Vector3(spot.x, 2.0f, spot.z));
        // The tap is aimed at the resting place, so the coin must have landed before its screen
        // position is taken.
        for (int i = 0; i < 600 && coin->IsSinking(); ++i) Frames(1);
        ASSERT_FALSE(coin->IsSinking());
        const engine::Vector3 seen = camera->WorldToScreenPoint(coin->transform().position());
        // The picture is 720 by 1280. A point at or behind the camera (z of 0 or less) has no
        // usable screen position, so it is ruled out along with those beyond the edges, and the
        // coin is given back.
        if (seen.z <= 0.0f || seen.x < 0.0f || seen.x > 720.0f || seen.y < 0.0f || seen.y > 1280.0f) {
            Aquarium()->ReturnCoin(coin);
            continue;
        }
        ++inSight;
        // Counted just before each tap, so the check asks for exactly one coin less, whatever else
        // is in the tank.
        const int before = Aquarium()->CurCoinCount();
        Aquarium()->OnTouchPress(engine::Vector2(seen.x, seen.y));
        EXPECT_EQ(Aquarium()->CurCoinCount(), before - 1) << "the coin was in sight but out of reach";
    }
    // Keeps the test from passing with nearly every spot skipped as out of sight.
    EXPECT_GE(inSight, 3);
}

TEST_F(AquariumTest, AFingerHeldWhereTheStateDumpSeesACoinCollectsIt) {
    // The autopilot taps the coins where the dump says they are seen, through the normal input.
    ASSERT_TRUE(Start());
    User()->NewAquariumFishData(FishType::Fish_04);
    EnterAquarium();
    FishCoin* coin = Aquarium()->GenerateCoin();
    coin->Initialize(nullptr, 5, false, true);
    coin->transform().SetPosition(engine::Vector3(0.0f, 2.0f, -8.0f));
    for (int i = 0; i < 600 && coin->IsSinking(); ++i) Frames(1);
    ASSERT_FALSE(coin->IsSinking());
    const nlohmann::ordered_json seen = AquariumStateDump::Aquarium()["coinsOnScreen"];
    // Looks for this very coin by its instance id; an entry without an id falls back to 0.
    const auto entry = std::find_if(seen.begin(), seen.end(), [&](const nlohmann::ordered_json& c) {
        return c.value("id", 0) == coin->GetInstanceID();
    });
    // Stops here if the coin is not in the dump, since the end iterator must not be read, and
    // prints what the dump did hold.
    ASSERT_NE(entry, seen.end()) << seen.dump();
    const engine::Vector2 point((*entry)["x"].get<float>(), (*entry)["y"].get<float>());
    const int before = Aquarium()->CurCoinCount();
    // The finger stays down for two frames and lifts in the third. It is set before each frame, so
    // that the frame sees it as normal input.
    for (bool down : {true, true, false}) {
        engine::Input::SetFinger(0, down, point);
        Frames(1);
    }
    EXPECT_EQ(Aquarium()->CurCoinCount(), before - 1);
}
