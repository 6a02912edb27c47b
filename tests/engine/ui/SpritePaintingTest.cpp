// Sprites drawn in code are painted when their pixels are first read, once.

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/ui/ProceduralSprites.h"

using namespace engine;

// Checks when a texture built from a painter callback gets, drops and keeps its pixels, and how a
// one-byte coverage texture stores and reports them. The painter tests count callback runs in a
// captured integer, which shows whether a read, an edit or a release made the painter run. Where a
// texture is expected to be unpainted, that is checked before any pixel is read, because the read
// itself paints. The procedural shapes are sampled the same way, at one solid and one empty point
// each.
TEST(SpritePainting, APainterRunsOnceAtTheFirstReadOfThePixels) {
    int runs = 0;
    Texture texture(2, 1, Texture::Painter([&runs] {
                        ++runs;
                        return std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 128};
                    }));
    EXPECT_EQ(texture.width(), 2);
    EXPECT_EQ(texture.height(), 1);
    EXPECT_FALSE(texture.IsPainted());
    EXPECT_EQ(runs, 0);
    // Pixel 1 is bytes 4 to 7 of the painted row, 0, 0, 255, 128, so blue reads as 1 and alpha as
    // 128/255.
    Color right = texture.GetPixel(1, 0);
    EXPECT_TRUE(texture.IsPainted());
    EXPECT_FLOAT_EQ(right.b, 1.0f);
    EXPECT_NEAR(right.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(texture.pixels().size(), 8u);
    EXPECT_EQ(runs, 1);
    texture.SetPixel(0, 0, Color(0, 1, 0, 1));
    EXPECT_EQ(runs, 1);
    // Byte 1 is the green of pixel 0, painted as 0, so 255 can only come from the edit.
    EXPECT_EQ(texture.pixels()[1], 255);
}

TEST(SpritePainting, ShapesWaitForTheirFirstReadAndThenShowTheirShape) {
    // Each shape: opaque where it is solid, clear where it is empty.
    struct Case {
        const char* name;
        std::shared_ptr<Sprite> sprite;
        float solidX, solidY, emptyX, emptyY;  // as shares of the texture
    };
    const Case cases[] = {
        {"circle", ProceduralSprites::Circle(40.0f), 0.5f, 0.5f, 0.02f, 0.02f},
        {"ring", ProceduralSprites::Ring(40.0f, 6.0f), 0.5f, 0.03f, 0.5f, 0.5f},
        {"coin", ProceduralSprites::Coin(40.0f), 0.5f, 0.5f, 0.02f, 0.98f},
        {"star", ProceduralSprites::Star(40.0f), 0.5f, 0.5f, 0.02f, 0.02f},
        {"panel", ProceduralSprites::RoundedRect(), 0.5f, 0.5f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const Texture& texture = *c.sprite->texture;
        // This has to come before the samples below, since the first call of at() paints the
        // texture.
        EXPECT_FALSE(texture.IsPainted()) << c.name;
        auto at = [&](float x, float y) {
            // Scaling by the size minus one keeps a share of 1 on the last pixel instead of one
            // past it.
            return texture.GetPixel(static_cast<int>(x * static_cast<float>(texture.width() - 1)),
                                    static_cast<int>(y * static_cast<float>(texture.height() - 1)));
        };
        EXPECT_GT(at(c.solidX, c.solidY).a, 0.95f) << c.name;
        EXPECT_LT(at(c.emptyX, c.emptyY).a, 0.05f) << c.name;
        EXPECT_TRUE(texture.IsPainted()) << c.name;
    }
}

TEST(SpritePainting, ReleasedPixelsArePaintedAgainAsTheyWereAndEditedOnesStay) {
    int runs = 0;
    auto paint = [&runs] {
        ++runs;
        return std::vector<uint8_t>{10, 20, 30, 40, 50, 60, 70, 80};
    };
    Texture painted(2, 1, Texture::Painter(paint));
    EXPECT_FALSE(painted.ReleasePaintedPixels());  // nothing painted yet
    EXPECT_EQ(painted.pixels()[5], 60);
    EXPECT_TRUE(painted.ReleasePaintedPixels());
    // Released pixels still count as painted; the painter runs again only at the next read, which
    // takes runs from 1 to 2.
    EXPECT_TRUE(painted.IsPainted());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(painted.pixels(), (std::vector<uint8_t>{10, 20, 30, 40, 50, 60, 70, 80}));
    EXPECT_EQ(runs, 2);

    // An edited texture is no longer what its painter paints: its pixels stay.
    Texture edited(2, 1, Texture::Painter(paint));
    // The edit is the first access, yet pixel 0 below still shows the painted 10, 20, 30, 40, so
    // the painter has filled in the rest.
    edited.SetPixel(1, 0, Color(1, 0, 0, 1));
    EXPECT_FALSE(edited.ReleasePaintedPixels());
    EXPECT_EQ(edited.GetPixel(1, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(edited.GetPixel(0, 0), Color::FromRgba8(10, 20, 30, 40));

    Texture plain(1, 1, std::vector<uint8_t>{1, 2, 3, 4});
    EXPECT_FALSE(plain.ReleasePaintedPixels());
    EXPECT_EQ(plain.pixels(), (std::vector<uint8_t>{1, 2, 3, 4}));
}

TEST(CoverageTexture, HoldsAByteAPixelAndReadsAsWhiteWithThatAlpha) {
    Texture texture(3, 2, TextureFormat::Coverage8, {});
    EXPECT_EQ(texture.bytesPerPixel(), 1);
    EXPECT_EQ(texture.pixels(), std::vector<uint8_t>(6, 0));
    // A 2 x 2 block written at (2, 1) keeps only its top-left pixel; one at (-1, 0) its right column.
    const uint8_t block[4] = {200, 201, 202, 203};
    uint64_t before = texture.version();
    texture.WriteRegion(2, 1, 2, 2, block);
    // With three pixels a row, the first block puts 200 at index 1 * 3 + 2 = 5, and this one puts
    // 201 at index 0 and 203 at index 3.
    texture.WriteRegion(-1, 0, 2, 2, block);
    EXPECT_GT(texture.version(), before);
    EXPECT_EQ(texture.pixels(), (std::vector<uint8_t>{201, 0, 0, 203, 0, 200}));
    EXPECT_EQ(texture.GetPixel(2, 1), Color::FromRgba8(255, 255, 255, 200));
    texture.SetPixel(1, 0, Color(0.2f, 0.4f, 0.6f, 1.0f));  // only the alpha is kept
    EXPECT_EQ(texture.GetPixel(1, 0), Color::FromRgba8(255, 255, 255, 255));

    Texture rgba(2, 1, std::vector<uint8_t>(8, 0));
    const uint8_t pixel[4] = {9, 8, 7, 6};
    rgba.WriteRegion(1, 0, 1, 1, pixel);
    EXPECT_EQ(rgba.pixels(), (std::vector<uint8_t>{0, 0, 0, 0, 9, 8, 7, 6}));
}
