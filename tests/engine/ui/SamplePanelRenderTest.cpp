// Renders a sample popup through the real GL renderer off screen and checks a few pixels;
// the frame is left in <build>/ui_shots/sample_panel.png to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UI.h"

using namespace engine;

namespace {

// Holds an engine with a working renderer for one test. The helpers add objects to its scene,
// Frame draws them and returns the pixels, and At looks up single ones.
class SamplePanel : public ::testing::Test {
protected:
    static constexpr int Width = 540, Height = 960;  // three quarters of the reference: scale 0.75

    void SetUp() override {
        EngineOptions options;
        options.display.mode = DisplayMode::Offscreen;
        options.display.width = Width;
        options.display.height = Height;
        engine = std::make_unique<Engine>(options);
        std::string error;
        // A fatal failure in SetUp makes gtest skip the test body, so nothing is drawn without a
        // GL context. The test then counts as failed, not as skipped.
        ASSERT_TRUE(engine->Init(&error)) << "no off-screen GL context: " << error;
    }
    void TearDown() override { engine.reset(); }

    GameObject* Rect(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
        GameObject* object = engine->scene().CreateUIObject(name, parent);
        // The cast relies on CreateUIObject giving its objects a RectTransform. Anchors and pivot
        // keep their defaults, so positions count from the parent's centre.
        auto& rt = static_cast<RectTransform&>(object->transform());
        rt.anchoredPosition = position;
        rt.sizeDelta = size;
        return object;
    }
    Image* Picture(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                   std::shared_ptr<Sprite> sprite, Color color = Color(1, 1, 1, 1)) {
        Image* image = Rect(name, parent, position, size)->AddComponent<Image>();
        image->sprite = std::move(sprite);
        image->color = color;
        // Looks at the image's sprite because the parameter has been moved from. A sprite with a
        // border is sliced so that its corners keep their shape when stretched; a caller that
        // wants another type must set it after this call.
        if (image->sprite && image->sprite->HasBorder()) image->type = ImageType::Sliced;
        return image;
    }
    Text* Label(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                const std::string& text, float fontSize, Color color,
                TextAnchor anchor = TextAnchor::MiddleCenter) {
        Text* label = Rect(name, parent, position, size)->AddComponent<Text>();
        label->text = text;
        label->fontSize = fontSize;
        label->color = color;
        label->alignment = anchor;
        return label;
    }

    std::vector<uint8_t> Frame() {
        engine->RunFrame();
        std::vector<uint8_t> rgba;
        // ASSERT macros need a function that returns void, so a failed read is recorded here and
        // the test goes on.
        EXPECT_TRUE(engine->renderer().ReadPixels(rgba));
        return rgba;
    }
    // x, y in screen pixels from the bottom left.
    Color At(const std::vector<uint8_t>& rgba, int x, int y) {
        // The buffer starts with the top row and has 4 bytes per pixel, so y is flipped. At(2, 2)
        // reads row 960 - 1 - 2 = 957, at byte (957 * 540 + 2) * 4 = 2067128. The buffer must have
        // exactly the fixture's size.
        size_t i = (static_cast<size_t>(Height - 1 - y) * Width + static_cast<size_t>(x)) * 4;
        return Color::FromRgba8(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
    }

    std::unique_ptr<Engine> engine;
};

TEST_F(SamplePanel, APopupWithTextAndButtonsDrawsWhereItIsLaidOut) {
    const Color sea = Color::FromRgba8(0x2A, 0x9D, 0xD8);
    Camera* camera = engine->scene().CreateGameObject("Main Camera")->AddComponent<Camera>();
    // A known background makes it possible to tell uncovered pixels from the panel.
    camera->backgroundColor = sea;

    GameObject* root = engine->scene().CreateUIObject("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<GraphicRaycaster>();
    Transform* canvas = &root->transform();

    const Color ink = Color::FromRgba8(0x3B, 0x2A, 0x1A);
    const Color green = Color::FromRgba8(0x4C, 0xC9, 0x3A);
    RoundedRectStyle panelStyle;
    panelStyle.radius = 36;
    panelStyle.borderWidth = 6;
    panelStyle.fill = Color::FromRgba8(0xFF, 0xF8, 0xEC);
    panelStyle.border = Color::FromRgba8(0xE8, 0xB0, 0x5C);
    RoundedRectStyle buttonStyle;
    buttonStyle.radius = 28;

    // Made before the panel so that it is drawn behind it. It is 20 units larger each way and sits
    // 12 lower, so it shows mostly below.
    Picture("Shadow", canvas, Vector2(0, -12), Vector2(600, 760), ProceduralSprites::SoftShadow(40, 18));
    // The fill is checked at (250, 150). The right edge is at 290, so the point is 40 units
    // inside, clear of the 6 unit border, and no child covers it. Moving a child there would break
    // that check.
    Image* panel = Picture("Panel", canvas, Vector2(0, 0), Vector2(580, 740),
                           ProceduralSprites::RoundedRect(panelStyle));
    // The panel's centre is the canvas origin, so positions of its direct children are also canvas
    // positions, and the pixel checks below use them as they are.
    Transform* p = &panel->transform();
    Picture("TitleBar", p, Vector2(0, 300), Vector2(520, 96), ProceduralSprites::RoundedRect(buttonStyle),
            Color::FromRgba8(0xFF, 0x9F, 0x2E));
    Text* title =
        Label("Title", p, Vector2(0, 300), Vector2(500, 90), "Upgrade Store", 46, Color(1, 1, 1, 1));
    title->fontStyle = FontStyle::Bold;
    title->outline = true;
    title->outlineColor = Color(0.6f, 0.3f, 0.0f, 0.8f);

    Picture("Coin", p, Vector2(-170, 190), Vector2(64, 64), ProceduralSprites::Coin(64));
    Text* money = Label("Money", p, Vector2(40, 190), Vector2(320, 70), "12,345", 44, Color(1, 1, 1, 1),
                        TextAnchor::MiddleLeft);
    money->fontStyle = FontStyle::Bold;
    money->outline = true;
    money->shadow = true;
    Picture("Gem", p, Vector2(200, 190), Vector2(56, 56), ProceduralSprites::Gem(56));

    Label("Body", p, Vector2(0, 60), Vector2(500, 140),
          "Bigger boats carry <color=#00CD69>more fish</color>. Sell them at the dock for coins!", 30, ink);

    // The track has the same place and size as the gauge and is made first, so it shows where the
    // gauge is not filled.
    Picture("GaugeBack", p, Vector2(0, -50), Vector2(460, 40), ProceduralSprites::RoundedRect(buttonStyle),
            Color::FromRgba8(0xD9, 0xC8, 0xB0));
    Image* gauge = Picture("Gauge", p, Vector2(0, -50), Vector2(460, 40),
                           ProceduralSprites::RoundedRect(buttonStyle), green);
    // Set after Picture, which may have chosen Sliced for the same sprite.
    gauge->type = ImageType::Filled;
    gauge->fillMethod = FillMethod::Horizontal;
    // 60 percent of 460 is 276 units, so the green runs from -230 to 46. The checks at -200 and
    // 200 fall clearly on either side of that end.
    gauge->SetFillAmount(0.6f);
    Picture("Star", p, Vector2(-200, -130), Vector2(60, 60), ProceduralSprites::Star(60));
    Picture("Fish", p, Vector2(0, -130), Vector2(100, 60), ProceduralSprites::FishSilhouette(100),
            Color::FromRgba8(0x2A, 0x7F, 0xC8));
    Image* timer =
        Picture("Timer", p, Vector2(200, -130), Vector2(60, 60), ProceduralSprites::Circle(60), green);
    timer->type = ImageType::Filled;
    // Only the type and the amount are set, so this one shows the default fill method.
    timer->SetFillAmount(0.7f);

    // Spans -240 to -20 across and -320 to -220 in height. The point (-220, -300) checked below is
    // 20 units in from the left and bottom edges, which is inside the rounded corner and away from
    // the centred word.
    Image* buy = Picture("Buy", p, Vector2(-130, -270), Vector2(220, 100),
                         ProceduralSprites::RoundedRect(buttonStyle), green);
    buy->gameObject().AddComponent<Button>();
    Text* buyLabel =
        Label("Label", &buy->transform(), Vector2(0, 0), Vector2(200, 90), "Buy", 40, Color(1, 1, 1, 1));
    buyLabel->fontStyle = FontStyle::Bold;
    buyLabel->shadow = true;
    Image* close = Picture("Close", p, Vector2(130, -270), Vector2(220, 100),
                           ProceduralSprites::RoundedRect(buttonStyle), Color::FromRgba8(0x9A, 0xA5, 0xB1));
    close->gameObject().AddComponent<Button>();
    Picture("Cross", &close->transform(), Vector2(0, 0), Vector2(44, 44), ProceduralSprites::Cross(44));

    std::vector<uint8_t> rgba = Frame();
    // The folder must exist before the file is written; an existing one is no error. The picture
    // is saved ahead of the pixel checks so that it can be looked at when one of them fails.
    std::filesystem::create_directories(std::string(REEL_BINARY_DIR) + "/ui_shots");
    std::string error;
    EXPECT_TRUE(
        WritePng(std::string(REEL_BINARY_DIR) + "/ui_shots/sample_panel.png", Width, Height, rgba, &error))
        << error;

    // Compares colour only and ignores alpha. A difference of 7 in 255 per channel passes and 8
    // does not, which leaves room for rounding and blending.
    auto near = [](const Color& a, const Color& b) {
        return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
    };
    // Screen corner: the sea. The panel's rounded corner lets the sea (or its shadow) show.
    EXPECT_TRUE(near(At(rgba, 2, 2), sea));
    // Canvas point (x, y) is screen (270 + 0.75 x, 480 + 0.75 y).
    EXPECT_TRUE(near(At(rgba, 270 + static_cast<int>(0.75f * 250), 480 + static_cast<int>(0.75f * 150)),
                     panelStyle.fill));
    // The gauge is green at its left end and bare at its right end.
    EXPECT_TRUE(
        near(At(rgba, 270 + static_cast<int>(0.75f * -200), 480 + static_cast<int>(0.75f * -50)), green));
    // The track's green channel is almost the same as the gauge's, 0xC8 against 0xC9, so red and
    // blue have to tell them apart. The point is pixel (420, 443), as the cast cuts -37.5 to -37.
    EXPECT_FALSE(
        near(At(rgba, 270 + static_cast<int>(0.75f * 200), 480 + static_cast<int>(0.75f * -50)), green));
    // The Buy button's corner area (away from its label) is green.
    EXPECT_TRUE(
        near(At(rgba, 270 + static_cast<int>(0.75f * -220), 480 + static_cast<int>(0.75f * -300)), green));
}

}  // namespace
