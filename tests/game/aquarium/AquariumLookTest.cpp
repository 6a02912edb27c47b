// Pictures of the aquarium as a player sees it: the tank with several kinds of fish and
// coins lying on the sand, and each of the aquarium's popups over it. The PNGs are left in
// the test's working folder to be looked at.

#include <vector>

#include "AquariumFixture.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/aquarium/UIAquariumButton.h"
#include "game/aquarium/UIPopup_FishList.h"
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

// Mean brightness of a screen rectangle (pixels, origin bottom left), a little inside it.
float MeanBrightness(const engine::Texture& picture, const engine::Rect& area) {
    float sum = 0.0f;
    int samples = 0;
    for (int y = static_cast<int>(area.y) + 8; y < static_cast<int>(area.y + area.height) - 8; y += 4)
        for (int x = static_cast<int>(area.x) + 8; x < static_cast<int>(area.x + area.width) - 8; x += 4) {
            sum += Brightness(picture.GetPixel(x, picture.height() - 1 - y));
            ++samples;
        }
    return samples ? sum / samples : 0.0f;
}

TEST_F(AquariumLook, TheFirstVisitDimsTheTankButNotTheCoinToTapNorTheButtons) {
    ASSERT_TRUE(Start());
    User()->SetStageNo(1);  // the second stage, where the aquarium is first met
    User()->SetReview(true);
    User()->SetTutorialAquarium(false);
    KeepFish(FishType::Fish_01, 200);
    KeepFish(FishType::Fish_05, 200);
    User()->SetNotiNewFish(true);
    session.reset();
    ASSERT_TRUE(StartOffscreen());
    Frames(10);
    // As a player meets it: the lit sea button, then the new fish's list, closed.
    UIAquariumButton::OnHud()->button->onClick.Invoke();
    Frames(100);
    ASSERT_EQ(Game()->CurrentGameStep(), GameStep::Aquarium);
    ASSERT_EQ(UIManager::instance()->CurrentPopup(), PopupType::AquariumFishList);
    UIManager::instance()->GetPopup<UIPopup_FishList>()->exitButton->onClick.Invoke();
    Frames(30);
    ASSERT_TRUE(UIManager::instance()->Focus()->activeSelf()) << "the tutorial dims the tank";
    ASSERT_GE(Aquarium()->CurCoinCount(), 3);
    engine::Camera* camera = Aquarium()->aquariumCamera.Get();
    const std::vector<engine::Button*> buttons = {
        Screen()->exitButton.Get(), Screen()->fishUpgradeButton.Get(), Screen()->autoCollectButton.Get()};
    std::vector<std::shared_ptr<engine::Texture>> dimmed;
    for (int moment = 0; moment < 3; ++moment) {
        SCOPED_TRACE("moment " + std::to_string(moment));
        if (moment > 0) Frames(40);
        dimmed.push_back(Shoot("first_visit_" + std::to_string(moment)));
        ASSERT_NE(dimmed.back(), nullptr);
        const engine::Texture& picture = *dimmed.back();
        // Every coin in open water shows gold through the dim (the spin may turn one edge-on).
        int inView = 0, gold = 0;
        for (FishCoin* coin : Aquarium()->Coins()) {
            engine::Vector3 p =
                camera->WorldToScreenPoint(coin->transform().position() + engine::Vector3(0, 0.42f, 0));
            if (p.y < 300.0f || p.y > 1020.0f || p.x < 10.0f || p.x > 710.0f) continue;
            ++inView;
            const int cx = static_cast<int>(p.x), cy = picture.height() - 1 - static_cast<int>(p.y);
            bool found = false;
            for (int dy = -6; dy <= 6 && !found; ++dy)
                for (int dx = -6; dx <= 6 && !found; ++dx) found = IsGold(picture.GetPixel(cx + dx, cy + dy));
            gold += found ? 1 : 0;
        }
        EXPECT_GE(inView, 3);
        EXPECT_GE(gold * 3, inView * 2) << gold << " of " << inView << " coins show gold";
    }
    // Tapping a coin ends the tutorial: the same buttons, undimmed, are the yardstick.
    FishCoin* first = Aquarium()->Coins().front();
    const engine::Vector3 seen = camera->WorldToScreenPoint(first->transform().position());
    Aquarium()->OnTouchPress(engine::Vector2(seen.x, seen.y));
    Frames(2);
    ASSERT_FALSE(UIManager::instance()->Focus()->activeSelf());
    auto plain = Shoot("first_visit_done");
    ASSERT_NE(plain, nullptr);
    for (size_t moment = 0; moment < dimmed.size(); ++moment)
        for (engine::Button* button : buttons) {
            SCOPED_TRACE(button->gameObject().name() + " at moment " + std::to_string(moment));
            const engine::Rect area = engine::RectTransformUtility::ScreenRect(
                dynamic_cast<engine::RectTransform&>(button->transform()));
            EXPECT_GT(MeanBrightness(*dimmed[moment], area), MeanBrightness(*plain, area) * 0.9f)
                << "a live button looks disabled";
        }
    // The water behind is dimmed while the tutorial points at the coins.
    const engine::Rect water{0.0f, 800.0f, 720.0f, 160.0f};
    EXPECT_LT(MeanBrightness(*dimmed.front(), water), MeanBrightness(*plain, water) * 0.75f);
}
