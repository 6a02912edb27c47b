// Off-screen GL rendering, read back pixel by pixel. These tests need a GL 3.3 context
// (CTest runs them with SDL_VIDEODRIVER=offscreen); without one they fail with the reason.
// Each test can leave a PNG of its frame in <build>/render_shots for a look.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>

#include "engine/render/Render.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {

struct Rgba {
    int r, g, b, a;
};

class OffscreenRender : public ::testing::Test {
protected:
    static constexpr int Width = 120;
    static constexpr int Height = 160;

    void SetUp() override {
        RenderSettings::Reset();
        Shader::ResetGlobals();
        EngineOptions options;
        options.display.mode = DisplayMode::Offscreen;
        options.display.width = Width;
        options.display.height = Height;
        engine = std::make_unique<Engine>(options);
        std::string error;
        ASSERT_TRUE(engine->Init(&error)) << "no off-screen GL context: " << error;
        ASSERT_TRUE(engine->renderer().DrawsPixels());
    }
    void TearDown() override {
        engine.reset();
        RenderSettings::Reset();
        Shader::ResetGlobals();
    }

    Camera* AddCamera(const Color& background, const Vector3& position = {0, 0, -10},
                      const Vector3& euler = {0, 0, 0}) {
        GameObject* object = engine->scene().CreateGameObject("Main Camera");
        object->transform().SetPosition(position);
        object->transform().SetEulerAngles(euler);
        Camera* camera = object->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = background;
        return camera;
    }

    MeshRenderer* AddBox(const std::string& name, const Vector3& position, const Vector3& size,
                         const Color& color, MaterialKind kind = MaterialKind::Unlit) {
        GameObject* object = engine->scene().CreateGameObject(name);
        object->transform().SetPosition(position);
        return object->AddComponent<MeshRenderer>(MeshBuilder::Box(size), Material::Create(kind, color));
    }

    void Render(const DrawList2D& overlay = DrawList2D()) {
        engine->renderer().RenderFrame(engine->scene(), overlay);
        ASSERT_TRUE(engine->renderer().ReadPixels(pixels));
        ASSERT_EQ(pixels.size(), static_cast<size_t>(Width) * Height * 4);
    }

    // x, y from the bottom left, like screen points.
    Rgba At(int x, int y) const {
        size_t i = (static_cast<size_t>(Height - 1 - y) * Width + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }

    static void ExpectColor(const Rgba& actual, int r, int g, int b, int tolerance = 2) {
        EXPECT_NEAR(actual.r, r, tolerance);
        EXPECT_NEAR(actual.g, g, tolerance);
        EXPECT_NEAR(actual.b, b, tolerance);
    }

    void SaveShot(const std::string& name) {
        std::filesystem::path folder = std::filesystem::path(REEL_BINARY_DIR) / "render_shots";
        std::filesystem::create_directories(folder);
        std::string error;
        EXPECT_TRUE(WritePng((folder / (name + ".png")).string(), Width, Height, pixels, &error)) << error;
    }

    std::unique_ptr<Engine> engine;
    std::vector<uint8_t> pixels;
};

Color Byte(int r, int g, int b) {
    return Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
}

}  // namespace

TEST_F(OffscreenRender, TheBackgroundColourFillsTheFrame) {
    AddCamera(Byte(40, 120, 200));
    Render();
    for (auto [x, y] : {std::pair{0, 0}, {Width - 1, Height - 1}, {Width / 2, Height / 3}})
        ExpectColor(At(x, y), 40, 120, 200);
}

TEST_F(OffscreenRender, AnObjectDrawsWhereTheCameraProjectsIt) {
    Camera* camera = AddCamera(Byte(0, 0, 0), {2, 9, -11}, {38, -10, 0});
    Vector3 spot(-1.5f, 0.0f, 2.0f);
    AddBox("Buoy", spot, {0.8f, 0.8f, 0.8f}, Byte(250, 40, 30));
    Render();
    Vector3 screen = camera->WorldToScreenPoint(spot);
    ExpectColor(At(static_cast<int>(screen.x), static_cast<int>(screen.y)), 250, 40, 30);
    // Mirrored across the screen centre there is only background.
    ExpectColor(At(Width - 1 - static_cast<int>(screen.x), static_cast<int>(screen.y)), 0, 0, 0);
}

TEST_F(OffscreenRender, TheCullingMaskLeavesOutExcludedLayers) {
    Camera* camera = AddCamera(Byte(0, 0, 0));
    MeshRenderer* front = AddBox("UIFish", {0, 0, 0}, {2, 2, 0.2f}, Byte(255, 0, 0));
    front->gameObject().layer = 5;
    AddBox("SeaFish", {0, 0, 3}, {2, 2, 0.2f}, Byte(0, 255, 0));
    Render();
    ExpectColor(At(Width / 2, Height / 2), 255, 0, 0);
    camera->cullingMask = ~(1u << 5);
    Render();
    ExpectColor(At(Width / 2, Height / 2), 0, 255, 0);
}

TEST_F(OffscreenRender, CamerasDrawInDepthOrder) {
    Camera* back = AddCamera(Byte(0, 0, 200));
    back->depth = 0;
    AddBox("Box", {0, 0, 0}, {1, 1, 1}, Byte(255, 255, 0));
    Camera* front = AddCamera(Byte(0, 0, 0));
    front->depth = 1;
    front->clearFlags = CameraClearFlags::Depth;
    front->cullingMask = 0;  // draws nothing; keeps the first camera's picture
    Render();
    ExpectColor(At(2, 2), 0, 0, 200);
    ExpectColor(At(Width / 2, Height / 2), 255, 255, 0);
    std::swap(back->depth, front->depth);  // the solid clear now comes last and wipes everything
    front->clearFlags = CameraClearFlags::Depth;
    back->cullingMask = 0;
    Render();
    ExpectColor(At(Width / 2, Height / 2), 0, 0, 200);
}

TEST_F(OffscreenRender, OverlayQuadsDrawTheirColourAtTheirPixels) {
    AddCamera(Byte(0, 0, 0));
    DrawList2D overlay;
    overlay.AddQuad(nullptr, 10, 20, 40, 50, 0, 0, 1, 1, Byte(255, 128, 0));
    Color halfWhite(1, 1, 1, 0.5f);
    overlay.AddQuad(nullptr, 60, 20, 80, 40, 0, 0, 1, 1, halfWhite);
    Render(overlay);
    ExpectColor(At(10, 20), 255, 128, 0);
    ExpectColor(At(39, 49), 255, 128, 0);
    ExpectColor(At(40, 50), 0, 0, 0);
    ExpectColor(At(9, 19), 0, 0, 0);
    ExpectColor(At(70, 30), 128, 128, 128, 3);  // blended half over black
}

TEST_F(OffscreenRender, ClipRectsCutOverlayQuads) {
    AddCamera(Byte(0, 0, 0));
    DrawList2D overlay;
    overlay.PushClip(Rect{0, 0, 25, 200});
    overlay.AddQuad(nullptr, 10, 20, 40, 50, 0, 0, 1, 1, Byte(0, 255, 0));
    overlay.PopClip();
    overlay.AddQuad(nullptr, 10, 60, 40, 70, 0, 0, 1, 1, Byte(0, 0, 255));
    Render(overlay);
    ExpectColor(At(24, 30), 0, 255, 0);
    ExpectColor(At(25, 30), 0, 0, 0);
    ExpectColor(At(35, 65), 0, 0, 255);
}

TEST_F(OffscreenRender, OverlayTexturesKeepTheirTopRowOnTopAndReuploadOnChange) {
    AddCamera(Byte(0, 0, 0));
    auto texture =
        std::make_shared<Texture>(1, 2, std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}, false);
    DrawList2D overlay;
    overlay.AddQuad(texture, 0, 0, 20, 20, 0, 0, 1, 1, Color(1, 1, 1, 1));
    Render(overlay);
    ExpectColor(At(10, 15), 255, 0, 0);  // the stored first row is the top
    ExpectColor(At(10, 4), 0, 0, 255);
    texture->SetPixel(0, 0, Byte(0, 255, 0));
    Render(overlay);
    ExpectColor(At(10, 15), 0, 255, 0);
}

TEST_F(OffscreenRender, WaterShadesFromTheBottomColourUpToTheTopColour) {
    // The game's high three-quarter view over open water.
    AddCamera(Byte(0, 0, 0), {0, 14, -16}, {42, 0, 0});
    GameObject* sea = engine->scene().CreateGameObject("Sea");
    sea->AddComponent<MeshRenderer>(MeshBuilder::PlaneGrid(400, 400, 80, 80),
                                    Material::Create(MaterialKind::Water));
    Render();
    SaveShot("water_default");
    auto distance = [](const Rgba& p, const Color& c) {
        float dr = p.r - c.r * 255, dg = p.g - c.g * 255, db = p.b - c.b * 255;
        return std::sqrt(dr * dr + dg * dg + db * db);
    };
    Color top = Shader::GetGlobalColor("_WaterGradientTopColor");
    Color bottom = Shader::GetGlobalColor("_WaterGradientBotColor");
    Rgba high = At(Width / 2, Height - 8), low = At(Width / 2, 6);
    EXPECT_LT(distance(high, top), distance(high, bottom));
    EXPECT_LT(distance(low, bottom), distance(low, top));

    // Other global colours, other water.
    Shader::SetGlobalColor("_WaterGradientTopColor", Byte(200, 0, 0));
    Shader::SetGlobalColor("_WaterGradientBotColor", Byte(0, 200, 0));
    Render();
    high = At(Width / 2, Height - 8), low = At(Width / 2, 6);
    EXPECT_GT(high.r, high.g + 100);
    EXPECT_GT(low.g, low.r + 100);
}

TEST_F(OffscreenRender, LitSurfacesFacingTheSunAreBrighterThanThoseFacingAway) {
    AddCamera(Byte(0, 0, 0));
    AddBox("Lit", {0, 0, 0}, {3, 3, 3}, Byte(255, 255, 255), MaterialKind::Lit);
    RenderSettings::Active().sunDirection = Vector3(0, 0, -1);  // from behind the box towards the camera
    Render();
    int away = At(Width / 2, Height / 2).r;
    RenderSettings::Active().sunDirection = Vector3(0, 0, 1);  // from the camera's side onto the face it sees
    Render();
    int towards = At(Width / 2, Height / 2).r;
    EXPECT_GT(towards, away + 60);
}

TEST_F(OffscreenRender, FogBlendsDistantObjectsIntoTheFogColour) {
    AddCamera(Byte(0, 0, 0));
    AddBox("Far", {0, 0, 40}, {20, 20, 1}, Byte(255, 0, 0));
    RenderSettings& settings = RenderSettings::Active();
    settings.fog = true;
    settings.fogMode = FogMode::Linear;
    settings.fogColor = Byte(0, 0, 255);
    settings.fogStartDistance = 0;
    settings.fogEndDistance = 50;
    Render();
    Rgba fogged = At(Width / 2, Height / 2);
    // 49.5 units away on the axis: almost all fog.
    EXPECT_LT(fogged.r, 30);
    EXPECT_GT(fogged.b, 220);
}

TEST_F(OffscreenRender, TheSkyShadesFromTheHorizonUpToTheTopColour) {
    Camera* camera = AddCamera(Byte(0, 0, 0), {0, 0, 0}, {-30, 0, 0});  // looking up a little
    camera->clearFlags = CameraClearFlags::Skybox;
    RenderSettings::Active().skybox =
        SkyMaterial::Create("InGame", Byte(0, 0, 255), Byte(255, 255, 255), Byte(0, 0, 0));
    Render();
    Rgba high = At(Width / 2, Height - 2), low = At(Width / 2, 2);
    EXPECT_LT(high.r, low.r);
    EXPECT_GT(high.b, 200);
    // Another sky material swapped in changes the picture.
    RenderSettings::Active().skybox =
        SkyMaterial::Create("Aquarium", Byte(0, 255, 0), Byte(0, 255, 0), Byte(0, 255, 0));
    Render();
    ExpectColor(At(Width / 2, Height / 2), 0, 255, 0);
}

TEST_F(OffscreenRender, LinesAndParticlesFaceTheCamera) {
    AddCamera(Byte(0, 0, 0));
    GameObject* rod = engine->scene().CreateGameObject("Rod");
    LineRenderer* line = rod->AddComponent<LineRenderer>();
    line->SetPositions({{-3, 0, 0}, {3, 0, 0}});
    line->startWidth = line->endWidth = 0.5f;
    line->startColor = line->endColor = Byte(255, 255, 255);
    GameObject* splash = engine->scene().CreateGameObject("Splash");
    splash->transform().SetPosition({0, 2.5f, 0});
    ParticleSystem* particles = splash->AddComponent<ParticleSystem>();
    particles->Stop(true);
    particles->shape = ParticleShape::Point;
    particles->startSpeed = 0;
    particles->startSize = 1.5f;
    particles->startColor = Byte(255, 255, 0);
    particles->colorOverLifetimeEnd = Color(1, 1, 1, 1);
    particles->Emit(1);
    Render();
    Camera* camera = Camera::main();
    Vector3 onLine = camera->WorldToScreenPoint({1.5f, 0, 0});
    ExpectColor(At(static_cast<int>(onLine.x), static_cast<int>(onLine.y)), 255, 255, 255);
    Vector3 dot = camera->WorldToScreenPoint({0, 2.5f, 0});
    ExpectColor(At(static_cast<int>(dot.x), static_cast<int>(dot.y)), 255, 255, 0, 6);
    Vector3 away = camera->WorldToScreenPoint({0, -2.5f, 0});
    ExpectColor(At(static_cast<int>(away.x), static_cast<int>(away.y)), 0, 0, 0);
}

TEST_F(OffscreenRender, ScreenshotsAreWrittenAsPngOfTheFrameSize) {
    AddCamera(Byte(10, 200, 90));
    std::filesystem::path folder = std::filesystem::path(REEL_BINARY_DIR) / "render_shots";
    std::filesystem::create_directories(folder);
    std::string path = (folder / "screenshot_size.png").string();
    std::filesystem::remove(path);
    std::string error;
    ASSERT_TRUE(engine->SaveScreenshot(path, &error)) << error;
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, Width);
    EXPECT_EQ(h, Height);
    EXPECT_NEAR(data[0], 10, 2);
    EXPECT_NEAR(data[1], 200, 2);
    stbi_image_free(data);
}

TEST(Display, NoneGivesTheNullRendererThatDrawsNothing) {
    std::string error;
    auto renderer = CreateRenderer(DisplayOptions{DisplayMode::None, 300, 200, "t"}, &error);
    ASSERT_NE(renderer, nullptr);
    EXPECT_FALSE(renderer->DrawsPixels());
    EXPECT_EQ(Screen::width(), 300);
    std::vector<uint8_t> rgba;
    EXPECT_FALSE(renderer->ReadPixels(rgba));
}
