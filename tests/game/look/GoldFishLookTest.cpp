// Gold fish on the gold sea of a golden stage, as a player sees them: each picture is taken
// twice, the second time with the fish hidden, so the pixels that change are the fish's and
// the second picture holds the sea right under them. The fish must stand out from that sea,
// at several moments as they swim.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "game/save/UserDataManager.h"
#include "game/sea/Fish.h"
#include "game/sea/FishZone.h"
#include "game/sea/PlayerController.h"
#include "game/sea/Stage.h"
#include "game/ui/UIManager.h"
#include "tests/support/GameSession.h"

namespace {

float Luminance(const engine::Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

class GoldFishLook : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        ServiceSingletonRegistry::ResetAll();
        dir = fs::temp_directory_path() / ("reel_goldfish_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        session.reset();
        std::filesystem::remove_all(dir);
    }
    std::shared_ptr<engine::Texture> Shoot(const std::string& name) {
        const std::filesystem::path path = std::filesystem::current_path() / ("gold_fish_" + name + ".png");
        std::string error;
        EXPECT_TRUE(session->engine.SaveScreenshot(path.string(), &error)) << error;
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto picture = engine::Texture::Decode(bytes, &error);
        EXPECT_NE(picture, nullptr) << error;
        return picture;
    }
    std::vector<engine::GameObject*> GoldFish() const {
        std::vector<engine::GameObject*> fish;
        for (const auto& handle : GameManager::instance()->CurrentStage()->fishZones)
            if (FishZone* zone = handle.Get())
                for (engine::Transform* child : zone->transform().Children())
                    if (child->gameObject().GetComponent<Fish>() && child->gameObject().activeSelf())
                        fish.push_back(&child->gameObject());
        return fish;
    }
    std::filesystem::path dir;
    std::unique_ptr<GameSession> session;
};

}  // namespace

TEST_F(GoldFishLook, GoldFishStandOutFromTheGoldSeaOfAGoldenStage) {
    session = std::make_unique<GameSession>(dir, REEL_SOURCE_DIR "/assets", 0.02f, true);
    ASSERT_TRUE(session->displayReady) << session->displayError;
    ASSERT_TRUE(session->RunUntilPlaying(1000));
    UserDataManager::instance()->SetTutorial(true);
    UserDataManager::instance()->SetStageNo(7);
    UserDataManager::instance()->SetGoldenStage(0);
    GameManager::instance()->LoadStage(std::nullopt);
    GameManager::instance()->GameStart();
    GameManager::instance()->GradientWater(true);  // the gold sea at once
    // Short of the first school, looking at it across the water.
    PlayerController::instance()->Teleport(0.0f, -6.0f);
    session->engine.RunFrames(60);
    UIManager::instance()->SetPopup(PopupType::None);  // the day's missions, met already
    session->engine.RunFrames(30);
    ASSERT_FALSE(GoldFish().empty());

    for (int moment = 0; moment < 3; ++moment) {
        SCOPED_TRACE(moment);
        session->engine.RunFrames(40);
        auto with = Shoot("with_" + std::to_string(moment));
        const std::vector<engine::GameObject*> fish = GoldFish();
        for (engine::GameObject* f : fish) f->SetActive(false);
        auto without = Shoot("without_" + std::to_string(moment));
        for (engine::GameObject* f : fish) f->SetActive(true);
        ASSERT_NE(with, nullptr);
        ASSERT_NE(without, nullptr);
        // The fish's pixels, and how far each is in brightness from the sea under it.
        int fishPixels = 0, standingOut = 0;
        for (int y = 0; y < with->height(); y += 2)
            for (int x = 0; x < with->width(); x += 2) {
                const engine::Color a = with->GetPixel(x, y), b = without->GetPixel(x, y);
                if (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.03f) continue;
                ++fishPixels;
                standingOut += std::fabs(Luminance(a) - Luminance(b)) > 0.25f ? 1 : 0;
            }
        ASSERT_GT(fishPixels, 150) << "gold fish in view";
        const float share = static_cast<float>(standingOut) / fishPixels;
        EXPECT_GT(share, 0.35f) << share * 100.0f << " % of the fish's pixels stand out from the sea";
    }
}
