// The ad manager against the stand-ins, each path forced through their settings and the
// virtual clock: result codes, retries, the reward window after a close, NoAds, the
// interstitial start delay and the banner.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/sdk/HouseAdNetwork.h"
#include "engine/sdk/Sdk.h"
#include "game/core/Feature.h"
#include "game/flow/GameManager.h"
#include "game/save/UserDataManager.h"
#include "game/services/AdManager.h"

using namespace engine;
using namespace engine::sdk;

namespace {

// Runs the ad manager on the engine's virtual clock against the in-process ad SDKs. A test adjusts
// Settings(), hands them to Start(), moves time on with Seconds() and then reads result codes,
// load counts, log lines and event rows. Nothing waits on real time, so delays like 0.5 s fall on
// predictable frames.
class AdManagerTest : public ::testing::Test {
protected:
    // Frames of 5 ms resolve the 0.02 s reward window.
    AdManagerTest() : engine(Options()) { ServiceSingletonRegistry::ResetAll(); }
    // The order matters: the scene's objects go first, while the SDKs they use still run, then the
    // SDKs, then the singleton registry, so the next test builds a new AdManager. The engine
    // member outlives this body because members are destroyed after it.
    ~AdManagerTest() override {
        engine.scene().Clear();
        Sdk::Shutdown();
        ServiceSingletonRegistry::ResetAll();
    }
    // Static because the constructor calls it to build the engine member, before the fixture body
    // has run.
    static EngineOptions Options() {
        EngineOptions o;
        o.virtualFrameSeconds = 0.005f;
        return o;
    }
    // The baseline that tests change one value at a time. Loads take 0.5 s, so one second after
    // Start() an ad is ready. Countdowns take 2 s, so a close after 1 s is early and one after 2.1
    // s is not. The zero start delay lets interstitials through at once.
    static SdkSettings Settings() {
        SdkSettings s;
        s.mediationInitDelay = 0.1f;
        s.publisherInitDelay = 0.1f;
        s.interstitialStartDelay = 0.0f;
        s.rewarded.loadDelay = 0.5f;
        s.interstitial.loadDelay = 0.5f;
        s.banner.loadDelay = 0.5f;
        s.rewarded.countdownSeconds = 2.0f;
        s.interstitial.countdownSeconds = 2.0f;
        return s;
    }

    // Starts the SDKs with these settings and runs the start-up calls of the ad manager.
    AdManager* Start(const SdkSettings& settings, bool loadAds = true) {
        // The SDKs are configured before instance() is called, so the manager sees only these
        // settings from its first call on.
        Sdk::Configure(settings, {});
        AdManager* ads = AdManager::instance();
        // The replaced clock is a fixed date some fifty years after the epoch, plus wallOffset,
        // plus the engine's unscaled time. It therefore advances with the frames even at time
        // scale 0, and a test can make it jump without running any. The lambda captures the
        // fixture, which must outlive the manager's use of it.
        ads->Now = [this] {
            return std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 365 * 50) + wallOffset +
                   std::chrono::milliseconds(static_cast<int64_t>(Time::unscaledTime() * 1000));
        };
        // The stage number and the watched-ad mission go through the game manager.
        GameManager::instance();
        // The saved number counts from zero: 11 here goes out as "level":12, which the display
        // failure test looks for.
        UserDataManager::instance()->SetStageNo(11);  // the 12th stage
        // Each answer is appended rather than stored in a flag, so a second call of the callback
        // would show up as a second element.
        ads->InitializeAds([this](bool ready) { readyAnswers.push_back(ready); });
        // Outlasts the 0.1 s start-up delays, so the manager is ready when LoadAds runs. Load
        // times in the tests count from this point, 0.2 s into the run.
        Seconds(0.2f);
        if (loadAds) ads->LoadAds();
        return ads;
    }
    void Seconds(float seconds) { engine.RunSeconds(seconds); }
    // Counts load requests, failed ones included, which is how the tests see retries.
    static int RewardedLoads() { return Sdk::HouseAds()->RewardedAds().LoadRequests(); }
    static int InterstitialLoads() { return Sdk::HouseAds()->InterstitialAds().LoadRequests(); }

    Engine engine;
    // Moves only the wall clock that Now returns. Frames, countdowns and loads do not notice it.
    std::chrono::seconds wallOffset{0};
    std::vector<bool> readyAnswers;
};

// The mission counts that reached the game manager: missions are not built yet, so it
// reports each kind of call once, naming the first call's values, and counts them all.
int MissionCounts() {
    return Feature::AbsentCalls("Missions", "AddMissionCount");
}
bool FirstMissionCountWasOneViewedAd() {
    // The log line shows the values of the first call only, so this proves the whole story only
    // together with MissionCounts() being 1.
    return Log::Contains("AddMissionCount(Mission_ViewRV, 1)");
}

// Collects the answers of one request.
struct Answer {
    // A list rather than a single value: empty means not answered yet, and two elements mean the
    // request was answered twice.
    std::vector<int> codes;
    // The callback holds a pointer to this object, so the Answer must stay in place until the
    // request has been answered.
    std::function<void(int)> Callback() {
        return [this](int code) { codes.push_back(code); };
    }
};

}  // namespace

// Ads are not loaded here, so initialisation alone has to produce the log line, the single ready
// answer and the consent state.
TEST_F(AdManagerTest, InitialisationReportsReadyOnceWithTheConsentState) {
    SdkSettings settings = Settings();
    settings.consentState = ConsentDialogState::DoesNotApply;
    AdManager* ads = Start(settings, false);
    EXPECT_TRUE(Log::Contains("InitializeAds"));
    EXPECT_EQ(readyAnswers, std::vector<bool>{true});
    EXPECT_TRUE(ads->IsInitializeAds());
    EXPECT_EQ(ads->GDPRStatus(), ConsentDialogState::DoesNotApply);
}

TEST_F(AdManagerTest, WithNoAdsEveryRequestAnswersOneAtOnceWithoutAnAdOrAnAdEvent) {
    AdManager* ads = Start(Settings());
    // Long enough for the 0.5 s loads, so ads are ready when NoAds is switched on. The zero show
    // counts below then come from NoAds and not from an empty stock.
    Seconds(1.0f);
    ads->SetNoAds(true);
    EXPECT_FALSE(ads->IsShowBanner());
    EXPECT_FALSE(Publisher::Get().Banner().IsShown());
    Answer rewarded, interstitial;
    ads->ShowRewardAd("RV_Shark", rewarded.Callback());
    ads->ShowInterAd(interstitial.Callback());
    // No frame has run since the two requests, so the answers must have come from inside the
    // calls.
    EXPECT_EQ(rewarded.codes, std::vector<int>{1});
    EXPECT_EQ(interstitial.codes, std::vector<int>{1});
    EXPECT_EQ(Sdk::HouseAds()->RewardedAds().ShowRequests(), 0);
    EXPECT_EQ(Sdk::HouseAds()->InterstitialAds().ShowRequests(), 0);
    AnalyticsSdk::Get().Initialize();
    EXPECT_TRUE(Sdk::Events().Rows("ad").empty());
    // The watched-ad mission still counts.
    EXPECT_EQ(MissionCounts(), 1);
    EXPECT_TRUE(FirstMissionCountWasOneViewedAd());

    // Switching NoAds off brings the banner back within the call, with no frame run for another
    // load.
    ads->SetNoAds(false);
    EXPECT_TRUE(ads->IsShowBanner());
    EXPECT_TRUE(Publisher::Get().Banner().IsShown());
}

TEST_F(AdManagerTest, AnInterstitialWithinTheStartDelayAnswersOneWithoutShowing) {
    SdkSettings settings = Settings();
    settings.interstitialStartDelay = 60.0f;
    settings.autoCloseDelay = 0.0f;
    AdManager* ads = Start(settings);
    Seconds(1.0f);
    Answer early;
    ads->ShowInterAd(early.Callback());
    EXPECT_EQ(early.codes, std::vector<int>{1});
    EXPECT_EQ(Sdk::HouseAds()->InterstitialAds().ShowRequests(), 0);

    // The network counts the same minute on its own clock.
    Seconds(60.0f);
    wallOffset = std::chrono::seconds(61);
    Answer later;
    ads->ShowInterAd(later.Callback());
    EXPECT_TRUE(later.codes.empty());
    EXPECT_EQ(Sdk::HouseAds()->InterstitialAds().ShowRequests(), 1);
    Seconds(3.0f);
    EXPECT_EQ(later.codes, std::vector<int>{1});
    EXPECT_TRUE(Log::Contains("Closed Inter Ad :: Ad Unit ID = house-interstitial"));
}

TEST_F(AdManagerTest, BeforeInitialisationTheStartDelayCountsAsPassed) {
    SdkSettings settings = Settings();
    settings.interstitialStartDelay = 60.0f;
    settings.mediationInitDelay = 100.0f;  // never within this test
    // Start() is bypassed because it would call LoadAds, and the load count below must come from
    // the show request alone.
    Sdk::Configure(settings, {});
    AdManager* ads = AdManager::instance();
    ads->InitializeAds(nullptr);
    Answer answer;
    ads->ShowInterAd(answer.Callback());
    // It reached the facade, which had nothing ready.
    EXPECT_EQ(answer.codes, std::vector<int>{0});
    // The request that found nothing ready asked for this load itself. An answer of 1 and no load
    // would have meant that the start delay held the request back.
    EXPECT_EQ(InterstitialLoads(), 1);
    EXPECT_TRUE(Log::Contains("ShowInterstitial IsAdReady false"));
}

// Runs the same request through four timings. An early close gives 0 and a full watch gives 1. A
// reward reported 0.025 s after the countdown still gives 1 although the close came first, while
// one reported after 0.2 s is too late and gives 0.
TEST_F(AdManagerTest, ARewardedAnswerDependsOnWhenTheRewardIsReportedAgainstTheClose) {
    struct Case {
        const char* what;
        float closeAfter;         // player closes this long after the show; < 0: closes itself at the end
        float rewardReportDelay;  // after the countdown's end
        int expected;
    };
    for (Case c :
         {Case{"closed before the reward", 1.0f, 0.0f, 0}, Case{"watched to the end", -1.0f, 0.0f, 1},
          Case{"reward reported just after the close", -1.0f, 0.025f, 1},
          Case{"reward reported long after the close", -1.0f, 0.2f, 0}}) {
        SdkSettings settings = Settings();
        // 0 makes the ad close itself when the countdown ends, and -1 leaves it open for the
        // Close() below. So closeAfter 1.0 becomes -1, and closeAfter -1 becomes 0.
        settings.autoCloseDelay = c.closeAfter < 0.0f ? 0.0f : -1.0f;
        settings.rewarded.rewardReportDelay = c.rewardReportDelay;
        AdManager* ads = Start(settings);
        Seconds(1.0f);
        // Earlier rounds logged the same texts, and the order check below must find only this
        // round's lines.
        Log::ClearLines();
        Answer answer;
        ads->ShowRewardAd("RV_GoldenStage", answer.Callback());
        if (c.closeAfter >= 0.0f) {
            Seconds(c.closeAfter);
            Sdk::HouseAds()->RewardedAds().Close();
        }
        // Covers the 2 s countdown, the longest report delay of 0.2 s and the manager's wait after
        // the close.
        Seconds(3.0f);
        // Exactly one code: in the last case the late reward must not add a 1 after the 0.
        EXPECT_EQ(answer.codes, std::vector<int>{c.expected}) << c.what;
        if (c.rewardReportDelay > 0.0f) {
            // The close really came first.
            const auto& lines = Log::Lines();
            // rfind with position 0 matches only at the start of a line. The distances from
            // begin() compared below are line indexes, so the smaller one was logged earlier.
            auto closed = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
                return l.rfind("Closed Rewarded Ad", 0) == 0;
            });
            auto reward = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
                return l.rfind("Received Reward", 0) == 0;
            });
            EXPECT_LT(closed - lines.begin(), reward - lines.begin()) << c.what;
        }
        // Repeats the fixture's teardown steps between rounds, so the next Start() gets a new
        // manager with no pending request.
        engine.scene().Clear();
        ServiceSingletonRegistry::ResetAll();
    }
}

TEST_F(AdManagerTest, AWatchedRewardedAdSendsTheAdEventAndCountsTheMission) {
    AdManager* ads = Start(Settings());
    AnalyticsSdk::Get().Initialize();
    Seconds(1.0f);
    Answer answer;
    ads->ShowRewardAd("RV_Upgrade_BoatSpeed", answer.Callback());
    Seconds(1.0f);
    Sdk::HouseAds()->RewardedAds().Close();  // closed early: no event, no mission
    // Together with the second wait below this gives the reload 2 s against a load time of 0.5 s,
    // so the next show finds an ad.
    Seconds(1.0f);
    ASSERT_EQ(answer.codes, std::vector<int>{0});
    EXPECT_EQ(MissionCounts(), 0);
    Seconds(1.0f);  // the reload after the close

    ads->ShowRewardAd("RV_Upgrade_BoatSpeed", answer.Callback());
    // Just past the 2 s countdown, so the reward is earned before the test closes the ad.
    Seconds(2.1f);
    Sdk::HouseAds()->RewardedAds().Close();
    Seconds(0.1f);
    // Both requests share one Answer: 0 from the early close, then 1. The first request was not
    // answered again by the second ad.
    ASSERT_EQ(answer.codes, (std::vector<int>{0, 1}));
    auto rows = Sdk::Events().Rows("ad");
    // Two ads were shown but there is one row, since the ad that was closed early sends none.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, "RV_Upgrade_BoatSpeed");
    EXPECT_NE(rows[0].parameters.find("\"sdkName\":\"HouseMediation\""), std::string::npos);
    EXPECT_EQ(MissionCounts(), 1);
    EXPECT_TRUE(FirstMissionCountWasOneViewedAd());
    // The publisher SDK reports the placement with its own ad events.
    bool placementReported = false;
    // One matching row is enough, because the publisher may write several rows for an ad.
    for (const auto& row : Sdk::Events().Rows("publisher_ad"))
        placementReported |= row.parameters.find("\"AdsType\":\"RV_Upgrade_BoatSpeed\"") != std::string::npos;
    EXPECT_TRUE(placementReported);
}

TEST_F(AdManagerTest, NoRewardedAdReadyAnswersMinusOneAndAFailedLoadIsRetriedExactlyOnce) {
    SdkSettings settings = Settings();
    settings.rewarded.fillRate = 0.0f;
    AdManager* ads = Start(settings);
    // The load of 0.2 s fails at 0.7 s. A retry 3 s after that would come at 3.7 s, and the clock
    // now stands at 3.2 s, so a count of 2 means the retry followed the failure directly.
    Seconds(3.0f);
    EXPECT_EQ(RewardedLoads(), 2);  // LoadAds' load and its one retry

    Answer answer;
    ads->ShowRewardAd("RV_Shark", answer.Callback());
    EXPECT_EQ(answer.codes, std::vector<int>{-1});
    // The show request that found no ad asks for a load itself, and this also renews the one
    // retry: 2 loads become 3, then 4.
    EXPECT_EQ(RewardedLoads(), 3);
    Seconds(0.6f);
    EXPECT_EQ(RewardedLoads(), 4);  // at once after the failure, not 3 s later
    Seconds(10.0f);
    EXPECT_EQ(RewardedLoads(), 4);
    EXPECT_EQ(answer.codes, std::vector<int>{-1});  // never answered again
    EXPECT_TRUE(Log::Contains("RewardAd_OnLoadFailed Ad :: Error = 204 :: Ad Unit ID = house-rewarded"));
}

TEST_F(AdManagerTest, AFailingInterstitialIsReloadedThreeTimesThreeSecondsApartThenLeftAlone) {
    SdkSettings settings = Settings();
    settings.interstitial.fillRate = 0.0f;
    AdManager* ads = Start(settings);  // first load at 0.2 s, fails at 0.7 s
    // Brings the clock to 3.6 s, just before the retry due at 0.7 + 3 = 3.7 s. The next 0.2 s step
    // passes it.
    Seconds(3.4f);
    EXPECT_EQ(InterstitialLoads(), 1);
    Seconds(0.2f);
    EXPECT_EQ(InterstitialLoads(), 2);  // 3 s of real time after the failure
    Seconds(30.0f);
    // The first load and three retries, 3.5 s apart: at about 0.2, 3.7, 7.2 and 10.7 s. The rest
    // of the 30 s shows that no fifth follows.
    EXPECT_EQ(InterstitialLoads(), 4);

    // Game time does not matter: the waits are real time.
    Time::SetTimeScale(0.0f);
    Answer answer;
    ads->ShowInterAd(answer.Callback());
    EXPECT_EQ(answer.codes, std::vector<int>{0});
    // Asking for an ad loads again and starts a new series of three retries, hence 5 here and 8
    // after the wait.
    EXPECT_EQ(InterstitialLoads(), 5);
    // 6000 frames of 5 ms, which is 30 s of unscaled time while game time stands still.
    engine.RunFrames(static_cast<int>(30.0f / 0.005f));
    EXPECT_EQ(InterstitialLoads(), 8);
    // The time scale is global state, so it is restored for the tests that follow.
    Time::SetTimeScale(1.0f);
}

TEST_F(AdManagerTest, AnInterstitialThatFailsToDisplayAnswersMinusOneAndReloads) {
    SdkSettings settings = Settings();
    // The SDK's own code appears only in the log line. The caller gets -1 whatever its value.
    settings.interstitial.displayErrorCode = -5;
    AdManager* ads = Start(settings);
    Seconds(1.0f);
    Answer answer;
    ads->ShowInterAd(answer.Callback());
    EXPECT_TRUE(Log::Contains("ShowInterstitial IsAdReady"));
    Seconds(0.1f);
    EXPECT_EQ(answer.codes, std::vector<int>{-1});
    // The load from LoadAds and the one that follows the failed display.
    EXPECT_EQ(InterstitialLoads(), 2);
    EXPECT_TRUE(Log::Contains("Failed To Display Inter Ad :: Error = -5 :: Ad Unit ID = house-interstitial"));
    // The show request carried the real stage number.
    auto rows = Sdk::Events().Rows("publisher_ad");
    ASSERT_FALSE(rows.empty());
    EXPECT_NE(rows.back().parameters.find("\"level\":12"), std::string::npos) << rows.back().parameters;
}

TEST_F(AdManagerTest, IsShowBannerStaysFalseUntilABannerHasLoaded) {
    SdkSettings settings = Settings();
    settings.banner.loadDelay = 2.0f;
    AdManager* ads = Start(settings);
    ASSERT_TRUE(ads->IsInitializeAds());
    EXPECT_FALSE(ads->IsShowBanner());  // wanted, but none loaded
    // The height stays 0 until a banner has loaded, so a layout that reads it leaves no gap for a
    // missing one.
    EXPECT_FLOAT_EQ(ads->GetBannerLayout().height, 0.0f);
    Seconds(2.0f);
    EXPECT_TRUE(ads->IsShowBanner());
    EXPECT_TRUE(Publisher::Get().Banner().IsShown());  // shown by the loaded handler
    EXPECT_GT(ads->GetBannerLayout().height, 0.0f);
    // Hiding must change both the manager's answer and the publisher's banner, just as loading
    // changed both.
    ads->HIdeBannerAd();
    EXPECT_FALSE(ads->IsShowBanner());
    EXPECT_FALSE(Publisher::Get().Banner().IsShown());
}

TEST_F(AdManagerTest, ABannerThatNeverLoadsKeepsIsShowBannerFalse) {
    SdkSettings settings = Settings();
    settings.banner.fillRate = 0.0f;
    AdManager* ads = Start(settings);
    // Ten times the banner's load time, so the false answer comes from the failure and not from a
    // load still running.
    Seconds(5.0f);
    EXPECT_FALSE(ads->IsShowBanner());
    EXPECT_TRUE(Log::Contains("BannerAd_OnLoadFailed Ad :: Error = NoFill :: Ad Unit ID = house-banner"));
}

TEST_F(AdManagerTest, ShowBannerAdBeforeInitialisationDoesNothing) {
    SdkSettings settings = Settings();
    settings.mediationInitDelay = 100.0f;
    Sdk::Configure(settings, {});
    AdManager* ads = AdManager::instance();
    ads->InitializeAds(nullptr);
    // Called while initialisation is still pending. The second that follows checks that the
    // request does not take effect a little later either.
    ads->ShowBannerAd();
    Seconds(1.0f);
    EXPECT_FALSE(ads->IsShowBanner());
    EXPECT_FALSE(Publisher::Get().Banner().IsShown());
}
