// The sea as a player sees it around the boat: the fishing-range ring on the water and the
// captain on deck. A model's pixels are found by rendering the same moment twice, the second
// time without the model: the pixels that change are the ones a player sees of it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "game/save/UserDataManager.h"
#include "game/sea/Boat.h"
#include "game/sea/BoatRadar.h"
#include "game/sea/PlayerController.h"
#include "tests/support/GameSession.h"

namespace {

class SeaLook : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        ServiceSingletonRegistry::ResetAll();
        dir = fs::temp_directory_path() / ("reel_sealook_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        session = std::make_unique<GameSession>(dir, REEL_SOURCE_DIR "/assets", 0.02f, true);
        ASSERT_TRUE(session->displayReady) << session->displayError;
        ASSERT_TRUE(session->RunUntilPlaying(1000));
        // The second stage, the first lessons done: the player sails freely.
        UserDataManager::instance()->SetTutorial(true);
        UserDataManager::instance()->SetStageNo(1);
        GameManager::instance()->LoadStage(std::nullopt);
        GameManager::instance()->GameStart();
        session->engine.RunFrames(5);
    }
    void TearDown() override {
        session.reset();
        std::filesystem::remove_all(dir);
    }
    std::vector<uint8_t> Render(const std::string& name) {
        const std::filesystem::path path = std::filesystem::current_path() / ("sea_look_" + name + ".png");
        std::string error;
        EXPECT_TRUE(session->engine.SaveScreenshot(path.string(), &error)) << error;
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(session->engine.renderer().ReadPixels(rgba));
        return rgba;
    }
    // The same moment rendered with `object` shown and hidden.
    std::pair<std::vector<uint8_t>, std::vector<uint8_t>> WithAndWithout(engine::GameObject& object,
                                                                         const std::string& name) {
        auto with = Render(name);
        object.SetActive(false);
        auto without = Render(name + "_without");
        object.SetActive(true);
        return {std::move(with), std::move(without)};
    }
    int Width() const { return session->engine.renderer().width(); }
    int Height() const { return session->engine.renderer().height(); }
    // Whether a pixel within `reach` of the screen point (origin bottom left) differs.
    bool Differs(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, engine::Vector2 at,
                 int reach) const {
        const int cx = static_cast<int>(at.x), cy = Height() - 1 - static_cast<int>(at.y);
        for (int y = cy - reach; y <= cy + reach; ++y)
            for (int x = cx - reach; x <= cx + reach; ++x) {
                if (x < 0 || y < 0 || x >= Width() || y >= Height()) continue;
                const size_t i = (static_cast<size_t>(y) * Width() + x) * 4;
                if (std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) >
                    30)
                    return true;
            }
        return false;
    }
    int ChangedPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) const {
        int changed = 0;
        for (size_t i = 0; i + 3 < a.size(); i += 4)
            changed +=
                std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 30;
        return changed;
    }
    engine::Camera* SeaCamera() const {
        for (engine::Camera* camera : engine::Camera::allCameras())
            if (camera->isActiveAndEnabled()) return camera;
        return nullptr;
    }

    std::filesystem::path dir;
    std::unique_ptr<GameSession> session;
};

}  // namespace

TEST_F(SeaLook, TheFishingRangeRingShowsWholeOverTheWavesAtEveryMoment) {
    PlayerController::instance()->Teleport(0.0f, 30.0f);  // open water, no zone near
    session->engine.RunFrames(60);
    Boat* boat = PlayerController::instance()->CurBoat();
    ASSERT_NE(boat, nullptr);
    engine::Transform* ring = boat->Radar()->transform().Find("Range");
    ASSERT_NE(ring, nullptr);
    engine::GameObject* circle = &ring->Find("Circle")->gameObject();
    engine::Camera* camera = SeaCamera();
    ASSERT_NE(camera, nullptr);
    // Eight moments over four seconds: the swell rises and falls under the ring.
    for (int moment = 0; moment < 8; ++moment) {
        SCOPED_TRACE("moment " + std::to_string(moment));
        session->engine.RunFrames(25);
        auto [with, without] = WithAndWithout(*circle, "ring_" + std::to_string(moment));
        const engine::Vector3 center = ring->position();
        const float radius = ring->lossyScale().x * 0.97f;
        int seen = 0, samples = 0;
        for (int i = 0; i < 90; ++i) {
            const float a = static_cast<float>(i) * 4.0f * engine::Mathf::Deg2Rad;
            const engine::Vector3 point = center + engine::Vector3(std::cos(a), 0.0f, std::sin(a)) * radius;
            const engine::Vector3 screen = camera->WorldToScreenPoint(point);
            if (screen.x < 4 || screen.y < 4 || screen.x > Width() - 4 || screen.y > Height() - 4) continue;
            ++samples;
            seen += Differs(with, without, engine::Vector2(screen.x, screen.y), 2) ? 1 : 0;
        }
        ASSERT_GT(samples, 60);
        EXPECT_GE(seen, samples - 2) << seen << " of " << samples << " points of the ring show";
    }
}

TEST_F(SeaLook, TheCaptainStandsInSightOnEveryBoatNotInsideItsCabin) {
    PlayerController::instance()->Teleport(0.0f, 30.0f);
    // The captain's pixels, over three moments of the boat rocking on the swell.
    auto captainPixels = [&](int boatNo) {
        PlayerController::instance()->RefreshBoat(boatNo);
        session->engine.RunFrames(40);
        Boat* boat = PlayerController::instance()->CurBoat();
        EXPECT_NE(boat, nullptr);
        if (!boat || !boat->humanTransform.Get()) return 0;
        int least = 1 << 30;
        for (int moment = 0; moment < 3; ++moment) {
            session->engine.RunFrames(20);
            auto [with, without] =
                WithAndWithout(boat->humanTransform->gameObject(),
                               "captain_" + std::to_string(boatNo) + "_" + std::to_string(moment));
            least = std::min(least, ChangedPixels(with, without));
        }
        return least;
    };
    const int onTheDinghy = captainPixels(0);  // an open boat: nothing stands in front of him
    ASSERT_GT(onTheDinghy, 400);
    for (int boatNo = 1; boatNo < 8; ++boatNo) {
        SCOPED_TRACE("boat " + std::to_string(boatNo));
        // The camera sits farther back from a bigger boat, so its captain is a little smaller.
        EXPECT_GT(captainPixels(boatNo), onTheDinghy / 2) << "most of the captain is hidden";
    }
}
