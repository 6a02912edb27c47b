// Sprites drawn in code are painted when their pixels are first read, once.

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/ui/ProceduralSprites.h"

using namespace engine;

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
    Color right = texture.GetPixel(1, 0);
    EXPECT_TRUE(texture.IsPainted());
    EXPECT_FLOAT_EQ(right.b, 1.0f);
    EXPECT_NEAR(right.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(texture.pixels().size(), 8u);
    EXPECT_EQ(runs, 1);
    texture.SetPixel(0, 0, Color(0, 1, 0, 1));
    EXPECT_EQ(runs, 1);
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
        EXPECT_FALSE(texture.IsPainted()) << c.name;
        auto at = [&](float x, float y) {
            return texture.GetPixel(static_cast<int>(x * static_cast<float>(texture.width() - 1)),
                                    static_cast<int>(y * static_cast<float>(texture.height() - 1)));
        };
        EXPECT_GT(at(c.solidX, c.solidY).a, 0.95f) << c.name;
        EXPECT_LT(at(c.emptyX, c.emptyY).a, 0.05f) << c.name;
        EXPECT_TRUE(texture.IsPainted()) << c.name;
    }
}
