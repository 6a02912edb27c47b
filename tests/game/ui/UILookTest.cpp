#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "tests/game/ui/UITestScene.h"
#include "tests/support/LookShot.h"

namespace {

engine::EngineOptions Offscreen() {
    engine::EngineOptions options;
    options.display.mode = engine::DisplayMode::Offscreen;
    // The fixed pixel positions in the tests below depend on this size; (360, 640) is the middle
    // of the picture.
    options.display.width = 720;
    options.display.height = 1280;
    return options;
}

// Renders the framework over a plain sea-coloured frame and reads the pictures back.
class UILook : public UITestScene {
protected:
    UILook() : UITestScene(Offscreen()) {}
    void SetUp() override {
        UITestScene::SetUp();
        if (HasFatalFailure()) return;
        engine::GameObject* cameraObject = engine->scene().CreateGameObject("Main Camera");
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->backgroundColor = engine::Color(0.05f, 0.45f, 0.75f, 1.0f);
        ui->SetUI(GameStep::InGame);
        ui->SetPopup(PopupType::None);
        save->SetMoney(12345);
        save->SetGem(67);
        ui->UIGlobal()->RefreshGold();
        ui->UIGlobal()->RefreshGem();
        engine->RunSeconds(0.5f);
    }
    std::shared_ptr<engine::Texture> Shoot(const std::string& name) {
        return ShootLook(*engine, "ui_look_" + name);
    }
    // The pixel at a point of a UI element, from the top-left-first picture rows.
    static engine::Color At(const engine::Texture& picture, const engine::Transform& element) {
        engine::Vector3 p = element.position();  // UI world positions are screen pixels, origin bottom left
        int x = static_cast<int>(p.x), y = picture.height() - 1 - static_cast<int>(p.y);
        return picture.GetPixel(x, y);
    }
};

float Brightness(const engine::Color& c) {
    return (c.r + c.g + c.b) / 3.0f;
}

}  // namespace

TEST_F(UILook, TheCurrencyBarShowsGoldCoinsAndTheCountsOverTheSea) {
    auto picture = Shoot("currency_bar");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(ui->UIGlobal()->moneyText->text, "12,345");
    EXPECT_EQ(ui->UIGlobal()->gemText->text, "67");
    engine::Color coin = At(*picture, *ui->UIGlobal()->moneyTarget.Get());
    EXPECT_GT(coin.r, 0.75f);
    EXPECT_GT(coin.g, 0.5f);
    EXPECT_LT(coin.b, 0.5f);
    engine::Color gem = At(*picture, *ui->UIGlobal()->gemTarget.Get());
    EXPECT_GT(gem.r, 0.6f);  // pink, not sea blue
    engine::Color sea = picture->GetPixel(360, 640);
    EXPECT_GT(sea.b, sea.r);
}

TEST_F(UILook, AnOpenPopupSitsOnItsCardOverADimmedSea) {
    // Has to be taken before the popup opens, as it is the reference for the dimming.
    auto before = Shoot("sea");
    ui->SetPopup(PopupType::Mission);
    engine->RunFrames(2);
    auto after = Shoot("popup_mission");
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    // Beside the card the sea is darker; the card's middle is light.
    EXPECT_LT(Brightness(after->GetPixel(20, 1100)), Brightness(before->GetPixel(20, 1100)) * 0.6f);
    // The sea colour averages only about 0.42, so a value above 0.8 has to come from the card.
    EXPECT_GT(Brightness(after->GetPixel(360, 700)), 0.8f);
}
