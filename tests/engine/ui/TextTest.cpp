/*
 * Follows text from markup to the screen: RichText::Parse turns a string into characters with
 * colour and bold flags, TextLayout::Build places them as glyphs and lines in a rectangle, and the
 * Text component turns those into quads in a draw list. The layout tests mostly measure a string
 * with WidthOf first and build their rectangles and expectations from that, so they hold no fixed
 * glyph sizes. The last test compares the font atlas with a separate rasterization of the same
 * glyph.
 */
#include <gtest/gtest.h>

#include <string>

#include "UITestScene.h"
#include "engine/core/Log.h"

using namespace engine;
using engine::testing::UITestScene;

namespace {

// Narrows each codepoint to one char, so the result is only meaningful for ASCII text.
std::string Plain(const std::vector<RichChar>& chars) {
    std::string s;
    for (const RichChar& c : chars) s.push_back(static_cast<char>(c.codepoint));
    return s;
}

TEST(RichTextParse, NestedColourTagsColourTheirSpansAndRestoreTheOuterColour) {
    auto chars = RichText::Parse("<color=#FF0000>a<color=#00CD69>b</color>c</color>d");
    ASSERT_EQ(Plain(chars), "abcd");
    EXPECT_TRUE(chars[0].hasColor);
    EXPECT_EQ(chars[0].color, Color::FromRgba8(0xFF, 0, 0));
    EXPECT_EQ(chars[1].color, Color::FromRgba8(0x00, 0xCD, 0x69));
    // Closing the inner tag goes back to the red of the outer one; only after the outer tag closes
    // does d have no colour at all.
    EXPECT_EQ(chars[2].color, Color::FromRgba8(0xFF, 0, 0));
    EXPECT_FALSE(chars[3].hasColor);
}

TEST(RichTextParse, EightDigitColoursCarryAlphaAndBoldTagsMarkTheirSpan) {
    auto chars = RichText::Parse("<color=#00CD6980>x</color><b>y</b>z");
    ASSERT_EQ(Plain(chars), "xyz");
    // The last two digits are the alpha: 0x80 is 128, so 128/255.
    EXPECT_NEAR(chars[0].color.a, 128.0f / 255.0f, 1e-3f);
    EXPECT_FALSE(chars[0].bold);
    EXPECT_TRUE(chars[1].bold);
    EXPECT_FALSE(chars[2].bold);
}

TEST(RichTextParse, MalformedTagsStayInTheTextAsWritten) {
    // These cover bad hex digits, closing tags with nothing open, an unknown tag name, bare signs,
    // a four-digit colour, a tag that never ends and an unsupported size tag. In the first one the
    // closing tag stays as text too, because its opening tag was never accepted.
    for (const char* text : {"<color=#GG0000>x</color>", "a</color>b", "<colour=#FF0000>x", "1 < 2 > 0",
                             "<color=#FF00>x", "</b>", "<color=#FF0000", "<size=40>big</size>"}) {
        auto chars = RichText::Parse(text);
        EXPECT_EQ(Plain(chars), text) << text;
        for (const RichChar& c : chars) EXPECT_FALSE(c.hasColor) << text;
    }
}

TEST(RichTextParse, MarkupOffKeepsTagsAsTextAndUtf8Decodes) {
    EXPECT_EQ(Plain(RichText::Parse("<b>x</b>", false)), "<b>x</b>");
    auto chars = RichText::Parse("\xEC\x96\xB4\xEB\xB6\x80 \xFF");  // two Hangul syllables, a stray byte
    // Two syllables, the space and the stray byte make four characters; the invalid byte becomes
    // U+FFFD instead of being dropped.
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_EQ(chars[0].codepoint, U'\uC5B4');
    EXPECT_EQ(chars[3].codepoint, U'\uFFFD');
    EXPECT_EQ(RichText::StripTags("<color=#00CD69>+100</color> coins"), "+100 coins");
}

// Loads the regular and bold default faces for the layout tests. A failed ASSERT in SetUp keeps
// the test body from running, which matters because Lay dereferences font. The bold face is handed
// on as a plain pointer and is not checked here.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Default(false);
        bold = Font::Default(true);
        ASSERT_TRUE(font) << "fonts-dejavu-core is needed";
    }
    TextLayoutResult Lay(const std::string& text, TextLayoutSettings s, ::engine::Rect rect) {
        return TextLayout::Build(RichText::Parse(text), *font, bold.get(), s, rect);
    }
    // Measures the natural width of a text: with overflow allowed both ways, the 10 x 10 rectangle
    // neither wraps nor truncates it.
    float WidthOf(const std::string& text, float size = 20) {
        TextLayoutSettings s;
        s.fontSize = size;
        s.horizontalOverflow = HorizontalWrapMode::Overflow;
        s.verticalOverflow = VerticalWrapMode::Overflow;
        return Lay(text, s, ::engine::Rect{0, 0, 10, 10}).width;
    }
    std::shared_ptr<Font> font, bold;
};

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksAWordLongerThanTheLine) {
    TextLayoutSettings s;
    s.fontSize = 20;
    float twoWords = WidthOf("aaa bbb");
    // One unit more than two words leaves no room for the third. The first line must then measure
    // exactly the two words, so the space at the break adds nothing to its width.
    auto result = Lay("aaa bbb ccc", s, ::engine::Rect{0, 0, twoWords + 1.0f, 500});
    ASSERT_EQ(result.lineWidths.size(), 2u);
    EXPECT_NEAR(result.lineWidths[0], twoWords, 1e-3f);
    EXPECT_NEAR(result.lineWidths[1], WidthOf("ccc"), 1e-3f);
    EXPECT_EQ(result.glyphs.back().line, 1);
    EXPECT_EQ(result.glyphs.back().character.codepoint, U'c');

    float oneChar = WidthOf("W");
    // Room for two and a half letters puts two on each line, so six letters take three lines.
    auto broken = Lay("WWWWWW", s, ::engine::Rect{0, 0, oneChar * 2.5f, 500});
    EXPECT_EQ(broken.lineWidths.size(), 3u);
    for (float w : broken.lineWidths) EXPECT_LE(w, oneChar * 2.5f);
}

TEST_F(TextLayoutTest, ExplicitLineBreaksStartNewLinesOneLineHeightApart) {
    TextLayoutSettings s;
    s.fontSize = 20;
    s.lineSpacing = 1.5f;
    auto result = Lay("a\nb", s, ::engine::Rect{0, 0, 300, 300});
    ASSERT_EQ(result.glyphs.size(), 2u);  // the break itself is no glyph
    // The first line has the larger pen.y, because y grows upwards.
    EXPECT_NEAR(result.glyphs[0].pen.y - result.glyphs[1].pen.y, font->LineHeight(20) * 1.5f, 1e-3f);
}

struct AlignCase {
    TextAnchor anchor;
    float expectedLeftFraction;  // where the line's left edge sits: 0 left, 0.5 centred, 1 right
    float expectedTopFraction;   // where the block's top sits: 1 top, 0.5 centred, 0 bottom
};

class TextAlignment : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, TheLinePositionFollowsTheAnchor) {
    const AlignCase& c = GetParam();
    TextLayoutSettings s;
    s.fontSize = 24;
    s.alignment = c.anchor;
    ::engine::Rect rect{10, 20, 400, 200};
    auto result = Lay("Harbor", s, rect);
    ASSERT_FALSE(result.glyphs.empty());
    float lineWidth = result.lineWidths[0];
    float expectedLeft = rect.x + (rect.width - lineWidth) * c.expectedLeftFraction;
    EXPECT_NEAR(result.glyphs[0].pen.x, expectedLeft, 1e-3f);
    // The pen sits on the baseline, so adding the ascent gives the top of the first line.
    float blockTop = result.glyphs[0].pen.y + font->Ascent(24);
    // Fraction 0 puts the block's bottom on the rectangle's bottom edge at 20; fraction 1 puts its
    // top at 20 + 200 = 220.
    float expectedTop = rect.y + result.height + (rect.height - result.height) * c.expectedTopFraction;
    EXPECT_NEAR(blockTop, expectedTop, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, TextAlignment,
    ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0, 1}, AlignCase{TextAnchor::UpperCenter, 0.5f, 1},
                      AlignCase{TextAnchor::UpperRight, 1, 1}, AlignCase{TextAnchor::MiddleLeft, 0, 0.5f},
                      AlignCase{TextAnchor::MiddleCenter, 0.5f, 0.5f},
                      AlignCase{TextAnchor::MiddleRight, 1, 0.5f}, AlignCase{TextAnchor::LowerLeft, 0, 0},
                      AlignCase{TextAnchor::LowerCenter, 0.5f, 0}, AlignCase{TextAnchor::LowerRight, 1, 0}));

TEST_F(TextLayoutTest, TruncateDropsLinesThatDoNotFitAndOverflowKeepsThem) {
    TextLayoutSettings s;
    s.fontSize = 20;
    // Two lines need the ascent and descent of one line plus a single step between baselines. The
    // extra unit below absorbs rounding but is far too small for a third line.
    float twoLines = font->Ascent(20) - font->Descent(20) + font->LineHeight(20);
    ::engine::Rect rect{0, 0, 300, twoLines + 1.0f};
    EXPECT_EQ(Lay("one\ntwo\nthree", s, rect).lineWidths.size(), 2u);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(Lay("one\ntwo\nthree", s, rect).lineWidths.size(), 3u);
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    TextLayoutSettings s;
    s.bestFit = true;
    s.minSize = 8;
    s.maxSize = 60;
    ::engine::Rect narrow{0, 0, 120, 40};
    auto small = Lay("12,345,678 coins", s, narrow);
    EXPECT_TRUE(small.fits);
    // Being strictly between both limits shows that the size was searched for, not clamped to
    // minSize or maxSize.
    EXPECT_LT(small.fontSize, 60.0f);
    EXPECT_GT(small.fontSize, 8.0f);
    // One point larger no longer fits.
    TextLayoutSettings bigger = s;
    // Best fit has to be off here, or the layout would choose its own size again and ignore
    // fontSize.
    bigger.bestFit = false;
    bigger.fontSize = small.fontSize + 1;
    EXPECT_FALSE(Lay("12,345,678 coins", bigger, narrow).fits);
    auto roomy = Lay("Hi", s, ::engine::Rect{0, 0, 600, 200});
    EXPECT_EQ(roomy.fontSize, 60.0f);
}

TEST_F(TextLayoutTest, BoldCharactersUseTheWiderBoldFace) {
    EXPECT_GT(WidthOf("<b>MMMM</b>"), WidthOf("MMMM"));
}

class TextComponent : public UITestScene {};

TEST_F(TextComponent, PreferredSizeGrowsWithTheFontSizeAndTheLines) {
    Text* text = MakeRect("Label", nullptr, Vector2(0.0f), Vector2(600, 100))->AddComponent<Text>();
    text->text = "Sell";
    text->fontSize = 20;
    float w20 = text->preferredWidth();
    text->fontSize = 40;
    EXPECT_NEAR(text->preferredWidth(), 2.0f * w20, 1.0f);
    float oneLine = text->preferredHeight();
    text->text = "Sell\nall";
    // A second line should come close to doubling the height; 1.5 leaves room for line spacing
    // that differs from the glyph height.
    EXPECT_GT(text->preferredHeight(), oneLine * 1.5f);
}

TEST_F(TextComponent, DrawsOneQuadPerVisibleGlyphInTagColours) {
    Text* text = MakeRect("Label", nullptr, Vector2(0.0f), Vector2(600, 100))->AddComponent<Text>();
    text->text = "a <color=#00CD69>b</color>";
    text->color = Color(1, 1, 1, 1);
    DrawList2D list = Draw();
    const auto& v = list.Vertices();
    // Two visible glyphs at four vertices each; the quad of b therefore starts at vertex 4.
    ASSERT_EQ(v.size(), 8u);  // the space draws nothing
    EXPECT_EQ(v[0].g, 255);
    EXPECT_EQ(v[4].r, 0x00);
    EXPECT_EQ(v[4].g, 0xCD);
    ASSERT_FALSE(list.Commands().empty());
    EXPECT_TRUE(list.Commands()[0].texture);
}

TEST_F(TextComponent, OutlineAndShadowDrawUnderTheText) {
    Text* text = MakeRect("Money", nullptr, Vector2(0.0f), Vector2(600, 100))->AddComponent<Text>();
    text->text = "7";
    text->outline = true;
    text->shadow = true;
    DrawList2D list = Draw();
    ASSERT_EQ(list.Vertices().size(), 4u * 10u);  // shadow, eight outline copies, the glyph
    // Later quads cover earlier ones, so the white glyph must come last and the dark shadow first.
    EXPECT_EQ(list.Vertices().back().r, 255);
    EXPECT_EQ(list.Vertices().front().r, 0);
}

TEST_F(TextComponent, GlyphsAreRenderedAtTheCanvasScaleAndSnappedToPixels) {
    // The offset of 0.3 puts the label between whole pixels, so the rounding checks below would
    // fail without snapping.
    Text* text = MakeRect("Label", nullptr, Vector2(0.3f, 0.0f), Vector2(600, 100))->AddComponent<Text>();
    text->text = "A";
    text->fontSize = 20;
    DrawList2D list;
    // Builds the list directly because Draw() uses the engine's own screen size; 1440 x 2560 is
    // twice the fixture's default 720 x 1280.
    UISystem::BuildDrawList(engine.scene(), list, 1440, 2560);
    ASSERT_EQ(list.Vertices().size(), 4u);
    const Vertex2D& bl = list.Vertices()[0];
    const Vertex2D& tr = list.Vertices()[2];
    EXPECT_FLOAT_EQ(bl.x, std::round(bl.x));
    EXPECT_FLOAT_EQ(bl.y, std::round(bl.y));
    // The glyph is 40 px tall-ish at scale 2, not a 20 px bitmap stretched.
    Font* f = Font::Default(false).get();
    EXPECT_TRUE(f);
    const GlyphInfo& info = f->Atlas(40).Glyph(U'A');
    EXPECT_NEAR(tr.y - bl.y, static_cast<float>(info.height), 1e-3f);
}

TEST_F(TextComponent, AMissingFontFileIsLoggedByNameAndDrawsNothing) {
    // Emptied first, so that a line logged by an earlier test cannot satisfy the check below.
    Log::ClearLines();
    Text* text = MakeRect("Label", nullptr, Vector2(0.0f), Vector2(600, 100))->AddComponent<Text>();
    text->text = "Hello";
    text->fontPath = "/nonexistent/fonts/Missing.ttf";
    EXPECT_TRUE(Draw().Vertices().empty());
    EXPECT_TRUE(Log::Contains("/nonexistent/fonts/Missing.ttf"));
    EXPECT_EQ(text->preferredWidth(), 0.0f);
}

}  // namespace

namespace {

TEST(FontAtlasCoverage, GlyphsKeepTheirCoverageWhenTheAtlasGrows) {
    std::shared_ptr<Font> font = Font::Default(false);
    ASSERT_TRUE(font);
    constexpr int Size = 61;
    FontAtlas& atlas = font->Atlas(Size);
    const int firstHeight = atlas.height();
    // Copied before the atlas grows: the comparison below reads the grown atlas at this old
    // position, so growing must not move glyphs already placed.
    const GlyphInfo first = atlas.Glyph(U'&');
    // Latin, Greek and Cyrillic letters: more than the first square of the atlas holds.
    for (char32_t c = 0x41; c < 0x250; ++c) atlas.Glyph(c);
    for (char32_t c = 0x391; c < 0x450; ++c) atlas.Glyph(c);
    ASSERT_GT(atlas.height(), firstHeight);
    // Fetched after the growth, so that its size and pixels are those of the grown atlas.
    std::shared_ptr<Texture> texture = atlas.texture();
    EXPECT_EQ(texture->format(), TextureFormat::Coverage8);
    EXPECT_EQ(texture->width(), atlas.width());
    EXPECT_EQ(texture->height(), atlas.height());

    GlyphInfo placement;
    std::vector<uint8_t> expected;
    // Renders the glyph apart from the atlas, as the reference; the bytes run row by row,
    // first.width to a row.
    font->RasterizeGlyph(U'&', static_cast<float>(Size), placement, expected);
    ASSERT_TRUE(first.valid);
    ASSERT_EQ(first.width, placement.width);
    ASSERT_EQ(first.height, placement.height);
    int inked = 0;
    for (int row = 0; row < first.height; ++row)
        for (int col = 0; col < first.width; ++col) {
            uint8_t want = expected[static_cast<size_t>(row * first.width + col)];
            ASSERT_EQ(atlas.Coverage(first.x + col, first.y + row), want) << col << "," << row;
            ASSERT_NEAR(texture->GetPixel(first.x + col, first.y + row).a, static_cast<float>(want) / 255.0f,
                        1e-6f);
            inked += want > 128;
        }
    // Guards against an empty match: two blank glyphs would agree at every pixel.
    EXPECT_GT(inked, 50);
    EXPECT_EQ(atlas.Coverage(-1, 0), 0);
    // Columns run from 0 to width - 1, so width is the first one outside; reads outside the atlas
    // give 0.
    EXPECT_EQ(atlas.Coverage(atlas.width(), 0), 0);
}

}  // namespace
