// Pictures of the sea events as a player sees them from the game camera: the castaway's
// raft, the shark and the wreck ahead of the boat with their markers, and the merchant ship
// moored beside the boat. The PNGs are left in the test's working folder to be looked at.

#include "engine/render/SceneRoot.h"
#include "engine/render/Texture.h"
#include "game/events/Item_Character.h"
#include "game/events/Item_SearchSpot.h"
#include "game/merchant/Item_MerchantShip.h"
#include "tests/game/events/EventsFixture.h"
#include "tests/support/LookShot.h"

// Runs the game on an off-screen display, saves a frame and counts the pixels of an expected
// colour around the screen point of a world position. StartOffscreen has to come first, because it
// makes the session that the object lookups, the camera and the pictures draw on. Each test then
// places the boat, lets the game run for a moment, takes its picture and projects through the same
// camera with no frame run in between, so points and pixels match.
class SeaEventsLook : public EventsTest {
protected:
    bool StartOffscreen() {
        // The stage and its settings go into the assets folder before the session is built on that
        // folder.
        UseEventStage();
        session = std::make_unique<GameSession>(root / "save", root / "assets", 0.02f, true);
        // The failure carries the display's own error text; returning false then stops the test at
        // its ASSERT_TRUE.
        if (!session->displayReady) {
            ADD_FAILURE() << "no off-screen GL context: " << session->displayError;
            return false;
        }
        if (!session->RunUntilPlaying(1000)) return false;
        User()->SetTutorial(true);
        // Set before LoadStage, as in StartOnEventStage, so the stage loads with a castaway
        // waiting.
        User()->SetCharacterRescueNo(3);
        User()->SetEnableRescue(true);
        Game()->LoadStage(std::nullopt);
        Game()->GameStart();
        Steps(2);
        return CurStage() != nullptr;
    }
    std::shared_ptr<engine::Texture> Shoot(const std::string& name) {
        return ShootLook(session->engine, "events_look_" + name);
    }
    engine::Camera* SeaCamera() const {
        return Game()->ingameScene->GetComponent<engine::SceneRoot>()->camera();
    }
    // Pixels passing `test` within `radius` of the screen point of `world`.
    template <class Test>
    static int CountNear(const engine::Texture& picture, engine::Camera& camera, const engine::Vector3& world,
                         int radius, Test test) {
        engine::Vector3 p = camera.WorldToScreenPoint(world);
        // A point behind the camera counts as no pixels, so the caller's minimum fails.
        if (p.z <= 0.0f) return 0;
        // Screen y runs upwards and picture rows downwards: in a picture 640 high, y 600 is row
        // 39.
        const int cx = static_cast<int>(p.x), cy = picture.height() - 1 - static_cast<int>(p.y);
        int n = 0;
        // The area is a square: radius 24 looks at 49 x 49 pixels.
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) n += test(picture.GetPixel(cx + dx, cy + dy)) ? 1 : 0;
        return n;
    }
    static bool Red(const engine::Color& c) { return c.r > 0.55f && c.g < 0.35f && c.b < 0.35f; }
    // A slightly bluish grey: (0.35, 0.38, 0.45) passes, while a clear blue such as (0.1, 0.4,
    // 0.7) does not.
    static bool Grey(const engine::Color& c) {
        return c.b > 0.25f && c.b < 0.65f && std::abs(c.r - c.g) < 0.12f && c.b - c.r < 0.25f && c.b >= c.r;
    }
    // Some reds pass as well, (0.8, 0.2, 0.1) for one, so the place counted matters as much as the
    // colour.
    static bool Brown(const engine::Color& c) { return c.r > 0.3f && c.r > c.g + 0.08f && c.g > c.b + 0.04f; }
};

TEST_F(SeaEventsLook, TheCastawayTheSharkAndTheWreckStandOutAheadOfTheBoat) {
    ASSERT_TRUE(StartOffscreen());
    ClearSea();
    Player()->Teleport(0.0f, -10.0f);
    Item_Character* castaway = Find<Item_Character>("Item_Character");
    Item_SearchSpot* shark = Find<Item_SearchSpot>("Item_Shark");
    Item_SearchSpot* wreck = Find<Item_SearchSpot>("Item_WreckedShip");
    ASSERT_TRUE(castaway && shark && wreck);
    // The three are moved from their stage positions to 12, 20 and 24 units ahead of the boat in
    // z, so that one picture holds them all.
    castaway->transform().SetPosition({-1.0f, 0.0f, 2.0f});
    shark->transform().SetPosition({-9.0f, 0.0f, 10.0f});
    wreck->transform().SetPosition({9.0f, 0.0f, 14.0f});
    Seconds(1.0f);
    auto picture = Shoot("castaway_shark_wreck");
    ASSERT_NE(picture, nullptr);
    engine::Camera* camera = SeaCamera();
    EXPECT_GT(CountNear(*picture, *camera,
                        castaway->transform().position() + engine::Vector3(2.3f, 4.3f, 1.3f), 24, Red),
              20)
        << "the distress flag";
    EXPECT_GT(CountNear(*picture, *camera, wreck->transform().position(), 40, Brown), 200)
        << "the wreck's hull";
    EXPECT_GT(CountNear(*picture, *camera, shark->transform().position(), 60, Grey), 60)
        << "the shark's back";
    EXPECT_EQ(Markers()->InUse(IndicatorKind::Shark), 1u);
    EXPECT_EQ(Markers()->InUse(IndicatorKind::WreckedShip), 1u);
    EXPECT_EQ(Markers()->InUse(IndicatorKind::Help), 1u);
}

TEST_F(SeaEventsLook, TheMerchantShipLiesAtSeaBesideTheBoat) {
    ASSERT_TRUE(StartOffscreen());
    Item_MerchantShip* spot = Find<Item_MerchantShip>("Item_MerchantShip0");
    ASSERT_NE(spot, nullptr);
    // Puts the boat at (-21, -6), to one side of the ship's spot and 14 units short of it in z.
    Player()->Teleport(MerchantX + 5.0f, MerchantZ - 14.0f);
    Seconds(1.5f);
    auto picture = Shoot("merchant_ship");
    ASSERT_NE(picture, nullptr);
    // The bow points at the camera: the red hull shows beside the boat.
    EXPECT_GT(CountNear(*picture, *SeaCamera(),
                        spot->transform().position() + engine::Vector3(0, 0.8f, -6.0f), 90, Red),
              300)
        << "the red hull";
}
