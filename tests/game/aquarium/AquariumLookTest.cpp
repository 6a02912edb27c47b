// Pictures of the aquarium as a player sees it: the tank with several kinds of fish and
// coins lying on the sand, and each of the aquarium's popups over it. The PNGs are left in
// the test's working folder to be looked at.

#include <vector>

#include "AquariumFixture.h"
#include "engine/render/Texture.h"
#include "game/sea/PlayerController.h"
#include "tests/support/LookShot.h"

namespace {

float Brightness(const engine::Color& c) {
    return (c.r + c.g + c.b) / 3.0f;
}

bool IsGold(const engine::Color& c) {
    return c.r > 0.7f && c.g > 0.5f && c.b < 0.35f && c.r > c.b + 0.4f;
}

class AquariumLook : public AquariumTest {
protected:
    bool StartOffscreen(float frameSeconds = 0.02f) {
        session = std::make_unique<GameSession>(root / "save", root / "assets", frameSeconds, true);
        if (!session->displayReady) {
            ADD_FAILURE() << "no off-screen GL context: " << session->displayError;
            return false;
        }
        bool playing = session->RunUntilPlaying(1000);
        Frames(1);
        return playing;
    }
    std::shared_ptr<engine::Texture> Shoot(const std::string& name) {
        return ShootLook(session->engine, "aquarium_look_" + name);
    }
    // A tank of six kinds with their coins already on the floor.
    bool FillTank() {
        if (!Start()) return false;
        for (FishType fish : {FishType::Fish_01, FishType::Fish_05, FishType::Fish_11, FishType::Fish_19,
                              FishType::Fish_27, FishType::Mermaid})
            KeepFish(fish, 200);
        User()->SetNotiNewFish(false);  // met already: the list does not open by itself
        session.reset();
        if (!StartOffscreen()) return false;
        EnterAquarium();
        Frames(120);
        return true;
    }
};

// Shares of sand-coloured and water-coloured pixels in a band of rows (fractions of the
// height from the top).
struct BandShares {
    float sand = 0, water = 0;
};
BandShares Band(const engine::Texture& picture, float top, float bottom) {
    int sand = 0, water = 0, samples = 0;
    const int from = static_cast<int>(picture.height() * top),
              to = static_cast<int>(picture.height() * bottom);
    for (int y = from; y < to; y += 6)
        for (int x = 0; x < picture.width(); x += 6, ++samples) {
            const engine::Color c = picture.GetPixel(x, y);
            sand += c.r > c.b + 0.08f && c.g > c.b ? 1 : 0;
            water += c.b > c.r + 0.08f ? 1 : 0;
        }
    return {static_cast<float>(sand) / samples, static_cast<float>(water) / samples};
}

}  // namespace

TEST_F(AquariumLook, TheViewStaysOnTheTankThroughAVisitWhereverTheBoatIs) {
    ASSERT_TRUE(Start());
    for (FishType fish : {FishType::Fish_01, FishType::Fish_05, FishType::Fish_11}) KeepFish(fish, 200);
    User()->SetNotiNewFish(false);
    session.reset();
    // Long frames (the fixed steps of each still 0.02 s), so a minute passes in few pictures.
    constexpr float kFrame = 0.25f;
    ASSERT_TRUE(StartOffscreen(kFrame));
    // Far out at sea, as late in the game.
    PlayerController::instance()->Teleport(180.0f, 420.0f);
    Frames(5);
    EnterAquarium();
    struct Moment {
        const char* name;
        float seconds;  // since entering
    };
    float played = 0.0f;
    for (const Moment moment :
         {Moment{"entering", 1.0f}, Moment{"after 20 s", 20.0f}, Moment{"after 60 s", 60.0f}}) {
        SCOPED_TRACE(moment.name);
        Frames(static_cast<int>((moment.seconds - played) / kFrame));
        played = moment.seconds;
        auto picture = Shoot(std::string("visit_") + std::to_string(static_cast<int>(moment.seconds)));
        ASSERT_NE(picture, nullptr);
        // The open water between the gauge and the floor is blue, not sand; the floor fills
        // the lower part.
        const BandShares water = Band(*picture, 0.25f, 0.5f);
        const BandShares floor = Band(*picture, 0.78f, 0.9f);
        EXPECT_GT(water.water, 0.7f) << "water band: " << water.water << " water, " << water.sand << " sand";
        EXPECT_LT(water.sand, 0.1f);
        EXPECT_GT(floor.sand, 0.5f) << "floor band: " << floor.sand << " sand";
    }
}

TEST_F(AquariumLook, TheTankShowsItsFishOverTheSandWithCoinsOnTheFloor) {
    ASSERT_TRUE(FillTank());
    ASSERT_EQ(Aquarium()->FlockDatas().size(), 6u);
    ASSERT_EQ(Aquarium()->CurCoinCount(), 5);
    for (FishCoin* coin : Aquarium()->Coins()) EXPECT_FALSE(coin->IsSinking());
    // Three moments a second apart: the coins spin (edge-on they show little gold) and the
    // fish swim past them.
    std::vector<std::shared_ptr<engine::Texture>> pictures;
    for (int moment = 0; moment < 3; ++moment) {
        if (moment > 0) Frames(50);
        pictures.push_back(Shoot(moment == 0 ? std::string("tank") : "tank_" + std::to_string(moment)));
        ASSERT_NE(pictures.back(), nullptr);
    }
    const auto& picture = pictures.front();
    // Every coin in open water (above the buttons, below the gauge) shows gold where the
    // camera sees it, and the sand fills the lower part.
    engine::Camera* camera = Aquarium()->aquariumCamera.Get();
    int inView = 0, goldCoins = 0;
    for (FishCoin* coin : Aquarium()->Coins()) {
        engine::Vector3 p =
            camera->WorldToScreenPoint(coin->transform().position() + engine::Vector3(0, 0.42f, 0));
        if (p.y < 300.0f || p.y > 1020.0f || p.x < 10.0f || p.x > 710.0f) continue;
        ++inView;
        const int cx = static_cast<int>(p.x), cy = picture->height() - 1 - static_cast<int>(p.y);
        bool gold = false;
        for (const auto& shot : pictures)
            for (int dy = -6; dy <= 6 && !gold; ++dy)
                for (int dx = -6; dx <= 6 && !gold; ++dx) gold = IsGold(shot->GetPixel(cx + dx, cy + dy));
        goldCoins += gold ? 1 : 0;
    }
    EXPECT_GE(inView, 3);
    EXPECT_GE(goldCoins * 3, inView * 2);  // a fish or a rock may hide one
    int sand = 0, samples = 0;
    for (int y = picture->height() * 3 / 4; y < picture->height(); y += 8)
        for (int x = 0; x < picture->width(); x += 8, ++samples) {
            engine::Color c = picture->GetPixel(x, y);
            sand += c.r > c.b && c.g > c.b ? 1 : 0;
        }
    EXPECT_GT(sand, samples / 3);
    // The water above is blue.
    engine::Color water = picture->GetPixel(360, 420);
    EXPECT_GT(water.b, water.r);
}

TEST_F(AquariumLook, EachAquariumPopupSitsOnItsCardOverTheDimmedTank) {
    ASSERT_TRUE(FillTank());
    auto tank = Shoot("tank_for_popups");
    ASSERT_NE(tank, nullptr);
    for (PopupType type : {PopupType::AquariumFishList, PopupType::AquariumAutomatic,
                           PopupType::AquariumCapacityUpgrade, PopupType::AquariumClaim}) {
        SCOPED_TRACE(EnumName(type));
        UIManager::instance()->SetPopup(type);
        Frames(40);
        auto picture = Shoot(EnumName(type));
        ASSERT_NE(picture, nullptr);
        // Beside the card the tank is dimmed; the card itself is light.
        EXPECT_LT(Brightness(picture->GetPixel(12, 640)), Brightness(tank->GetPixel(12, 640)) * 0.75f);
        EXPECT_GT(Brightness(picture->GetPixel(62, 640)), 0.8f);
    }
}
