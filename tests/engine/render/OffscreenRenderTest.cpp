// Off-screen GL rendering, read back pixel by pixel. These tests need a GL 3.3 context
// (CTest runs them with SDL_VIDEODRIVER=offscreen); without one they fail with the reason.
// Each test can leave a PNG of its frame in <build>/render_shots for a look.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "engine/render/GlRenderer.h"
#include "engine/render/Render.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {

// One pixel read back, channels 0 to 255. They are ints so that tests can subtract them and add
// margins without wrapping.
struct Rgba {
    int r, g, b, a;
};

// Gives each test an engine with its own off-screen frame. A test adds a camera and objects, calls
// Render, and then looks at pixels with At, which reads the copy made by the latest Render and not
// the live frame.
class OffscreenRender : public ::testing::Test {
protected:
    // Google Test creates the fixture without arguments, so the defaults give the usual frame
    // size. A derived fixture passes a larger one. SetUp asks for a frame of this size and At
    // computes offsets from it, so it must not change in between.
    explicit OffscreenRender(int width = 120, int height = 160) : Width(width), Height(height) {}
    const int Width, Height;

    void SetUp() override {
        EngineOptions options;
        options.display.mode = DisplayMode::Offscreen;
        options.display.width = Width;
        options.display.height = Height;
        engine = std::make_unique<Engine>(options);
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to use a
        // renderer that did not start.
        ASSERT_TRUE(engine->Init(&error)) << "no off-screen GL context: " << error;
        ASSERT_TRUE(engine->renderer().DrawsPixels());
    }
    // Destroys the engine, and its renderer with it, before the next one is made. The
    // painted-texture test also calls this in mid-test to get a new context.
    void TearDown() override { engine.reset(); }

    // With the default pose the camera sits at z = -10 and looks along +z, so a smaller z is
    // nearer to it. The solid clear makes pixels that nothing covers predictable.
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

    // Unlit is the default because its colour reaches the frame without any shading, so tests can
    // compare exact bytes. Each box gets a material of its own, and changing one leaves the others
    // alone.
    MeshRenderer* AddBox(const std::string& name, const Vector3& position, const Vector3& size,
                         const Color& color, MaterialKind kind = MaterialKind::Unlit) {
        GameObject* object = engine->scene().CreateGameObject(name);
        object->transform().SetPosition(position);
        return object->AddComponent<MeshRenderer>(MeshBuilder::Box(size), Material::Create(kind, color));
    }

    // Draws the scene, then copies the frame into pixels, replacing the previous copy. A test that
    // compares two frames has to save the first one. Four bytes per pixel make 120 * 160 * 4 =
    // 76800 bytes for the usual size.
    void Render(const DrawList2D& overlay = DrawList2D()) {
        engine->renderer().RenderFrame(engine->scene(), overlay);
        ASSERT_TRUE(engine->renderer().ReadPixels(pixels));
        ASSERT_EQ(pixels.size(), static_cast<size_t>(Width) * Height * 4);
    }

    // x, y from the bottom left, like screen points.
    Rgba At(int x, int y) const {
        // The read-back starts with the top row, so y is turned around: at the usual size y = 0 is
        // row 159, which starts at byte 159 * 120 * 4 = 76320.
        size_t i = (static_cast<size_t>(Height - 1 - y) * Width + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }

    // The tolerance absorbs rounding between float colours and bytes. Alpha is not compared.
    static void ExpectColor(const Rgba& actual, int r, int g, int b, int tolerance = 2) {
        EXPECT_NEAR(actual.r, r, tolerance);
        EXPECT_NEAR(actual.g, g, tolerance);
        EXPECT_NEAR(actual.b, b, tolerance);
    }

    // Writes the pixels of the latest Render, so it has to come after one.
    void SaveShot(const std::string& name) {
        std::filesystem::path folder = std::filesystem::path(REEL_BINARY_DIR) / "render_shots";
        std::filesystem::create_directories(folder);
        std::string error;
        EXPECT_TRUE(WritePng((folder / (name + ".png")).string(), Width, Height, pixels, &error)) << error;
    }

    std::unique_ptr<Engine> engine;
    std::vector<uint8_t> pixels;
};

// Lets a test give a colour in the same 0 to 255 numbers it later expects to read back.
Color Byte(int r, int g, int b) {
    return Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
}

}  // namespace

TEST_F(OffscreenRender, TheBackgroundColourFillsTheFrame) {
    AddCamera(Byte(40, 120, 200));
    Render();
    // Two opposite corners and a point off the centre: a clear limited to part of the frame would
    // miss one of them.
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
    // Nearer to the camera than the green box and just as large, so it hides that box until its
    // layer is masked out.
    MeshRenderer* front = AddBox("UIFish", {0, 0, 0}, {2, 2, 0.2f}, Byte(255, 0, 0));
    front->gameObject().layer = 5;
    AddBox("SeaFish", {0, 0, 3}, {2, 2, 0.2f}, Byte(0, 255, 0));
    Render();
    ExpectColor(At(Width / 2, Height / 2), 255, 0, 0);
    // Clears bit 5, the layer of the red box. The green one has stayed on its own layer and comes
    // into view.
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
    // Clearing depth alone leaves the colours of the earlier camera in place. A colour clear here
    // would wipe the blue and the yellow box.
    front->clearFlags = CameraClearFlags::Depth;
    front->cullingMask = 0;  // draws nothing; keeps the first camera's picture
    Render();
    ExpectColor(At(2, 2), 0, 0, 200);
    ExpectColor(At(Width / 2, Height / 2), 255, 255, 0);
    // The blue camera now has depth 1 and draws second. Its mask is emptied below, so all it
    // contributes is its clear, and the centre turns from yellow to blue.
    std::swap(back->depth, front->depth);  // the solid clear now comes last and wipes everything
    front->clearFlags = CameraClearFlags::Depth;
    back->cullingMask = 0;
    Render();
    ExpectColor(At(Width / 2, Height / 2), 0, 0, 200);
}

TEST_F(OffscreenRender, TransparentMaterialsBlendOverWhatIsBehind) {
    AddCamera(Byte(0, 0, 0));
    AddBox("Wall", {0, 0, 5}, {20, 20, 0.5f}, Byte(0, 200, 0));
    MeshRenderer* glass = AddBox("Glass", {0, 0, 0}, {2, 2, 0.2f}, Color(1, 0, 0, 0.5f));
    glass->material->transparent = true;
    Render();
    // Half of the glass over half of the wall: 255 * 0.5 is about 128 red, and 200 * 0.5 = 100
    // green.
    ExpectColor(At(Width / 2, Height / 2), 128, 100, 0, 3);
    // A per-renderer colour overrides the shared material for this renderer only.
    glass->SetColor("_Color", Color(0, 0, 1, 0.5f));
    Render();
    ExpectColor(At(Width / 2, Height / 2), 0, 100, 128, 3);
    // The override must live in the renderer. Writing it into the material would recolour
    // everything else that shares it.
    EXPECT_EQ(glass->material->color, Color(1, 0, 0, 0.5f));
}

TEST_F(OffscreenRender, RenderersSharingAMeshAndMaterialDrawEachWithItsOwnPoseColourAndWinding) {
    Camera* camera = AddCamera(Byte(0, 0, 0), {0, 10, 0}, {90, 0, 0});      // looking down
    std::shared_ptr<Mesh> tile = MeshBuilder::PlaneGrid(0.8f, 0.8f, 1, 1);  // faces up, one-sided
    std::shared_ptr<Material> shared = Material::Create(MaterialKind::Unlit, Byte(255, 255, 255));
    struct Case {
        Vector3 position;
        Vector3 scale;  // a negative axis mirrors the tile, which turns its winding around
        Color color;
        bool seen;  // mirrored in y the tile faces down, away from the camera
    };
    // The second tile is mirrored in x and still faces up, but its corners now run the other way
    // round, so it would be culled if the renderer ignored the mirroring. The third also has
    // reversed corners but really faces down, and must stay hidden. Both cases are needed to tell
    // correct handling from culling that is simply switched off.
    const Case cases[] = {
        {{-2.0f, 0.0f, 2.0f}, {1, 1, 1}, Byte(250, 0, 0), true},
        {{2.0f, 0.0f, 2.0f}, {-1, 1, 1}, Byte(0, 250, 0), true},
        {{-2.0f, 0.0f, -2.0f}, {1, -1, 1}, Byte(0, 0, 250), false},
        {{2.0f, 0.0f, -2.0f}, {1, 1, 1}, Byte(250, 250, 0), true},
    };
    for (const Case& c : cases) {
        GameObject* object = engine->scene().CreateGameObject("Buoy");
        object->transform().SetPosition(c.position);
        object->transform().SetLocalScale(c.scale);
        // Mesh and material are the same objects for all four tiles. Only the pose and this colour
        // set them apart, so a renderer that groups them must still carry both per tile.
        object->AddComponent<MeshRenderer>(tile, shared)->SetColor("_Color", c.color);
    }
    Render();
    for (const Case& c : cases) {
        Vector3 screen = camera->WorldToScreenPoint(c.position);
        Rgba expected = c.seen ? Rgba{static_cast<int>(std::lround(c.color.r * 255)),
                                      static_cast<int>(std::lround(c.color.g * 255)),
                                      static_cast<int>(std::lround(c.color.b * 255)), 255}
                               : Rgba{0, 0, 0, 255};
        ExpectColor(At(static_cast<int>(screen.x), static_cast<int>(screen.y)), expected.r, expected.g,
                    expected.b);
    }
    ExpectColor(At(Width / 2, Height / 2), 0, 0, 0);  // nothing between them
    // The four overrides must have left the shared material white.
    EXPECT_EQ(shared->color, Byte(255, 255, 255));
}

TEST_F(OffscreenRender, RenderersOutOfViewAreLeftOutAndThoseSharingAMeshShareOneCall) {
    AddCamera(Byte(0, 0, 0));  // at z = -10 looking along +z: about 4.3 units either side at z = 0
    std::shared_ptr<Mesh> box = MeshBuilder::Box(Vector3(0.5f));
    std::shared_ptr<Material> shared = Material::Create(MaterialKind::Unlit, Byte(0, 200, 0));
    auto add = [&](const Vector3& position, float size) {
        GameObject* object = engine->scene().CreateGameObject("Buoy");
        object->transform().SetPosition(position);
        object->transform().SetLocalScale(Vector3(size));
        object->AddComponent<MeshRenderer>(box, shared);
    };
    for (float x : {-3.0f, -1.5f, 0.0f, 1.5f, 3.0f}) add({x, -2.0f, 0.0f}, 1.0f);
    for (float x : {-400.0f, 400.0f}) add({x, 0.0f, 0.0f}, 1.0f);  // far off to the sides
    add({0.0f, 0.0f, -30.0f}, 1.0f);                               // behind the camera
    // A box of 0.5 scaled by 8 is 4 wide and reaches from x = 3 to 7, while the view ends near
    // 4.3. Testing only its centre, or its unscaled size, would wrongly drop it.
    add({5.0f, 1.0f, 0.0f}, 8.0f);  // its centre is outside the view, its left half inside
    Render();
    // The draw counts belong to the GL renderer, not the general interface. A cast to a reference
    // throws if another renderer is running.
    auto& renderer = dynamic_cast<GlRenderer&>(engine->renderer());
    EXPECT_EQ(renderer.LastFrameMeshDraws().calls, 1u);
    // Nine boxes were added. Two far to the sides and one behind the camera drop out, which leaves
    // the five in the row and the big one.
    EXPECT_EQ(renderer.LastFrameMeshDraws().instances, 6u);
    ExpectColor(At(Width - 1, Height / 2 + 10), 0, 200, 0);  // the big box at the right edge
}

TEST_F(OffscreenRender, EachRendererDrawsTheDetailLevelItsProjectedSizeCalls) {
    Camera* camera = AddCamera(Byte(0, 0, 0), {0, 25, -7}, {60, 0, 0});
    camera->fieldOfView = 30.0f;
    // Red close up, green below a fifth of the view's height, blue below a tenth.
    std::shared_ptr<Mesh> full = MeshBuilder::Box(Vector3(1.0f)), middle = MeshBuilder::Box(Vector3(1.0f)),
                          far = MeshBuilder::Box(Vector3(1.0f));
    // The three meshes have the same shape and differ only in colour, so the colour at a box's
    // centre tells which level was drawn.
    full->SetColor(Byte(250, 0, 0)), middle->SetColor(Byte(0, 250, 0)), far->SetColor(Byte(0, 0, 250));
    std::shared_ptr<Material> unlit = Material::Create(MaterialKind::Unlit);
    struct Placed {
        Vector3 position;
        float scale;
    };
    std::vector<Placed> placed;
    // Rows away from the camera, smaller and smaller: about a quarter of the view's height at
    // first, a fiftieth at the last.
    const float scales[6] = {1.8f, 1.24f, 0.69f, 0.52f, 0.28f, 0.21f};
    for (int row = 0; row < 6; ++row)
        for (float x : {-2.5f, 2.5f}) placed.push_back({{x, 0.0f, row * 3.0f}, scales[row]});
    for (const Placed& p : placed) {
        GameObject* object = engine->scene().CreateGameObject("Crate");
        object->transform().SetPosition(p.position);
        object->transform().SetLocalScale(Vector3(p.scale));
        auto* renderer = object->AddComponent<MeshRenderer>(full, unlit);
        // Listed with the smaller threshold first. A share of 0.05 is below both and must take the
        // far mesh, while 0.15 is below 0.2 only and takes the middle one.
        renderer->detailLevels = {{far, 0.1f}, {middle, 0.2f}};
    }
    Render();
    SaveShot("detail_levels");
    // The slow way: each box's bounding sphere (half its diagonal) projected through the camera.
    std::map<uint64_t, size_t> expected;
    std::vector<std::pair<Vector3, const Mesh*>> spots;
    for (const Placed& p : placed) {
        // A unit cube's half diagonal is √3 / 2, about 0.866. At scale 1.8 the radius is about
        // 1.56.
        float radius = std::sqrt(3.0f) * 0.5f * p.scale;
        Vector3 up = camera->transform().up() * radius;
        float share =
            (camera->WorldToScreenPoint(p.position + up).y - camera->WorldToScreenPoint(p.position - up).y) /
            static_cast<float>(Height);
        // The smaller threshold is asked first, because a share below 0.1 is also below 0.2.
        const Mesh* drawn = share < 0.1f ? far.get() : share < 0.2f ? middle.get() : full.get();
        ++expected[drawn->id()];
        spots.push_back({camera->WorldToScreenPoint(p.position), drawn});
    }
    // If a change to the camera or the scales left a level without boxes, the comparison below
    // would still pass but no longer test that level.
    ASSERT_EQ(expected.size(), 3u) << "the scene should call for every level";
    auto& renderer = dynamic_cast<GlRenderer&>(engine->renderer());
    // Copied into the same ordered map type as the expected counts, so that the two can be
    // compared directly.
    std::map<uint64_t, size_t> drawnByMesh(renderer.LastFrameMeshDraws().instancesByMesh.begin(),
                                           renderer.LastFrameMeshDraws().instancesByMesh.end());
    EXPECT_EQ(drawnByMesh, expected);
    for (const auto& [screen, mesh] : spots) {
        // Counts alone could match with the levels given to the wrong boxes, so each box is also
        // checked by the colour at its own place.
        Rgba seen = At(static_cast<int>(screen.x), static_cast<int>(screen.y));
        if (mesh == full.get()) ExpectColor(seen, 250, 0, 0, 4);
        if (mesh == middle.get()) ExpectColor(seen, 0, 250, 0, 4);
        if (mesh == far.get()) ExpectColor(seen, 0, 0, 250, 4);
    }
}

TEST_F(OffscreenRender, OverlayQuadsDrawTheirColourAtTheirPixels) {
    AddCamera(Byte(0, 0, 0));
    DrawList2D overlay;
    overlay.AddQuad(nullptr, 10, 20, 40, 50, 0, 0, 1, 1, Byte(255, 128, 0));
    Color halfWhite(1, 1, 1, 0.5f);
    overlay.AddQuad(nullptr, 60, 20, 80, 40, 0, 0, 1, 1, halfWhite);
    Render(overlay);
    ExpectColor(At(10, 20), 255, 128, 0);
    // The far edges are exclusive: a quad from 10 to 40 and 20 to 50 covers columns 10 to 39 and
    // rows 20 to 49. An error of half a pixel would show at one of these four corners.
    ExpectColor(At(39, 49), 255, 128, 0);
    ExpectColor(At(40, 50), 0, 0, 0);
    ExpectColor(At(9, 19), 0, 0, 0);
    ExpectColor(At(70, 30), 128, 128, 128, 3);  // blended half over black
}

TEST_F(OffscreenRender, ClipRectsCutOverlayQuads) {
    AddCamera(Byte(0, 0, 0));
    DrawList2D overlay;
    // The clip ends at x = 25, so columns 10 to 24 of the quad remain and column 25 is already
    // cut.
    overlay.PushClip(Rect{0, 0, 25, 200});
    overlay.AddQuad(nullptr, 10, 20, 40, 50, 0, 0, 1, 1, Byte(0, 255, 0));
    // Quads added after this are no longer cut. The blue one below still shows at x = 35, beyond
    // the old clip edge.
    overlay.PopClip();
    overlay.AddQuad(nullptr, 10, 60, 40, 70, 0, 0, 1, 1, Byte(0, 0, 255));
    Render(overlay);
    ExpectColor(At(24, 30), 0, 255, 0);
    ExpectColor(At(25, 30), 0, 0, 0);
    ExpectColor(At(35, 65), 0, 0, 255);
}

TEST_F(OffscreenRender, OverlayTexturesKeepTheirTopRowOnTopAndReuploadOnChange) {
    AddCamera(Byte(0, 0, 0));
    // One pixel wide and two high, with the red row stored first and the blue row second.
    auto texture =
        std::make_shared<Texture>(1, 2, std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}, false);
    DrawList2D overlay;
    overlay.AddQuad(texture, 0, 0, 20, 20, 0, 0, 1, 1, Color(1, 1, 1, 1));
    Render(overlay);
    ExpectColor(At(10, 15), 255, 0, 0);  // the stored first row is the top
    ExpectColor(At(10, 4), 0, 0, 255);
    // Changes the texture object that the overlay already holds. The renderer has uploaded it once
    // and must notice the new content although the pointer is the same. Only the first row turns
    // green.
    texture->SetPixel(0, 0, Byte(0, 255, 0));
    Render(overlay);
    ExpectColor(At(10, 15), 0, 255, 0);
}

TEST_F(OffscreenRender, CoverageTexturesDrawLikeWhiteRgbaOnesOfTheSameAlpha) {
    AddCamera(Byte(0, 0, 160));
    // The first pair is the top row: 255 at the left, 128 at the right. The bottom row holds 0 and
    // 64.
    const std::vector<uint8_t> alpha{255, 128, 0, 64};
    std::vector<uint8_t> whiteRgba;
    for (uint8_t a : alpha) whiteRgba.insert(whiteRgba.end(), {255, 255, 255, a});
    // Both filter modes have to match, since linear filtering mixes neighbouring texels and a
    // difference between the formats could appear only there.
    for (bool linear : {false, true}) {
        SCOPED_TRACE(linear ? "linear" : "nearest");
        auto coverageTexture = std::make_shared<Texture>(2, 2, TextureFormat::Coverage8, alpha, linear);
        auto rgbaTexture = std::make_shared<Texture>(2, 2, whiteRgba, linear);
        DrawList2D overlay;
        const Color tint(1.0f, 0.5f, 0.0f, 1.0f);
        overlay.AddQuad(coverageTexture, 0, 0, 40, 40, 0, 0, 1, 1, tint);
        overlay.AddQuad(rgbaTexture, 60, 0, 100, 40, 0, 0, 1, 1, tint);
        Render(overlay);
        for (int y = 0; y < 40; y += 3)
            for (int x = 0; x < 40; x += 3) {
                // The second quad is the first moved 60 pixels to the right, so these two pixels
                // sample the same spot of their textures. They are compared exactly, without a
                // tolerance.
                Rgba left = At(x, y), right = At(60 + x, y);
                ASSERT_EQ(left.r, right.r) << x << "," << y;
                ASSERT_EQ(left.g, right.g) << x << "," << y;
                ASSERT_EQ(left.b, right.b) << x << "," << y;
            }
        // With nearest sampling each texel fills a plain block of 20 by 20 pixels, so its colour
        // can be worked out. Linear sampling would blend in the neighbours.
        if (!linear) {
            const float half = 128.0f / 255.0f;
            // Coverage 128 is about 0.502. Red is 255 * 0.502 = 128, green is 127.5 * 0.502 = 64,
            // and blue is what remains of the background, 160 * 0.498 = 80.
            ExpectColor(At(30, 30), static_cast<int>(std::lround(255 * half)),
                        static_cast<int>(std::lround(127.5f * half)),
                        static_cast<int>(std::lround(160 * (1 - half))), 3);  // coverage 128 (top right)
            ExpectColor(At(10, 10), 0, 0, 160);                               // coverage 0 (bottom left)
            ExpectColor(At(10, 30), 255, 128, 0);                             // coverage 255 (top left)
        }
    }
}

TEST_F(OffscreenRender, PaintedTexturesLetGoOfTheirPixelsAndDrawAgainInANewContext) {
    int runs = 0;
    // The texture is given a function instead of pixels, and the counter shows how often it is
    // called. The texture is held outside the loop, so it outlives the first engine.
    auto texture = std::make_shared<Texture>(1, 2, Texture::Painter([&runs] {
                                                 ++runs;
                                                 return std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255};
                                             }),
                                             false);
    for (int context = 0; context < 2; ++context) {
        SCOPED_TRACE(context);
        if (context > 0) {  // a renderer of its own, with nothing uploaded yet
            TearDown();
            SetUp();
        }
        AddCamera(Byte(0, 0, 0));
        DrawList2D overlay;
        overlay.AddQuad(texture, 0, 0, 20, 20, 0, 0, 1, 1, Color(1, 1, 1, 1));
        Render(overlay);
        ExpectColor(At(10, 15), 255, 0, 0);
        ExpectColor(At(10, 4), 0, 255, 0);
        // One painting per context: the first upload runs the function once, and the second needs
        // it again because the pixels were let go after the first.
        EXPECT_EQ(runs, context + 1);
        EXPECT_FALSE(texture->ReleasePaintedPixels());  // the upload let go of them already
    }
    EXPECT_EQ(texture->GetPixel(0, 1), Color(0, 1, 0, 1));  // read again: painted again
    // Two uploads and one read make three runs.
    EXPECT_EQ(runs, 3);
}

TEST_F(OffscreenRender, WaterShadesFromTheBottomColourUpToTheTopColour) {
    // The game's high three-quarter view over open water.
    AddCamera(Byte(0, 0, 0), {0, 14, -16}, {42, 0, 0});
    GameObject* sea = engine->scene().CreateGameObject("Sea");
    sea->AddComponent<MeshRenderer>(MeshBuilder::PlaneGrid(400, 400, 80, 80),
                                    Material::Create(MaterialKind::Water));
    Render();
    SaveShot("water_default");
    // Straight-line distance between two colours in byte units. The test asks only which gradient
    // end a pixel is nearer to, because the exact shade of the water depends on more than those
    // two colours.
    auto distance = [](const Rgba& p, const Color& c) {
        float dr = p.r - c.r * 255, dg = p.g - c.g * 255, db = p.b - c.b * 255;
        return std::sqrt(dr * dr + dg * dg + db * db);
    };
    Color top = Shader::GetGlobalColor("_WaterGradientTopColor");
    Color bottom = Shader::GetGlobalColor("_WaterGradientBotColor");
    // The camera looks down at the sea, so rows near the top of the frame show distant water and
    // rows near the bottom show water close by.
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
    // White reflects all channels alike, so the red channel alone can stand for brightness below.
    AddBox("Lit", {0, 0, 0}, {3, 3, 3}, Byte(255, 255, 255), MaterialKind::Lit);
    RenderSettings::Active().sunDirection = Vector3(0, 0, -1);  // from behind the box towards the camera
    Render();
    int away = At(Width / 2, Height / 2).r;
    RenderSettings::Active().sunDirection = Vector3(0, 0, 1);  // from the camera's side onto the face it sees
    Render();
    int towards = At(Width / 2, Height / 2).r;
    EXPECT_GT(towards, away + 60);
}

TEST_F(OffscreenRender, ATwoSidedLitSurfaceIsLitOnTheSideTheCameraSees) {
    // A thin slab drawn both ways, its face towards the camera pointing away from it: the
    // camera sees its back, lit as a face of its own.
    AddCamera(Byte(0, 0, 0));
    GameObject* object = engine->scene().CreateGameObject("Slab");
    auto mesh = MeshBuilder::PlaneGrid(6.0f, 6.0f, 2, 2);  // faces +y
    auto material = Material::Create(MaterialKind::Lit, Byte(255, 255, 255));
    // The back of the mesh would otherwise be culled, and both readings would be the black
    // background.
    material->doubleSided = true;
    object->AddComponent<MeshRenderer>(mesh, material);
    object->transform().SetEulerAngles({90, 0, 0});  // its face now looks along +z, away from the camera
    RenderSettings::Active().sunDirection = Vector3(0, 0, 1);  // from the camera onto the back it sees
    Render();
    int litBack = At(Width / 2, Height / 2).r;
    RenderSettings::Active().sunDirection = Vector3(0, 0, -1);  // onto the face the camera does not see
    Render();
    int darkBack = At(Width / 2, Height / 2).r;
    // Shading with the stored normal, which points away from the camera, would reverse the two
    // readings. The normal has to be turned for the side being seen.
    EXPECT_GT(litBack, darkBack + 60);
}

TEST_F(OffscreenRender, FogBlendsDistantObjectsIntoTheFogColour) {
    AddCamera(Byte(0, 0, 0));
    // The box is 1 deep around z = 40, so its near face is at 39.5, which is 49.5 from the camera.
    // With fog from 0 to 50 that is 99% fog, leaving about 255 * 0.01 = 3 of the red.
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
    // The top colour has no red and the horizon is white, so red must fall with height. Blue is
    // full in both colours and cannot tell them apart.
    EXPECT_LT(high.r, low.r);
    EXPECT_GT(high.b, 200);
    // Another sky material swapped in changes the picture.
    RenderSettings::Active().skybox =
        SkyMaterial::Create("Aquarium", Byte(0, 255, 0), Byte(0, 255, 0), Byte(0, 255, 0));
    Render();
    // All three colours of the second sky are the same green, so any point of the gradient gives
    // one exact value.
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
    // Clears the system first, so that the only particle in the frame is the one emitted below.
    particles->Stop(true);
    particles->shape = ParticleShape::Point;
    // Without speed, and from a point shape, the particle stays at its object's position, where
    // the test looks for it.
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
    // The splash's position mirrored below the line. A picture drawn upside down would show the
    // yellow particle here.
    Vector3 away = camera->WorldToScreenPoint({0, -2.5f, 0});
    ExpectColor(At(static_cast<int>(away.x), static_cast<int>(away.y)), 0, 0, 0);
}

TEST_F(OffscreenRender, ScreenshotsAreWrittenAsPngOfTheFrameSize) {
    AddCamera(Byte(10, 200, 90));
    std::filesystem::path folder = std::filesystem::path(REEL_BINARY_DIR) / "render_shots";
    std::filesystem::create_directories(folder);
    std::string path = (folder / "screenshot_size.png").string();
    // A file left by an earlier run could otherwise pass the checks even if nothing were written
    // now.
    std::filesystem::remove(path);
    std::string error;
    // Render is not called beforehand, so the screenshot has to supply the picture of the scene
    // itself.
    ASSERT_TRUE(engine->SaveScreenshot(path, &error)) << error;
    int w = 0, h = 0, channels = 0;
    // The last argument makes stb_image return four channels whatever the file holds, so the first
    // three bytes are red, green and blue of one pixel. The buffer belongs to the caller until
    // stbi_image_free.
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
    // Creating the renderer sets the screen size even though no window exists, so code that lays
    // itself out by the screen still gets 300 by 200.
    EXPECT_EQ(Screen::width(), 300);
    std::vector<uint8_t> rgba;
    EXPECT_FALSE(renderer->ReadPixels(rgba));
}

namespace {

// A small harbour scene at the game's portrait size, to look at and to check that a frame
// is reproducible.
class HarbourScene : public OffscreenRender {
protected:
    HarbourScene() : OffscreenRender(360, 640) {}

    // Fills the scene, the camera pointer and the overlay. It needs the engine from SetUp, so
    // tests call it themselves at their start. It adds to what is there, so a second call would
    // double the scene.
    void Build() {
        RenderSettings& settings = RenderSettings::Active();
        settings.skybox =
            SkyMaterial::Create("InGame", Byte(90, 170, 255), Byte(210, 240, 255), Byte(120, 190, 255));
        camera = AddCamera(Byte(3, 151, 255), {0, 15, -15}, {48, 0, 0});
        camera->fieldOfView = 55;
        camera->clearFlags = CameraClearFlags::Skybox;

        GameObject* sea = engine->scene().CreateGameObject("Sea");
        sea->AddComponent<MeshRenderer>(MeshBuilder::PlaneGrid(300, 300, 90, 90),
                                        Material::Create(MaterialKind::Water));

        // The boat: hull, cabin and a rod with its line into the water.
        GameObject* boat = engine->scene().CreateGameObject("Boat");
        boat->transform().SetEulerAngles({0, 20, 0});
        auto hull = MeshBuilder::Box({2.2f, 0.8f, 4.5f});
        hull->SetColor(Byte(255, 255, 255));
        auto trim = MeshBuilder::Box({2.3f, 0.25f, 4.6f});
        trim->SetColor(Byte(230, 70, 60));
        // Trim and cabin are merged into the hull's mesh, each keeping the colour it was given
        // before. The whole boat is then one renderer with one material, and turns and moves as
        // one piece.
        hull->Append(*trim, {0, 0.45f, 0});
        auto cabin = MeshBuilder::Box({1.4f, 1.0f, 1.4f});
        cabin->SetColor(Byte(255, 210, 80));
        hull->Append(*cabin, {0, 1.0f, -0.8f});
        boat->transform().SetPosition({0, 0.3f, 0});
        boat->AddComponent<MeshRenderer>(hull, Material::Create(MaterialKind::Lit));

        GameObject* line = engine->scene().CreateGameObject("FishingLine");
        LineRenderer* lineRenderer = line->AddComponent<LineRenderer>();
        lineRenderer->SetPositions({{1.0f, 2.2f, 1.5f}, {3.0f, 1.0f, 3.5f}, {4.2f, 0.0f, 4.2f}});
        lineRenderer->startWidth = lineRenderer->endWidth = 0.06f;

        // Fish in a zone, swimming, tinted by the sea.
        auto fishMaterial = Material::Create(MaterialKind::Lit, Byte(255, 150, 60));
        fishMaterial->SetFloat("_SwimmingPower", 1.0f);
        fishMaterial->SetFloat("_UseWater", 1.0f);
        auto body = MeshBuilder::Sphere(0.5f, 16, 10);
        auto tail = MeshBuilder::Cone(0.35f, 0.6f, 10);
        // A pitch of -90 degrees turns the cone's y axis onto -z, so it lies along the body's
        // length behind its middle.
        body->Append(*tail, {0, 0, -0.45f}, Quat::Euler(-90, 0, 0));
        for (int i = 0; i < 5; ++i) {
            GameObject* fish = engine->scene().CreateGameObject("Fish_01");
            fish->transform().SetPosition(
                {-4.0f + static_cast<float>(i) * 1.3f, -0.2f, 6.0f + (i % 2) * 1.5f});
            fish->transform().SetEulerAngles({0, 30.0f * static_cast<float>(i), 0});
            fish->transform().SetLocalScale({0.7f, 0.5f, 1.2f});
            // All five fish share one mesh and one material and differ only in their transforms.
            fish->AddComponent<MeshRenderer>(body, fishMaterial);
        }

        // Buoys with a rope between them.
        auto buoy = MeshBuilder::Sphere(0.35f, 12, 8);
        buoy->SetColor(Byte(255, 90, 70));
        for (int i = 0; i < 4; ++i) {
            GameObject* b = engine->scene().CreateGameObject("Buoy");
            b->transform().SetPosition({-6.0f + static_cast<float>(i) * 4.0f, 0.1f, 12.0f});
            b->AddComponent<MeshRenderer>(buoy, Material::Create(MaterialKind::Lit));
            // Four buoys have three gaps, so the last buoy starts no rope.
            if (i < 3) {
                LineRenderer* rope = b->AddComponent<LineRenderer>();
                // The ends are given in the same coordinates as the buoys, not relative to them:
                // for i = 0 the rope runs from x = -6 to -2, where the next buoy stands.
                rope->SetPositions({{-6.0f + i * 4.0f, 0.3f, 12.0f}, {-2.0f + i * 4.0f, 0.3f, 12.0f}});
                rope->startWidth = rope->endWidth = 0.08f;
                rope->startColor = rope->endColor = Byte(255, 240, 200);
            }
        }

        // The radar's range ring.
        GameObject* radar = engine->scene().CreateGameObject("Radar");
        radar->transform().SetPosition({0, 0.15f, 0});
        ParticleSystem* ring = radar->AddComponent<ParticleSystem>();
        ring->Stop(true);
        ring->shape = ParticleShape::Ring;
        ring->radius = 5.0f;
        ring->startSpeed = 0.0f;
        ring->startSize = 0.35f;
        ring->startLifetime = 10.0f;
        ring->colorOverLifetimeEnd = Color(1, 1, 1, 1);
        ring->startColor = Color(1, 1, 1, 0.8f);
        // A circle of radius 5 is about 31.4 long, so ninety particles of size 0.35 are together
        // just wide enough to go round it.
        ring->Emit(90);

        // A HUD strip on top.
        overlay.AddQuad(nullptr, 20, 590, 340, 630, 0, 0, 1, 1, Color(0.1f, 0.15f, 0.3f, 0.6f));
        // Added after the dark strip and inside its bounds, so it is drawn over it.
        overlay.AddQuad(nullptr, 30, 600, 150, 620, 0, 0, 1, 1, Byte(255, 205, 60));
    }

    // Null until Build has run. The tests use it to find where a world point lands in the frame.
    Camera* camera = nullptr;
    DrawList2D overlay;
};

}  // namespace

TEST_F(HarbourScene, DrawsTheSameFrameTwiceWithTheBoatWhereTheCameraPutsIt) {
    Build();
    Render(overlay);
    SaveShot("harbour");
    // A copy is needed because the next Render overwrites pixels.
    std::vector<uint8_t> first = pixels;
    Render(overlay);
    // All 360 * 640 * 4 = 921600 bytes must agree, without a tolerance. Anything that moved on
    // between two draws of an unchanged scene would show here.
    EXPECT_TRUE(first == pixels) << "the same scene state must give the same pixels";
    // The cabin's roof is yellow, lit from above.
    Vector3 roof =
        camera->WorldToScreenPoint(Vector3(0, 1.85f, 0) + Quat::Euler(0, 20, 0) * Vector3(0, 0, -0.8f));
    // The cabin's top is at 0.3 + 1.0 + 0.5 = 1.8 in the world, and the point is set 0.05 above
    // it. Its offset of -0.8 is turned by the boat's 20 degrees, while its height is unaffected by
    // a turn around y.
    Rgba pixel = At(static_cast<int>(roof.x), static_cast<int>(roof.y));
    // Bounds instead of exact values, since the roof is lit and its brightness depends on the
    // light. High red and green with low blue still means yellow.
    EXPECT_GT(pixel.r, 200);
    EXPECT_GT(pixel.g, 150);
    EXPECT_LT(pixel.b, 120);
}

namespace {

// Renders one small fixed scene in an engine of its own and returns the frame. An empty result
// means failure, with the reason in error, which must not be null because it is written to
// directly when the read-back fails.
std::vector<uint8_t> RenderSimpleSceneIn(DisplayMode mode, std::string* error) {
    EngineOptions options;
    options.display.mode = mode;
    options.display.width = 64;
    options.display.height = 96;
    Engine engine(options);
    if (!engine.Init(error)) return {};
    GameObject* cameraObject = engine.scene().CreateGameObject("Main Camera");
    cameraObject->transform().SetPosition({0, 8, -8});
    cameraObject->transform().SetEulerAngles({45, 0, 0});
    cameraObject->AddComponent<Camera>();
    engine.scene().CreateGameObject("Sea")->AddComponent<MeshRenderer>(
        MeshBuilder::PlaneGrid(100, 100, 20, 20), Material::Create(MaterialKind::Water));
    engine.scene().CreateGameObject("Boat")->AddComponent<MeshRenderer>(MeshBuilder::Box({2, 1, 3}),
                                                                        Material::Create(MaterialKind::Lit));
    DrawList2D overlay;
    overlay.AddQuad(nullptr, 5, 5, 30, 20, 0, 0, 1, 1, Color(1, 0.8f, 0.2f, 0.7f));
    engine.renderer().RenderFrame(engine.scene(), overlay);
    // Presenting comes before reading, so the window's frame must still be readable after it has
    // been shown.
    engine.renderer().Present();
    std::vector<uint8_t> rgba;
    if (!engine.renderer().ReadPixels(rgba)) *error = "no read-back";
    return rgba;
}

}  // namespace

TEST(Display, AWindowShowsTheSamePixelsAsAnOffscreenFrame) {
    std::string error;
    std::vector<uint8_t> offscreen = RenderSimpleSceneIn(DisplayMode::Offscreen, &error);
    ASSERT_FALSE(offscreen.empty()) << error;
    // The first engine was destroyed when the previous call returned, so the two displays never
    // exist together and the second frame cannot borrow anything from the first engine.
    std::vector<uint8_t> window = RenderSimpleSceneIn(DisplayMode::Window, &error);
    ASSERT_FALSE(window.empty()) << error;
    // The scene mixes water, lighting and a blended quad, and still the two frames must match byte
    // for byte.
    EXPECT_TRUE(offscreen == window);
}
