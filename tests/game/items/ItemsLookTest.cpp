// A picture of the sea as a player sees it while power-ups run: a box falling onto the
// water ahead of the boat, a landed box beside it, and the countdowns on the HUD. The PNG is
// left in the test's working folder to be looked at.

#include <algorithm>

#include "engine/render/SceneRoot.h"
#include "engine/render/Texture.h"
#include "game/offers/UIReward.h"
#include "tests/game/items/ItemsFixture.h"
#include "tests/support/LookShot.h"

namespace {
// The crate's gold bands and the float ring's red read apart from the blue sea.
bool IsWarm(const engine::Color& c) {
    return c.r > 0.45f && c.r > c.b + 0.2f;
}
}  // namespace

class ItemsLook : public ItemsTest {
protected:
    bool StartOffscreen() {
        session = std::make_unique<GameSession>(root / "save", root / "assets", 0.02f, true);
        if (!session->displayReady) {
            ADD_FAILURE() << "no off-screen GL context: " << session->displayError;
            return false;
        }
        bool playing = session->RunUntilPlaying(1000);
        Steps(1);
        return playing;
    }
    std::shared_ptr<engine::Texture> Shoot(const std::string& name) {
        return ShootLook(session->engine, "items_look_" + name);
    }
    // Whether a warm pixel lies within `radius` of the screen point of `world`.
    static bool WarmNear(const engine::Texture& picture, engine::Camera& camera, const engine::Vector3& world,
                         int radius) {
        engine::Vector3 p = camera.WorldToScreenPoint(world);
        if (p.z <= 0.0f) return false;
        const int cx = static_cast<int>(p.x), cy = picture.height() - 1 - static_cast<int>(p.y);
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                if (IsWarm(picture.GetPixel(cx + dx, cy + dy))) return true;
        return false;
    }
};

TEST_F(ItemsLook, ABoxFallsOntoTheSeaAheadOfTheBoatWhileTheCountdownsRunOnTheHud) {
    ASSERT_TRUE(StartOffscreen());
    ClearSea();
    Items()->itemRvDatas = {Record(ItemType::CapacityInfinity, 2.0f, 1, 65),
                            Record(ItemType::BoatSpeedUp, 2.0f, 1, 45)};
    Items()->RegistItemRv(ItemType::CapacityInfinity);
    Items()->RegistItemRv(ItemType::BoatSpeedUp);
    const engine::Vector3 boat = Player()->transform().position();
    Item_Box* landed = DropBox(ItemType::BoatSpeedUp, 0.0f);
    landed->transform().SetPosition(boat + engine::Vector3(-5.0f, 0.0f, 9.0f));
    Seconds(2.0f);
    Item_Box* falling = DropBox(ItemType::FishingOverPower, 0.0f);
    falling->transform().SetPosition(boat + engine::Vector3(4.0f, 0.0f, 8.0f));
    Seconds(ItemBoxModel::DropSeconds * 0.45f);
    ASSERT_FALSE(falling->IsLanded());
    ASSERT_TRUE(landed->IsLanded());
    auto picture = Shoot("box_and_countdowns");
    ASSERT_NE(picture, nullptr);
    engine::Camera* camera = Game()->ingameScene->GetComponent<engine::SceneRoot>()->camera();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(
        WarmNear(*picture, *camera, landed->transform().position() + engine::Vector3(0, 0.6f, 0), 14));
    // The falling box is seen in the air above its spot, not yet on the water.
    engine::Transform* drop = &falling->landingTween->transform();
    EXPECT_GT(drop->position().y, 2.0f);
    EXPECT_TRUE(WarmNear(*picture, *camera, drop->position() + engine::Vector3(0, 0.6f, 0), 14));
    EXPECT_EQ(Countdowns()->ShownTime(ItemType::CapacityInfinity), "01:03");
    EXPECT_EQ(Countdowns()->ShownTime(ItemType::BoatSpeedUp), "00:43");
}

TEST_F(ItemsLook, TheOfferPanelAndTheInstantOfferButtonReadOverTheSea) {
    ASSERT_TRUE(StartOffscreen());
    ClearSea();
    User()->SetStageNo(1);
    Items()->itemRvDatas = {Record(ItemType::CapacityInfinity, 2.0f, 1, 60, PriceType::Gem, 10)};
    BoxUnderBoat(ItemType::CapacityInfinity);
    InstanceRVData offer;
    offer.InstanceRvType = InstanceRvType::Gem;
    offer.RewardAmount = engine::Vector2(5.0f, 5.0f);
    offer.RewardTime = 30.0f;
    UIReward::Find()->Setting(&offer, 1.0f);
    Seconds(1.0f);
    ASSERT_TRUE(Panel()->IsShown());
    auto picture = Shoot("offer_panel");
    ASSERT_NE(picture, nullptr);
    // The card's gold rim and the offer button's gold rim stand out from the blue sea.
    auto goldAround = [&](engine::Transform& t) {
        engine::Vector3 p = t.position();  // UI world positions are screen pixels
        const int cx = static_cast<int>(p.x), cy = picture->height() - 1 - static_cast<int>(p.y);
        int gold = 0;
        for (int dy = -160; dy <= 160; dy += 2)
            for (int dx = -360; dx <= 360; dx += 2) {
                engine::Color c = picture->GetPixel(std::clamp(cx + dx, 0, picture->width() - 1),
                                                    std::clamp(cy + dy, 0, picture->height() - 1));
                gold += c.r > 0.8f && c.g > 0.6f && c.b < 0.35f ? 1 : 0;
            }
        return gold;
    };
    EXPECT_GT(goldAround(Panel()->tween->transform()), 100);
    EXPECT_GT(goldAround(*UIReward::Find()->RewardTranform()), 50);
}
