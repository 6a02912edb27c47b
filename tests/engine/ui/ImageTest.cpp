/*
 * Builds small UI scenes, draws them into a vertex list and checks the geometry, colours and clip
 * rects that come out. The fixture's Draw yields four vertices per piece; Quads groups them again,
 * and the tests measure sizes, edges and total area instead of comparing pixels. Positions are for
 * a 720 by 1280 screen with y growing upwards, so an element at offset zero is centred on (360,
 * 640). Tests that draw in a loop must destroy their image before the next pass, because the scene
 * keeps it. The last tests cover the shared sprite registry and the generated sprites.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UITestScene.h"
#include "engine/core/Log.h"

using namespace engine;
using engine::testing::UITestScene;

namespace {

// Four corners as they were sent, in order around the shape. The bounds are taken per axis over
// all four, so they hold whichever corner comes first.
struct Quad {
    Vector2 corners[4];
    Vector2 min() const {
        return glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3]));
    }
    Vector2 max() const {
        return glm::max(glm::max(corners[0], corners[1]), glm::max(corners[2], corners[3]));
    }
    Vector2 size() const { return max() - min(); }
    float Area() const {  // shoelace; a triangle sent as a quad repeats its last corner
        float a = 0;
        for (int i = 0; i < 4; ++i) {
            const Vector2& p = corners[i];
            const Vector2& q = corners[(i + 1) % 4];
            a += p.x * q.y - q.x * p.y;
        }
        // The sign of the sum depends on the direction of the corners; taking the absolute value
        // makes both directions count the same.
        return std::abs(a) * 0.5f;
    }
};

// Keeps positions only and ignores how the list is split into commands. The loop condition needs
// four whole vertices, so an empty list gives no quads and an incomplete group at the end is left
// out.
std::vector<Quad> Quads(const DrawList2D& list) {
    std::vector<Quad> quads;
    const auto& v = list.Vertices();
    for (size_t i = 0; i + 3 < v.size(); i += 4) {
        Quad q;
        for (int k = 0; k < 4; ++k)
            q.corners[k] = Vector2(v[i + static_cast<size_t>(k)].x, v[i + static_cast<size_t>(k)].y);
        quads.push_back(q);
    }
    return quads;
}

// Overlapping pieces count twice, so a total equal to the rect's area speaks against both gaps and
// overlaps between the pieces.
float TotalArea(const std::vector<Quad>& quads) {
    float a = 0;
    for (const Quad& q : quads) a += q.Area();
    return a;
}

std::shared_ptr<Sprite> BorderedSprite() {
    auto texture = Texture::Solid(40, 40, Color(1, 1, 1, 1));
    return Sprite::Create(texture, Vector4(10, 10, 10, 10));
}

class ImageDrawing : public UITestScene {};

TEST_F(ImageDrawing, SlicedImageKeepsItsCornersAtTheBorderSize) {
    // One wide and one tall rect, so an error that mixes up the two axes can't pass in both.
    for (Vector2 size : {Vector2(300, 100), Vector2(120, 400)}) {
        Image* image = MakeImage("Panel", nullptr, Vector2(0.0f), size);
        image->sprite = BorderedSprite();
        image->type = ImageType::Sliced;
        std::vector<Quad> quads = Quads(Draw());
        ASSERT_EQ(quads.size(), 9u);
        // The nine pieces come row by row, three to a row: 0, 2, 6 and 8 are the corners and 4 is
        // the middle.
        for (int corner : {0, 2, 6, 8}) {
            EXPECT_NEAR(quads[static_cast<size_t>(corner)].size().x, 10.0f, 1e-3f);
            EXPECT_NEAR(quads[static_cast<size_t>(corner)].size().y, 10.0f, 1e-3f);
        }
        // The middle takes what the two borders leave: 300 - 20 = 280 wide and 100 - 20 = 80 high
        // for the first size.
        EXPECT_NEAR(quads[4].size().x, size.x - 20.0f, 1e-3f);
        EXPECT_NEAR(quads[4].size().y, size.y - 20.0f, 1e-3f);
        EXPECT_NEAR(TotalArea(quads), size.x * size.y, 0.5f);
        // Without this the second pass would draw both images and find 18 quads.
        engine.scene().DestroyImmediate(&image->gameObject());
    }
}

TEST_F(ImageDrawing, SlicedCornersMapToTheSpriteCornersInTheTexture) {
    Image* image = MakeImage("Panel", nullptr, Vector2(0.0f), Vector2(200, 200));
    image->sprite = BorderedSprite();
    image->type = ImageType::Sliced;
    DrawList2D list = Draw();
    const auto& v = list.Vertices();
    // Nine pieces of four vertices each.
    ASSERT_EQ(v.size(), 36u);
    // The bottom-left corner piece covers texture 0..0.25 in both directions.
    EXPECT_FLOAT_EQ(v[0].u, 0.0f);
    EXPECT_FLOAT_EQ(v[0].v, 0.0f);
    // Vertex 2 is the corner diagonally opposite vertex 0, so the two together give the full
    // texture range of the piece.
    EXPECT_FLOAT_EQ(v[2].u, 0.25f);
    EXPECT_FLOAT_EQ(v[2].v, 0.25f);
}

TEST_F(ImageDrawing, SlicedBordersShrinkEvenlyInARectSmallerThanThem) {
    // A height of 10 can't hold two borders of 10. Scaled by 10 / 20 they become 5 each and meet
    // in the middle, with no height left for the centre row.
    Image* image = MakeImage("Pill", nullptr, Vector2(0.0f), Vector2(100, 10));
    image->sprite = BorderedSprite();
    image->type = ImageType::Sliced;
    std::vector<Quad> quads = Quads(Draw());
    float height = 0;
    for (const Quad& q : quads) height = std::max(height, q.max().y - q.min().y);
    // The area is still 100 * 10. Borders that kept their size would overlap or stick out and give
    // more.
    EXPECT_NEAR(TotalArea(quads), 1000.0f, 0.5f);
    EXPECT_LE(height, 5.0f + 1e-3f);
}

TEST_F(ImageDrawing, SlicedBordersFollowTheCanvasScale) {
    Image* image = MakeImage("Panel", nullptr, Vector2(0.0f), Vector2(200, 200));
    image->sprite = BorderedSprite();
    image->type = ImageType::Sliced;
    DrawList2D list;
    // Calls the builder directly, because the screen size has to differ from the one Draw uses.
    UISystem::BuildDrawList(engine.scene(), list, 1440, 2560);  // twice the reference
    std::vector<Quad> quads = Quads(list);
    ASSERT_EQ(quads.size(), 9u);
    EXPECT_NEAR(quads[0].size().x, 20.0f, 1e-3f);  // 10 canvas units at scale 2
    // The 200 unit panel is 400 pixels wide at this scale, less two borders of 20.
    EXPECT_NEAR(quads[4].size().x, 360.0f, 1e-3f);
}

struct FillCase {
    FillMethod method;
    // A plain int because its meaning depends on the method: a side for the straight fills, a
    // starting edge for the radial one.
    int origin;
    bool clockwise;
    float amount;
    // Written separately from the amount, so the expected area is stated by the table and not
    // derived from the value under test.
    float coveredFraction;
};

class ImageFill : public UITestScene, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, FilledImageCoversItsFillAmountOfTheRect) {
    const FillCase& c = GetParam();
    Image* image = MakeImage("Gauge", nullptr, Vector2(0.0f), Vector2(200, 100));
    image->type = ImageType::Filled;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->SetFillAmount(c.amount);
    std::vector<Quad> quads = Quads(Draw());
    // For example, a quarter of the 200 by 100 rect is 5000 square pixels; the tolerance of 1
    // covers rounding in the radial corner points.
    EXPECT_NEAR(TotalArea(quads), c.coveredFraction * 200.0f * 100.0f, 1.0f);
    // Pieces with no area would pass the check above, so an empty fill must also send no quads at
    // all.
    if (c.amount == 0.0f) {
        EXPECT_TRUE(quads.empty());
    }
}

// The radial amounts are whole quarter turns. These cut the rect along its centre lines, so the
// covered share equals the amount even though the rect isn't square; an angle in between need not
// match so simply.
INSTANTIATE_TEST_SUITE_P(Amounts, ImageFill,
                         ::testing::Values(FillCase{FillMethod::Horizontal, 0, true, 0.0f, 0.0f},
                                           FillCase{FillMethod::Horizontal, 0, true, 0.5f, 0.5f},
                                           FillCase{FillMethod::Horizontal, 1, true, 1.0f, 1.0f},
                                           FillCase{FillMethod::Vertical, 0, true, 0.0f, 0.0f},
                                           FillCase{FillMethod::Vertical, 1, true, 0.5f, 0.5f},
                                           FillCase{FillMethod::Vertical, 0, true, 1.0f, 1.0f},
                                           FillCase{FillMethod::Radial360, 0, true, 0.0f, 0.0f},
                                           FillCase{FillMethod::Radial360, 0, true, 0.25f, 0.25f},
                                           FillCase{FillMethod::Radial360, 2, false, 0.5f, 0.5f},
                                           FillCase{FillMethod::Radial360, 1, true, 0.75f, 0.75f},
                                           FillCase{FillMethod::Radial360, 3, false, 1.0f, 1.0f}));

TEST_F(ImageDrawing, HorizontalFillFromTheRightKeepsTheRightEdge) {
    Image* image = MakeImage("Gauge", nullptr, Vector2(0.0f), Vector2(200, 100));
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Horizontal;
    image->fillOrigin = static_cast<int>(OriginHorizontal::Right);
    image->SetFillAmount(0.5f);
    std::vector<Quad> quads = Quads(Draw());
    ASSERT_EQ(quads.size(), 1u);
    // The full rect runs from 260 to 460. Half of it, kept at the right, runs from 360 to 460.
    EXPECT_NEAR(quads[0].min().x, 360.0f, 1e-3f);  // centre of the 720-wide screen
    EXPECT_NEAR(quads[0].max().x, 460.0f, 1e-3f);
}

TEST_F(ImageDrawing, ABorderedSpriteFillsAsItsSlicedShapeCutAtTheFillEdge) {
    Image* image = MakeImage("Gauge", nullptr, Vector2(0.0f), Vector2(200, 100));
    image->sprite = BorderedSprite();
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Horizontal;
    image->SetFillAmount(0.5f);
    std::vector<Quad> quads = Quads(Draw());
    ASSERT_EQ(quads.size(), 6u);  // the left column and the cut middle column
    // The left column is 10 wide and the middle one is cut from 180 to 90, which makes 100 wide
    // over the full height of 100. The right column lies past the cut and isn't sent.
    EXPECT_NEAR(TotalArea(quads), 100.0f * 100.0f, 0.5f);
    EXPECT_NEAR(quads[0].size().x, 10.0f, 1e-3f) << "the left corners keep their size";
    // The fill edge is the middle of the rect, x = 360, and no piece may cross it.
    for (const Quad& q : quads) EXPECT_LE(q.max().x, 360.0f + 1e-3f);
}

TEST_F(ImageDrawing, RadialFillTurnsTheWayItIsAsked) {
    // A quarter from the bottom: clockwise (seen on screen) sweeps to the left, the other way to the right.
    for (bool clockwise : {true, false}) {
        Image* image = MakeImage("Timer", nullptr, Vector2(0.0f), Vector2(100, 100));
        image->type = ImageType::Filled;
        image->fillMethod = FillMethod::Radial360;
        image->fillOrigin = static_cast<int>(Origin360::Bottom);
        image->fillClockwise = clockwise;
        image->SetFillAmount(0.25f);
        std::vector<Quad> quads = Quads(Draw());
        ASSERT_FALSE(quads.empty());
        // A piece may touch the centre line but not cross it, so a sweep in the wrong direction
        // fails even though its area would be right.
        for (const Quad& q : quads) {
            if (clockwise)
                EXPECT_LE(q.max().x, 360.0f + 1e-3f);
            else
                EXPECT_GE(q.min().x, 360.0f - 1e-3f);
            // A quarter turn from the bottom ends level with the centre, so both directions stay
            // in the lower half, below y = 640.
            EXPECT_LE(q.max().y, 640.0f + 1e-3f);
        }
        // The next direction must draw alone; the first image would put pieces on the wrong side.
        engine.scene().DestroyImmediate(&image->gameObject());
    }
}

TEST_F(ImageDrawing, PreserveAspectFitsTheSpriteInsideTheRect) {
    Image* image = MakeImage("Icon", nullptr, Vector2(0.0f), Vector2(200, 100));
    // A square sprite in a 200 by 100 rect is limited by the height, so it is drawn 100 by 100.
    image->sprite = Sprite::Create(Texture::Solid(20, 20, Color(1, 1, 1, 1)));
    image->preserveAspect = true;
    std::vector<Quad> quads = Quads(Draw());
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].size().x, 100.0f, 1e-3f);
    EXPECT_NEAR(quads[0].size().y, 100.0f, 1e-3f);
    // Centred in the rect: 360 - 50 = 310, not the rect's own left edge at 260.
    EXPECT_NEAR(quads[0].min().x, 310.0f, 1e-3f);
}

TEST_F(ImageDrawing, LaterSiblingsDrawOnTopAndChildrenOnTopOfTheirParent) {
    Image* back = MakeImage("Back", nullptr, Vector2(0.0f), Vector2(100, 100));
    back->color = Color(1, 0, 0);
    Image* child = MakeImage("Child", &back->transform(), Vector2(0.0f), Vector2(50, 50));
    child->color = Color(0, 1, 0);
    Image* front = MakeImage("Front", nullptr, Vector2(0.0f), Vector2(100, 100));
    front->color = Color(0, 0, 1);
    DrawList2D list = Draw();
    const auto& v = list.Vertices();
    ASSERT_EQ(v.size(), 12u);
    // Vertices 0, 4 and 8 start the three quads. Each image has a single pure colour, so one full
    // channel tells which image was drawn at that place: parent, its child, then the later
    // sibling.
    EXPECT_EQ(v[0].r, 255);
    EXPECT_EQ(v[4].g, 255);
    EXPECT_EQ(v[8].b, 255);
}

TEST_F(ImageDrawing, OverrideSortedChildCanvasDrawsAboveLaterSiblings) {
    Image* lifted = MakeImage("Lifted", nullptr, Vector2(0.0f), Vector2(100, 100));
    lifted->color = Color(1, 0, 0);
    // Lifted was created first and would normally lie under Cover. Its own canvas, with the
    // sorting override and a higher order, moves it to the end of the list.
    Canvas* own = lifted->gameObject().AddComponent<Canvas>();
    own->overrideSorting = true;
    own->sortingOrder = 10;
    Image* cover = MakeImage("Cover", nullptr, Vector2(0.0f), Vector2(300, 300));
    cover->color = Color(0, 0, 1);
    DrawList2D list = Draw();
    const auto& v = list.Vertices();
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[0].b, 255);  // the cover first
    EXPECT_EQ(v[4].r, 255);  // the lifted element last
}

TEST_F(ImageDrawing, CanvasGroupAlphaFadesEverythingBelowIt) {
    GameObject* panel = MakeRect("Panel", nullptr, Vector2(0.0f), Vector2(100, 100));
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* image = MakeImage("Inner", &panel->transform(), Vector2(0.0f), Vector2(10, 10));
    image->color = Color(1, 1, 1, 0.5f);
    DrawList2D list = Draw();
    // Only the inner image sends vertices; the panel is a bare rect that carries the group.
    ASSERT_EQ(list.Vertices().size(), 4u);
    // The two alphas multiply: 0.5 * 0.5 = 0.25, and 0.25 * 255 = 63.75. The tolerance accepts
    // rounding either way.
    EXPECT_NEAR(list.Vertices()[0].a, 64, 1);
}

TEST_F(ImageDrawing, RectMaskClipsItsChildrenToItsScreenRect) {
    GameObject* viewport = MakeRect("Viewport", nullptr, Vector2(0.0f), Vector2(200, 100));
    viewport->AddComponent<RectMask2D>();
    MakeImage("Row", &viewport->transform(), Vector2(0, 80), Vector2(200, 60));
    MakeImage("Outside", nullptr, Vector2(0.0f), Vector2(10, 10));
    DrawList2D list = Draw();
    // The two images need different clipping, so they can't share a draw command.
    ASSERT_EQ(list.Commands().size(), 2u);
    const DrawCommand2D& clipped = list.Commands()[0];
    EXPECT_TRUE(clipped.clipped);
    // The clip is the viewport's own rect and not the row's: 360 - 100 = 260 and 640 - 50 = 590,
    // with the viewport's size.
    EXPECT_NEAR(clipped.clip.x, 260.0f, 1e-3f);
    EXPECT_NEAR(clipped.clip.y, 590.0f, 1e-3f);
    EXPECT_NEAR(clipped.clip.width, 200.0f, 1e-3f);
    EXPECT_NEAR(clipped.clip.height, 100.0f, 1e-3f);
    // The mask ends with its own children. A clip left switched on would also cut this sibling.
    EXPECT_FALSE(list.Commands()[1].clipped);
}

TEST_F(ImageDrawing, InactiveObjectsAndDisabledGraphicsDrawNothing) {
    Image* hidden = MakeImage("Hidden", nullptr, Vector2(0.0f), Vector2(10, 10));
    // Two separate switches: this one turns off the whole object, the one below only the graphic
    // on an object that stays active.
    hidden->gameObject().SetActive(false);
    Image* off = MakeImage("Off", nullptr, Vector2(0.0f), Vector2(10, 10));
    off->SetEnabled(false);
    EXPECT_TRUE(Draw().Vertices().empty());
}

TEST(SpriteRegistry, LoadsByPathAndNamesAMissingPathInTheLog) {
    // The registry is shared by the whole process, so it is cleared before and after to keep tests
    // from seeing each other's sprites.
    Sprites::Clear();
    auto coin = ProceduralSprites::Coin(32);
    Sprites::Register("Sprites/UI/Coin", coin);
    // The very object that was registered comes back, not a copy.
    EXPECT_EQ(Sprites::Load("Sprites/UI/Coin"), coin);
    // Clears older lines, so the match below can only come from the failed load.
    Log::ClearLines();
    // A missing path gives null and a log line naming it, so callers have to handle null.
    EXPECT_EQ(Sprites::Load("Sprites/Fish/Fish_99"), nullptr);
    EXPECT_TRUE(Log::Contains("Sprites/Fish/Fish_99"));
    Sprites::Clear();
}

TEST(ProceduralSprite, RoundedRectIsSliceableWithTransparentCornersAndAnOpaqueMiddle) {
    RoundedRectStyle style;
    style.radius = 12;
    style.borderWidth = 3;
    style.border = Color(0, 0, 0, 1);
    auto sprite = ProceduralSprites::RoundedRect(style);
    ASSERT_TRUE(sprite->HasBorder());
    const Texture& t = *sprite->texture;
    EXPECT_EQ(t.GetPixel(0, 0).a, 0.0f);                                      // the rounded-off corner
    EXPECT_EQ(t.GetPixel(t.width() / 2, t.height() / 2), Color(1, 1, 1, 1));  // the fill
    // One pixel in from the left edge at half height: inside the border and away from the rounded
    // corners.
    Color edge = t.GetPixel(1, t.height() / 2);
    EXPECT_LT(edge.r, 0.1f);  // the border colour at the edge
    EXPECT_GT(edge.a, 0.9f);
    // A 3-unit border at resolution 2 is 6 texture pixels: inside the slice.
    EXPECT_GE(sprite->border.x, 24.0f);
}

}  // namespace
