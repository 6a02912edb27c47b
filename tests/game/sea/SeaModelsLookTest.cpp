// The models as a player sees them: each boat model and each fish kind rendered alone
// off-screen must look different from every other (colour or size), and the lineup is
// written to the build folder for a look by eye.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Prefabs.h"
#include "game/core/Enums.h"
#include "game/core/ServiceSingleton.h"
#include "game/sea/SeaModels.h"
#include "game/sea/SeaPrefabs.h"

namespace {

// Draws one model at a time into a small off-screen frame, reads the pixels back and boils them
// down to a pixel count and a mean colour, so that two models can be compared by numbers. The
// fixture starts an engine and adds a camera; Render then places a single prefab, aims, draws,
// reads and destroys it before the next one is made. Most tests gather these records and compare
// them pair by pair. The last test compares two raw frames of the same mesh instead, since a mean
// would hide a small hole.
struct Look {
    std::string name;
    int pixels = 0;             // pixels that are not background
    float r = 0, g = 0, b = 0;  // their mean colour
};

class SeaModelsLook : public ::testing::Test {
protected:
    static constexpr int Size = 160;
    void SetUp() override {
        // The registry outlives a single test, so it is reset before the engine starts and again
        // once the engine is gone.
        ServiceSingletonRegistry::ResetAll();
        engine::EngineOptions options;
        options.display.mode = engine::DisplayMode::Offscreen;
        options.display.width = Size;
        options.display.height = Size;
        game = std::make_unique<engine::Engine>(options);
        std::string error;
        // A failed assertion in SetUp makes GoogleTest skip the test body, so no test goes on with
        // a null camera.
        ASSERT_TRUE(game->Init(&error)) << error;
        // Render instantiates by path, so the templates have to be registered first.
        SeaPrefabs::RegisterAll();
        engine::GameObject* cameraObject = game->scene().CreateGameObject("Main Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        // Black matters: Render tells model from background by brightness alone.
        camera->backgroundColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    }
    void TearDown() override {
        // The scene is emptied while its engine still exists; the camera pointer is invalid from
        // here on.
        game->scene().Clear();
        game.reset();
        ServiceSingletonRegistry::ResetAll();
    }

    // Renders one template alone, seen from above and behind at `distance` (or from the front
    // and a little above, as the close-up of a unique fish shows it).
    Look Render(const std::string& path, float distance, bool front = false) {
        engine::GameObject* object = engine::Prefabs::Instantiate(path, nullptr);
        // Both offsets keep the eye about `distance` from the origin. At 4 the rear view stands at
        // (0, 3.2, -2.4), exactly 4 away; at 5 the front view stands at (0, 2.5, 4.25), about 4.9
        // away.
        camera->transform().SetPosition(front ? engine::Vector3(0.0f, distance * 0.5f, distance * 0.85f)
                                              : engine::Vector3(0.0f, distance * 0.8f, -distance * 0.6f));
        // The negated position points from the eye back to the origin, where the model is
        // expected.
        camera->transform().SetRotation(engine::Quat::LookRotation(-camera->transform().position()));
        game->renderer().RenderFrame(game->scene(), engine::DrawList2D());
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(game->renderer().ReadPixels(rgba));
        // Destroyed at once, or it would still stand in the picture of the next model.
        game->scene().DestroyImmediate(object);
        // Kept for a look by eye.
        std::filesystem::create_directories(REEL_BINARY_DIR "/sea_looks");
        // "Prefabs/Fish/Orca" becomes "Orca", and the front view "Orca_front", so the two pictures
        // don't overwrite each other.
        std::string file = path.substr(path.rfind('/') + 1) + (front ? "_front" : "");
        engine::WritePng(REEL_BINARY_DIR "/sea_looks/" + file + ".png", Size, Size, rgba);
        Look look;
        look.name = path;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
            // The sum runs over 0-255 channels: (3, 4, 4) gives 11 and is background, (4, 4, 4)
            // gives 12 and counts.
            if (rgba[i] + rgba[i + 1] + rgba[i + 2] < 12) continue;
            ++look.pixels;
            look.r += rgba[i] / 255.0f, look.g += rgba[i + 1] / 255.0f, look.b += rgba[i + 2] / 255.0f;
        }
        // The sums become means here. With nothing drawn they stay zero, which avoids dividing by
        // zero.
        if (look.pixels > 0) look.r /= look.pixels, look.g /= look.pixels, look.b /= look.pixels;
        return look;
    }

    // Either a colour distance above 0.04 (about 10 of 255 steps in one channel) or a size ratio
    // above 1.12 is enough. With equal colours, 1000 against 1130 pixels differ and 1000 against
    // 1100 don't. The lower bound of 1 keeps an empty picture from dividing by zero.
    static bool Differ(const Look& a, const Look& b) {
        float colour =
            std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
        float area =
            static_cast<float>(std::max(a.pixels, b.pixels)) / std::max(1, std::min(a.pixels, b.pixels));
        return colour > 0.04f || area > 1.12f;
    }

    // Compares each pair once and goes on after a failure, so one run names every clash. An empty
    // list passes, so a caller that needs a certain number of looks checks it itself.
    static void ExpectAllDiffer(const std::vector<Look>& looks) {
        for (size_t i = 0; i < looks.size(); ++i) {
            EXPECT_GT(looks[i].pixels, 100) << looks[i].name << " is hardly visible";
            for (size_t j = i + 1; j < looks.size(); ++j)
                EXPECT_TRUE(Differ(looks[i], looks[j])) << looks[i].name << " looks like " << looks[j].name;
        }
    }

    std::unique_ptr<engine::Engine> game;
    engine::Camera* camera = nullptr;
};

TEST_F(SeaModelsLook, EveryBoatModelLooksDifferent) {
    std::vector<Look> looks;
    // One distance for all boats, so their pixel counts can be compared directly.
    for (const SeaModels::BoatLook& boat : SeaModels::BoatLooks())
        looks.push_back(Render("Prefabs/Boat/" + boat.prefabName, 16.0f));
    // Also guards front() and back() below against an empty list. The size check relies on the
    // list running from the smallest model to the biggest.
    ASSERT_EQ(looks.size(), 8u);
    ExpectAllDiffer(looks);
    // Bigger models are bigger on screen.
    EXPECT_GT(looks.back().pixels, looks.front().pixels * 2);
}

// Names are padded to two digits, Fish_01 to Fish_30, and the gold fish makes 31 looks. Unique
// fish are drawn from the same 4 units as the sardine, because the pixel ratio means nothing
// across different distances.
TEST_F(SeaModelsLook, EveryFishKindOfTheStagesLooksDifferentAndUniqueFishStandOut) {
    std::vector<Look> looks;
    for (int i = 1; i <= 30; ++i)
        looks.push_back(
            Render(std::string("Prefabs/Fish/Fish_") + (i < 10 ? "0" : "") + std::to_string(i), 4.0f));
    looks.push_back(Render("Prefabs/Fish/GoldFish", 4.0f));
    ExpectAllDiffer(looks);
    const Look sardine = looks.front();
    for (const char* unique : {"Mermaid", "PatrickStar", "Sponge", "Dolphin", "Orca", "Narwhal"}) {
        Look look = Render(std::string("Prefabs/Fish/") + unique, 4.0f);
        EXPECT_GT(look.pixels, sardine.pixels * 2) << unique << " is not clearly bigger than a sardine";
        EXPECT_TRUE(Differ(look, sardine)) << unique;
    }
}

// Walks the enum instead of a fixed list, so a new fish type is covered as soon as it is added.
// Unique fish are drawn from 7 units and the others from 4, so pixel counts of the two groups are
// not on one scale.
TEST_F(SeaModelsLook, EveryFishTypeRendersItsOwnLookAndStageMatesDifferOnScreen) {
    std::map<std::string, Look> looks;
    for (const auto& [type, name] : EnumNames<FishType>::Entries())
        looks[std::string(name)] =
            Render("Prefabs/Fish/" + std::string(name), IsUniqueFish(type) ? 7.0f : 4.0f);
    std::vector<Look> all;
    for (const auto& [name, look] : looks) all.push_back(look);
    ExpectAllDiffer(all);
    // The close-up: each unique creature seen from the front fills a good part of the view.
    for (const auto& [type, name] : EnumNames<FishType>::Entries()) {
        if (!IsUniqueFish(type)) continue;
        // A twentieth of the 160 x 160 frame is 1280 pixels.
        EXPECT_GT(Render("Prefabs/Fish/" + std::string(name), 5.0f, true).pixels, Size * Size / 20) << name;
    }
    // Kinds that swim together differ by a clear colour on screen, not only by size.
    const std::vector<std::vector<std::string>> stageMates = {
        {"Fish_01", "Fish_02", "Fish_03"},
        {"Fish_03", "Fish_04", "Fish_05"},
        {"Fish_05", "Fish_06", "Fish_07", "Fish_08"},
        {"Fish_07", "Fish_08", "Fish_09", "Fish_10", "OldFish_01"},
        {"Fish_09", "Fish_10", "Fish_11", "Fish_12", "Fish_13", "OldFish_02"},
        {"Fish_11", "Fish_12", "Fish_13", "Fish_14", "Fish_15", "OldFish_03"},
        {"Fish_17", "Fish_18", "Fish_19", "Fish_20", "Fish_21", "Fish_22"},
        {"Fish_23", "Fish_24", "Fish_25", "Fish_26", "Fish_27", "Fish_28"},
    };
    // Colour only, unlike Differ, so that a difference in size can't make up for similar colours.
    auto colour = [](const Look& a, const Look& b) {
        return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
    };
    // The limit of 0.07 is stricter than the 0.04 of Differ, as these kinds are seen side by side.
    for (const auto& stage : stageMates)
        for (size_t i = 0; i < stage.size(); ++i)
            for (size_t j = i + 1; j < stage.size(); ++j)
                EXPECT_GT(colour(looks[stage[i]], looks[stage[j]]), 0.07f) << stage[i] << " and " << stage[j];
}

}  // namespace

// Draws each body twice from the same eye, once with both face sides and once with front faces
// only, and expects nearly the same picture. Both detail levels are covered.
TEST_F(SeaModelsLook, EveryFishBodyLooksTheSameWithItsBackFacesLeftOut) {
    // Closed bodies with fins faced both ways: dropping back faces must not open a hole.
    auto drawn = [&](const std::shared_ptr<engine::Mesh>& mesh, bool doubleSided,
                     const engine::Vector3& eye) {
        // Built by hand rather than from a prefab, so that the mesh detail and the material's
        // sidedness can be chosen.
        engine::GameObject* object = game->scene().CreateGameObject("Fish");
        object->AddComponent<engine::MeshRenderer>(mesh, SeaModels::SwimmingFish(doubleSided));
        camera->transform().SetPosition(eye);
        camera->transform().SetRotation(engine::Quat::LookRotation(-eye));
        game->renderer().RenderFrame(game->scene(), engine::DrawList2D());
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(game->renderer().ReadPixels(rgba));
        game->scene().DestroyImmediate(object);
        return rgba;
    };
    // Views from behind, from the side, from below and from the front, since a missing face shows
    // only from some directions.
    const engine::Vector3 eyes[] = {
        {0.0f, 2.5f, -2.0f}, {2.8f, 0.3f, 0.5f}, {-1.5f, -2.0f, 1.8f}, {0.3f, 0.8f, 3.0f}};
    for (const auto& [type, name] : EnumNames<FishType>::Entries()) {
        const SeaModels::FishLook look = SeaModels::FishLookFor(std::string(name));
        for (SeaModels::FishDetail detail : {SeaModels::FishDetail::Full, SeaModels::FishDetail::Distant}) {
            std::shared_ptr<engine::Mesh> mesh = SeaModels::FishBody(look, detail);
            for (const engine::Vector3& eye : eyes) {
                std::vector<uint8_t> both = drawn(mesh, true, eye), front = drawn(mesh, false, eye);
                // The loop below indexes both pictures by the length of the first.
                ASSERT_EQ(both.size(), front.size());
                // A hole would show as a patch of background or inside; a pixel or two on an
                // edge may go either way where a fin's two faces tie in depth.
                int differing = 0;
                // The bytes widen to int before the subtraction, so a negative difference is kept.
                // A pixel adds one however many of its channels are off by more than 8.
                for (size_t i = 0; i + 3 < both.size(); i += 4)
                    differing += std::abs(both[i] - front[i]) > 8 ||
                                 std::abs(both[i + 1] - front[i + 1]) > 8 ||
                                 std::abs(both[i + 2] - front[i + 2]) > 8;
                EXPECT_LE(differing, 2)
                    << name << (detail == SeaModels::FishDetail::Full ? " full" : " distant") << " seen from "
                    << eye.x << ", " << eye.y << ", " << eye.z;
            }
        }
    }
}
