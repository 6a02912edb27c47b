// What the player sees: the full-screen house ad with its countdown and close button,
// and the banner strip, following the stand-in's state; the close button's tap closes.

#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "engine/sdk/HouseAdNetwork.h"
#include "engine/sdk/HouseAdOverlay.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Button.h"

using namespace engine;
using namespace engine::sdk;

namespace {

// Each test configures the SDK and runs the engine before it looks for the overlay, which none of
// them creates itself. A tap is played by finding the button in the scene by its object name and
// calling Press, so renaming those objects breaks the tests.
class HouseAdOverlayTest : public ::testing::Test {
protected:
    ~HouseAdOverlayTest() override {
        // The destructor body runs before the engine member is destroyed, so the scene still
        // exists here. Its objects, the overlay among them, go while the SDK state they follow is
        // still up.
        engine.scene().Clear();
        Sdk::Shutdown();
    }
    HouseAdOverlay* Overlay() { return engine.scene().FindObjectOfType<HouseAdOverlay>(); }
    Engine engine;
};

}  // namespace

TEST_F(HouseAdOverlayTest, TheRewardedAdCountsDownAndItsCloseButtonClosesWithoutReward) {
    SdkSettings settings;
    settings.rewarded.loadDelay = 0.1f;
    settings.rewarded.countdownSeconds = 3.0f;
    Sdk::Configure(settings, {});
    bool rewarded = false, hidden = false;
    Publisher::Get().Rewarded().Load(LoadRequest{});
    // Half a second is well past the 0.1 s load delay, so the ad is ready when Show is called.
    engine.RunSeconds(0.5f);
    ShowRequest request;
    request.onRewardReceived = [&](const std::string&, const Reward&) { rewarded = true; };
    request.onHidden = [&](const std::string&) { hidden = true; };
    Publisher::Get().Rewarded().Show(request, -1);
    // 1.1 s into a 3 s countdown leaves about 1.9 s, which the overlay shows as "2". Stopping at
    // exactly 1.0 s would put the check on the edge between two numbers.
    engine.RunSeconds(1.1f);

    HouseAdOverlay* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->IsAdPanelShown());
    EXPECT_EQ(overlay->CountdownText(), "2");
    EXPECT_EQ(overlay->CloseText(), "Close (no reward)");

    GameObject* close = engine.scene().Find("HouseAdCloseButton");
    ASSERT_NE(close, nullptr);
    close->GetComponent<Button>()->Press();
    // This carries the run to 4.1 s after the show, beyond the full countdown, so a reward still
    // pending after the early close would have been seen.
    engine.RunSeconds(3.0f);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(rewarded);
    EXPECT_FALSE(overlay->IsAdPanelShown());
}

TEST_F(HouseAdOverlayTest, AfterTheCountdownTheCloseButtonSimplyCloses) {
    SdkSettings settings;
    settings.interstitial.loadDelay = 0.1f;
    settings.interstitial.countdownSeconds = 1.0f;
    // A start delay would hold interstitials back; zero lets the show at 0.5 s go through.
    settings.interstitialStartDelay = 0.0f;
    Sdk::Configure(settings, {});
    Publisher::Get().Interstitial().Load(LoadRequest{});
    engine.RunSeconds(0.5f);
    Publisher::Get().Interstitial().Show(ShowRequest{}, -1);
    engine.RunSeconds(1.5f);
    EXPECT_EQ(Overlay()->CloseText(), "Close");
    EXPECT_EQ(Overlay()->CountdownText(), "");
    EXPECT_TRUE(Overlay()->IsAdPanelShown());  // it waits for the player
}

TEST_F(HouseAdOverlayTest, TheBannerStripAppearsOnlyWhileTheBannerIsShown) {
    SdkSettings settings;
    settings.mediationInitDelay = 0.1f;
    settings.banner.loadDelay = 0.1f;
    Sdk::Configure(settings, {});
    // The test never loads the banner: it follows mediation by itself, 0.1 s and then another 0.1
    // s, so it is loaded by now yet must stay hidden.
    engine.RunSeconds(0.5f);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_FALSE(Overlay()->IsBannerShown());
    Publisher::Get().Banner().Show(ShowRequest{});
    engine.RunFrames(1);
    EXPECT_TRUE(Overlay()->IsBannerShown());
    Publisher::Get().Banner().Hide();
    engine.RunFrames(1);
    EXPECT_FALSE(Overlay()->IsBannerShown());
}

TEST_F(HouseAdOverlayTest, TheDebuggerViewListsTheStandInsAndClosesWithItsButton) {
    SdkSettings settings;
    settings.rewarded.loadDelay = 0.1f;
    Sdk::Configure(settings, {});
    Publisher::Get().Rewarded().Load(LoadRequest{});
    engine.RunSeconds(0.5f);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_FALSE(Overlay()->IsDebuggerShown());
    Publisher::Get().ShowDebugger();
    engine.RunFrame();
    EXPECT_TRUE(Overlay()->IsDebuggerShown());
    // The text can only say "initialised" if the publisher's default start-up delay has also
    // passed within the half second above.
    std::string text = Overlay()->DebuggerText();
    EXPECT_NE(text.find("Publisher: initialised"), std::string::npos) << text;
    EXPECT_NE(text.find("ready"), std::string::npos) << text;  // the loaded rewarded ad
    engine.scene().Find("HouseDebuggerCloseButton")->GetComponent<Button>()->Press();
    // The press changes the state in Publisher, and the frame lets the overlay follow it; both are
    // checked.
    engine.RunFrame();
    EXPECT_FALSE(Publisher::Get().IsDebuggerShown());
    EXPECT_FALSE(Overlay()->IsDebuggerShown());
}

TEST_F(HouseAdOverlayTest, ThePrivacyScreenOpensAndCloses) {
    Sdk::Configure(SdkSettings{}, {});
    engine.RunSeconds(0.5f);
    Publisher::Get().ShowPrivacySettings();
    engine.RunFrame();
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_TRUE(Overlay()->IsPrivacyShown());
    engine.scene().Find("HousePrivacyCloseButton")->GetComponent<Button>()->Press();
    engine.RunFrame();
    EXPECT_FALSE(Publisher::Get().IsPrivacySettingsShown());
    EXPECT_FALSE(Overlay()->IsPrivacyShown());
}
