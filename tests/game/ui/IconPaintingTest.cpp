// A run that draws nothing paints none of the shared icons; the first read paints one.

#include <gtest/gtest.h>

#include "game/ui/SpriteManager.h"
#include "tests/game/ui/UITestScene.h"

namespace {

class IconPainting : public UITestScene {};

TEST_F(IconPainting, AHeadlessRunLeavesTheIconsUnpaintedUntilOneIsRead) {
    engine->RunFrames(30);
    SpriteManager* sprites = SpriteManager::instance();
    ASSERT_NE(sprites, nullptr);
    for (const auto& sprite : {sprites->MoneySprite, sprites->GemSprite, sprites->FishingRodSprite,
                               sprites->BoatSpeedSprite, sprites->MerchantShipSprite}) {
        ASSERT_NE(sprite, nullptr);
        EXPECT_FALSE(sprite->texture->IsPainted()) << sprite->name;
    }
    // The order matters here: GetPixel is what paints the icon, so the unpainted checks on the
    // whole list have to come before this first read.
    const engine::Texture& gem = *sprites->GemSprite->texture;
    engine::Color centre = gem.GetPixel(gem.width() / 2, gem.height() / 2);
    EXPECT_TRUE(gem.IsPainted());
    // An opaque centre and a clear corner show that a real shape was drawn, not just that the
    // painted flag was set.
    EXPECT_GT(centre.a, 0.95f);
    EXPECT_LT(gem.GetPixel(0, 0).a, 0.05f);
    // Painting is per icon, so reading the gem must leave the others alone.
    EXPECT_FALSE(sprites->MoneySprite->texture->IsPainted());
}

}  // namespace
