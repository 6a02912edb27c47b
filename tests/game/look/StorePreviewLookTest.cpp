// What a store previews, as a player sees it: the boat at the shop and the captain at the
// costume store show in the band of sea between the top bar and the store's panel. Each
// picture is taken twice, the second time without the previewed model; the pixels that
// change are the model's.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/render/Texture.h"
#include "game/dock/ShopArea.h"
#include "game/save/UserDataManager.h"
#include "game/sea/Boat.h"
#include "game/sea/PlayerController.h"
#include "game/sea/Stage.h"
#include "tests/support/GameSession.h"
#include "tests/support/LookShot.h"

namespace {

class StorePreviewLook : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        ServiceSingletonRegistry::ResetAll();
        dir = fs::temp_directory_path() / ("reel_preview_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        session.reset();
        std::filesystem::remove_all(dir);
    }
    std::shared_ptr<engine::Texture> Shoot(const std::string& name) {
        return ShootLook(session->engine, "store_preview_" + name);
    }
    std::filesystem::path dir;
    std::unique_ptr<GameSession> session;
};

// Share of the pixels of rows [top, bottom) (fractions from the top) that differ.
float ChangedShare(const engine::Texture& a, const engine::Texture& b, float top, float bottom) {
    int changed = 0, samples = 0;
    for (int y = static_cast<int>(a.height() * top); y < static_cast<int>(a.height() * bottom); y += 2)
        for (int x = 0; x < a.width(); x += 2, ++samples) {
            const engine::Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            changed += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 0.15f ? 1 : 0;
        }
    return samples ? static_cast<float>(changed) / samples : 0.0f;
}

}  // namespace

TEST_F(StorePreviewLook, TheShopsBoatAndTheCostumeStoresCaptainShowAboveThePanel) {
    struct Case {
        const char* name;
        DockZone zone;
        bool captainOnly;  // the costume store previews the captain, the shop the whole boat
    };
    for (const Case c : {Case{"shop", DockZone::Shop, false}, Case{"costume", DockZone::Costume, true}}) {
        SCOPED_TRACE(c.name);
        session.reset();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        session = std::make_unique<GameSession>(dir, REEL_SOURCE_DIR "/assets", 0.02f, true);
        ASSERT_TRUE(session->displayReady) << session->displayError;
        ASSERT_TRUE(session->RunUntilPlaying(1000));
        // The second stage, tutorial done: every store of the dock is open.
        UserDataManager::instance()->SetTutorial(true);
        UserDataManager::instance()->SetStageNo(1);
        GameManager::instance()->LoadStage(std::nullopt);
        GameManager::instance()->GameStart();
        PlayerController::instance()->Teleport(0.0f, 0.0f);
        session->engine.RunFrames(5);
        engine::GameObject* pad = ShopArea::Of(GameManager::instance()->CurrentStage())->Zone(c.zone);
        ASSERT_NE(pad, nullptr);
        const engine::Vector3 at = pad->transform().position();
        PlayerController::instance()->Teleport(at.x, at.z);
        session->engine.RunFrames(150);  // the store opens and the camera settles on its view
        auto with = Shoot(std::string(c.name) + "_with");
        Boat* boat = PlayerController::instance()->CurBoat();
        ASSERT_NE(boat, nullptr);
        engine::GameObject* model = c.captainOnly ? &boat->humanTransform->gameObject() : &boat->gameObject();
        model->SetActive(false);
        session->engine.RunFrames(1);
        auto without = Shoot(std::string(c.name) + "_without");
        model->SetActive(true);
        ASSERT_NE(with, nullptr);
        ASSERT_NE(without, nullptr);
        // Between the top bar and the panel's title (about 18 % to 37 % of the height).
        const float seen = ChangedShare(*with, *without, 0.18f, 0.37f);
        EXPECT_GT(seen, 0.04f) << "the previewed model covers " << seen * 100.0f << " % of the band";
    }
}
