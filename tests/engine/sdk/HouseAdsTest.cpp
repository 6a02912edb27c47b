// The ad stand-ins as the ad manager sees them: initialisation order and consent, loads
// that answer after their delay with the configured fill, the house ad's countdown and
// reward, display failures, and the banner.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/sdk/HouseAdNetwork.h"
#include "engine/sdk/Sdk.h"

using namespace engine;
using namespace engine::sdk;

namespace {

class HouseAds : public ::testing::Test {
protected:
    // Frames of 0.01 s make the delays below exact to the frame.
    HouseAds() : engine(Options()) {}
    // Runs while the engine member is still alive, since members are destroyed after this body.
    ~HouseAds() override { Sdk::Shutdown(); }

    // Static because the constructor calls it to build the engine member, before the fixture is
    // complete.
    static EngineOptions Options() {
        EngineOptions o;
        o.virtualFrameSeconds = 0.01f;
        o.display.width = 1080;  // the banner layout follows the screen
        o.display.height = 1920;
        return o;
    }
    // Short delays that the tests count in frames. Mediation is ready 0.2 s before the publisher,
    // which lets a test tell the two reports apart. The interstitial countdown keeps its default,
    // so tests that depend on its length set it or run long enough.
    static SdkSettings Fast() {
        SdkSettings s;
        s.mediationInitDelay = 0.1f;
        s.publisherInitDelay = 0.3f;
        s.rewarded.loadDelay = 0.5f;
        s.interstitial.loadDelay = 0.5f;
        s.banner.loadDelay = 0.2f;
        s.rewarded.countdownSeconds = 2.0f;
        s.interstitialStartDelay = 0.0f;  // the pacing has tests of its own
        return s;
    }
    // One frame is 0.01 s, so the count reads as hundredths of a second: the 0.5 s load delay is
    // 50 frames.
    void Frames(int n) { engine.RunFrames(n); }

    Engine engine;
};

// Loads and shows write to one list, so a test can check the order across both. The callbacks
// capture this object's address, so it must stay in place, neither moved nor destroyed, while a
// request made from it can still be answered.
struct Answers {
    std::vector<std::string> events;  // in arrival order
    LoadRequest Load() {
        return LoadRequest{
            [this](const std::string&) { events.push_back("loaded"); },
            [this](const std::string&, int e) { events.push_back("failed " + std::to_string(e)); }};
    }
    ShowRequest Show() {
        ShowRequest r;
        r.onDisplayed = [this](const std::string&) { events.push_back("displayed"); };
        r.onHidden = [this](const std::string&) { events.push_back("hidden"); };
        r.onFailedToDisplay = [this](const std::string&, int e) {
            events.push_back("display failed " + std::to_string(e));
        };
        r.onRewardReceived = [this](const std::string&, const Reward&) { events.push_back("reward"); };
        return r;
    }
};

}  // namespace

TEST_F(HouseAds, BothSdksReportReadyAfterTheirDelaysWithTheConfiguredConsent) {
    SdkSettings settings = Fast();
    settings.consentState = ConsentDialogState::Applies;
    Sdk::Configure(settings, {});
    std::vector<std::string> order;
    Mediation::Get().OnInitialized([&](const MediationConfiguration& c) {
        order.push_back(std::string("mediation ") + ConsentDialogStateName(c.consentDialogState));
    });
    Publisher::Get().OnInitialized([&] { order.push_back("publisher 1"); });
    Publisher::Get().OnInitialized([&] { order.push_back("publisher 2"); });  // the first one stays

    // The checks stand one frame to either side of each delay: 0.09 s and 0.11 s around
    // mediation's 0.1 s, then 0.31 s, just past the publisher's 0.3 s. Rounding in the summed
    // frame times therefore cannot decide the result.
    Frames(9);
    EXPECT_TRUE(order.empty());
    Frames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"mediation Applies"}));
    Frames(20);
    EXPECT_EQ(order, (std::vector<std::string>{"mediation Applies", "publisher 1", "publisher 2"}));

    // A late subscriber still hears about it, at the next frame, not inside the call.
    Publisher::Get().OnInitialized([&] { order.push_back("late"); });
    // Still three entries: the late callback has not run inside OnInitialized, so a subscriber may
    // finish its own setup first.
    EXPECT_EQ(order.size(), 3u);
    Frames(1);
    EXPECT_EQ(order.back(), "late");
}

TEST_F(HouseAds, ALoadAnswersAfterItsDelayAndFillsAtTheConfiguredRate) {
    struct Case {
        float fillRate;
        const char* expected;
    };
    for (Case c : {Case{1.0f, "loaded"}, Case{0.0f, "failed 204"}}) {
        SdkSettings settings = Fast();
        settings.rewarded.fillRate = c.fillRate;
        Sdk::Configure(settings, {});
        Answers answers;
        Publisher::Get().Rewarded().Load(answers.Load());
        // 49 frames are 0.49 s, just short of the 0.5 s delay; the two after them reach 0.51 s. A
        // load without fill takes as long to answer as a filled one.
        Frames(49);
        EXPECT_TRUE(answers.events.empty()) << "fill " << c.fillRate;
        Frames(2);
        EXPECT_EQ(answers.events, std::vector<std::string>{c.expected}) << "fill " << c.fillRate;
        EXPECT_EQ(Publisher::Get().Rewarded().IsAdReady(), c.fillRate == 1.0f);
    }
}

TEST_F(HouseAds, ARewardedAdWatchedToTheEndRewardsThenClosesWhenThePlayerCloses) {
    Sdk::Configure(Fast(), {});
    Answers answers;
    FullscreenAdFacade& rewarded = Publisher::Get().Rewarded();
    rewarded.Load(answers.Load());
    Frames(60);
    rewarded.Show(answers.Show(), -1);
    EXPECT_FALSE(rewarded.IsAdReady());  // the shown ad is used up
    Frames(1);
    HouseFullscreenAds* onScreen = Sdk::HouseAds()->ShowingAd();
    ASSERT_NE(onScreen, nullptr);
    // One frame into the 2 s countdown leaves 1.99 s. The tolerance accepts 1.975 to 2.005, so it
    // does not matter whether the frame of the show itself is counted.
    EXPECT_NEAR(onScreen->SecondsLeft(), 1.99f, 0.015f);
    Frames(210);  // past the countdown: the reward comes, the ad waits for the player
    EXPECT_EQ(answers.events, (std::vector<std::string>{"loaded", "displayed", "reward"}));
    ASSERT_NE(Sdk::HouseAds()->ShowingAd(), nullptr);
    Sdk::HouseAds()->ShowingAd()->Close();
    // The close is given one frame to be reported and to take the ad off the screen.
    Frames(1);
    EXPECT_EQ(answers.events.back(), "hidden");
    EXPECT_EQ(Sdk::HouseAds()->ShowingAd(), nullptr);
}

TEST_F(HouseAds, ARewardedAdClosedBeforeTheCountdownEndsNeverRewards) {
    Sdk::Configure(Fast(), {});
    Answers answers;
    Publisher::Get().Rewarded().Load(answers.Load());
    Frames(60);
    Publisher::Get().Rewarded().Show(answers.Show(), -1);
    // Halfway through the 2 s countdown. The 300 frames after the close run to 4 s, so a reward
    // that the close failed to cancel would appear in the list.
    Frames(100);
    Sdk::HouseAds()->RewardedAds().Close();
    Frames(300);
    EXPECT_EQ(answers.events, (std::vector<std::string>{"loaded", "displayed", "hidden"}));
}

TEST_F(HouseAds, TheRewardReportCanTrailTheAutomaticClose) {
    SdkSettings settings = Fast();
    settings.autoCloseDelay = 0.0f;
    // With no wait before the automatic close, the ad is hidden as the 2 s countdown ends, and the
    // reward follows about 5 frames later. Code listening to these events therefore cannot take
    // "hidden" without a reward as final.
    settings.rewarded.rewardReportDelay = 0.05f;
    Sdk::Configure(settings, {});
    Answers answers;
    Publisher::Get().Rewarded().Load(answers.Load());
    Frames(60);
    Publisher::Get().Rewarded().Show(answers.Show(), -1);
    Frames(300);
    EXPECT_EQ(answers.events, (std::vector<std::string>{"loaded", "displayed", "hidden", "reward"}));
}

TEST_F(HouseAds, HeadlessHouseAdsCloseThemselvesAfterTheCountdown) {
    // Without a player nobody presses close, so the ad has to end by itself. The 600 frames below
    // must cover the default interstitial countdown and the automatic close. The request also has
    // a reward handler, and an interstitial must leave it uncalled.
    Sdk::Configure(Fast(), {}, /*interactive=*/false);
    Answers answers;
    Publisher::Get().Interstitial().Load(answers.Load());
    Frames(60);
    Publisher::Get().Interstitial().Show(answers.Show(), 7);
    Frames(600);
    EXPECT_EQ(answers.events, (std::vector<std::string>{"loaded", "displayed", "hidden"}));
    // The SDK's own ad event carries the level it was shown with.
    auto rows = Sdk::Events().Rows("publisher_ad");
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().id, "AdDisplayed");
    // The match is on the exact text, so a space after the colon in the written parameters would
    // break it. The 7 is the second argument of Show above.
    EXPECT_NE(rows.front().parameters.find("\"level\":7"), std::string::npos) << rows.front().parameters;
}

TEST_F(HouseAds, ShowFailsToDisplayWhenNothingIsLoadedOrTheAdIsBroken) {
    struct Case {
        int displayErrorCode;
        bool load;
        const char* expected;
    };
    for (Case c : {Case{0, false, "display failed -24"}, Case{-5, true, "display failed -5"}}) {
        SdkSettings settings = Fast();
        settings.interstitial.displayErrorCode = c.displayErrorCode;
        Sdk::Configure(settings, {});
        Answers answers;
        if (c.load) Publisher::Get().Interstitial().Load(answers.Load());
        Frames(60);
        Publisher::Get().Interstitial().Show(answers.Show(), -1);
        // The single event in the loaded case is "loaded" from the earlier load, not an answer to
        // Show.
        EXPECT_EQ(answers.events.size(), c.load ? 1u : 0u);  // never answered inside the call
        Frames(1);
        EXPECT_EQ(answers.events.back(), c.expected);
        EXPECT_EQ(Sdk::HouseAds()->ShowingAd(), nullptr);
    }
}

TEST_F(HouseAds, TheNetworkHoldsInterstitialsBackUntilTheStartDelayAndThenAnIntervalHasPassed) {
    SdkSettings settings = Fast();
    settings.interstitialStartDelay = 30.0f;
    settings.interstitialInterval = 180.0f;
    // A short countdown and no player let the shown ad finish within the 2 s run below.
    settings.interstitial.countdownSeconds = 1.0f;
    Sdk::Configure(settings, {}, /*interactive=*/false);
    FullscreenAdFacade& interstitial = Publisher::Get().Interstitial();
    Answers answers;
    interstitial.Load(answers.Load());
    engine.RunSeconds(1.0f);
    // Loaded but held back: not ready, and a show anyway is refused without using the ad up.
    EXPECT_FALSE(interstitial.IsAdReady());
    // HoldsAd tells whether an ad is loaded, IsAdReady whether it may be shown now. Both are
    // needed to tell an ad that is held back from an empty slot, and the refusal has its own code
    // too, -25 instead of -24.
    EXPECT_TRUE(Sdk::HouseAds()->InterstitialAds().HoldsAd());
    interstitial.Show(answers.Show(), -1);
    Frames(1);
    EXPECT_EQ(answers.events.back(), "display failed -25");
    EXPECT_TRUE(Sdk::HouseAds()->InterstitialAds().HoldsAd());

    // Together with the first second this reaches about 30.5 s, just past the start delay. The ad
    // shown next is the one loaded at the beginning, as nothing has been loaded since.
    engine.RunSeconds(29.5f);
    ASSERT_TRUE(interstitial.IsAdReady());
    interstitial.Show(answers.Show(), -1);
    engine.RunSeconds(2.0f);
    EXPECT_EQ(answers.events.back(), "hidden");
    interstitial.Load(answers.Load());
    engine.RunSeconds(2.0f);
    EXPECT_TRUE(Sdk::HouseAds()->InterstitialAds().HoldsAd());

    // The interval runs from the moment the last one went on screen.
    struct Case {
        float secondsSinceShown;
        bool ready;
    };
    // Two seconds for the show and two after the reload have passed since the ad appeared.
    float since = 4.0f;
    for (Case c : {Case{60.0f, false}, Case{179.0f, false}, Case{180.5f, true}}) {
        // Each step runs only the difference: 56 s, 119 s, then 1.5 s. The last case also proves
        // where the interval starts: the ad stayed up for at least its 1 s countdown, so 180.5 s
        // after showing is at most 179.5 s after closing, too early if the interval ran from the
        // close.
        engine.RunSeconds(c.secondsSinceShown - since);
        since = c.secondsSinceShown;
        EXPECT_EQ(interstitial.IsAdReady(), c.ready) << c.secondsSinceShown << " s after the last one";
    }
}

TEST_F(HouseAds, NoInterstitialShowsSoonAfterARewardedAd) {
    SdkSettings settings = Fast();
    // With no interval between interstitials, only the wait after a rewarded ad can hold this one
    // back.
    settings.interstitialInterval = 0.0f;
    settings.interstitialAfterRewarded = 120.0f;
    Sdk::Configure(settings, {}, /*interactive=*/false);
    Answers answers;
    Publisher::Get().Rewarded().Load(answers.Load());
    Publisher::Get().Interstitial().Load(answers.Load());
    engine.RunSeconds(1.0f);
    EXPECT_TRUE(Publisher::Get().Interstitial().IsAdReady());
    Publisher::Get().Rewarded().Show(answers.Show(), -1);
    Frames(1);
    EXPECT_FALSE(Publisher::Get().Interstitial().IsAdReady());  // not over a rewarded ad either
    engine.RunSeconds(3.0f);                                    // the rewarded ad closes by itself
    ASSERT_EQ(answers.events.back(), "hidden");
    struct Case {
        float secondsSinceClosed;
        bool ready;
    };
    // The ad cannot close before its 2 s countdown ends, and about 3 s have run since the show.
    // The exact moment depends on the automatic close delay, so the cases at 118 s and 122 s keep
    // 2 s away from the 120 s limit.
    float since = 1.0f;  // about when it closed
    for (Case c : {Case{60.0f, false}, Case{118.0f, false}, Case{122.0f, true}}) {
        engine.RunSeconds(c.secondsSinceClosed - since);
        since = c.secondsSinceClosed;
        EXPECT_EQ(Publisher::Get().Interstitial().IsAdReady(), c.ready) << c.secondsSinceClosed << " s after";
    }
}

TEST_F(HouseAds, TheBannerLoadsAfterInitialisationAndSitsAtTheBottomEdge) {
    Sdk::Configure(Fast(), {});
    std::vector<std::string> loaded;
    Mediation::Get().OnBannerLoaded([&](const std::string& id, const AdInfo&) { loaded.push_back(id); });
    EXPECT_FALSE(Publisher::Get().Banner().IsAdReady());
    // The banner is due at 0.3 s in total, so nothing may arrive by 0.25 s, and it must be there
    // at 0.35 s.
    Frames(25);  // mediation ready at 0.1 s, banner 0.2 s later
    EXPECT_TRUE(loaded.empty());
    Frames(10);
    ASSERT_EQ(loaded, std::vector<std::string>{"house-banner"});
    EXPECT_TRUE(Publisher::Get().Banner().IsAdReady());

    BannerLayout layout = Mediation::Get().GetBannerLayout("house-banner");
    EXPECT_FLOAT_EQ(layout.width, 1080.0f);
    EXPECT_FLOAT_EQ(layout.height, 150.0f);  // 100 pixels at 720 wide, scaled
    EXPECT_FLOAT_EQ(layout.y + layout.height, 1920.0f);
    // The same scale for a given width: 100 * 360 / 720 = 50.
    EXPECT_FLOAT_EQ(Mediation::Get().GetAdaptiveBannerHeight(360.0f), 50.0f);
    EXPECT_FLOAT_EQ(Mediation::Get().GetBannerLayout("").width, 0.0f);
    // A landscape window: the strip by width would take a quarter of the height; it keeps to 15 %.
    Sdk::SetScreenSize(1280, 720);
    // By width alone the strip would be 100 * 1280 / 720, about 178 pixels; 15 % of 720 is 108.
    // The banner was loaded before the size changed, so its layout has to follow the current
    // screen rather than the one it was loaded on.
    EXPECT_FLOAT_EQ(Mediation::Get().GetAdaptiveBannerHeight(-1.0f), 108.0f);
    EXPECT_FLOAT_EQ(Mediation::Get().GetBannerLayout("house-banner").y, 720.0f - 108.0f);
    Sdk::SetScreenSize(1080, 1920);

    Publisher::Get().Banner().Show(ShowRequest{});
    // No frame runs between the call and the check: the banner's shown state changes inside Show
    // and Hide.
    EXPECT_TRUE(Publisher::Get().Banner().IsShown());
    Publisher::Get().Banner().Hide();
    EXPECT_FALSE(Publisher::Get().Banner().IsShown());
}

TEST_F(HouseAds, AFailedBannerLoadIsReportedByNameAndTriedAgain) {
    SdkSettings settings = Fast();
    settings.banner.fillRate = 0.0f;
    settings.banner.retrySeconds = 1.0f;
    Sdk::Configure(settings, {});
    std::vector<std::string> failures;
    Mediation::Get().OnBannerLoadFailed(
        [&](const std::string&, const ErrorInfo& e) { failures.push_back(e.name); });
    // The first attempt fails at 0.1 + 0.2 = 0.3 s. The next 100 frames reach 1.35 s, enough for
    // one retry at 1 s spacing and too early for a third failure, so the count must be exactly
    // two.
    Frames(35);
    EXPECT_EQ(failures, std::vector<std::string>{"NoFill"});
    Frames(100);
    EXPECT_EQ(failures.size(), 2u);
}

TEST_F(HouseAds, TheDebuggerListsTheStateOfEveryAd) {
    Sdk::Configure(Fast(), {});
    Answers answers;
    Publisher::Get().Rewarded().Load(answers.Load());
    // Enough for the rewarded load at 0.5 s and for the banner, which loads unasked by 0.3 s. The
    // interstitial is never requested, hence "empty, 0 loads".
    Frames(60);
    Publisher::Get().ShowDebugger();
    EXPECT_TRUE(Publisher::Get().IsDebuggerShown());
    auto lines = Publisher::Get().DebuggerLines();
    // Looks for a part of a line, so lines may carry more than the text checked here.
    auto has = [&](const std::string& text) {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("Rewarded: ready, 1 loads")) << testing::PrintToString(lines);
    EXPECT_TRUE(has("Interstitial: empty, 0 loads"));
    EXPECT_TRUE(has("Banner: ready"));
}
