// The analytics, attribution, haptics and store-review stand-ins, the analytics store,
// and the settings file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/runtime/Engine.h"
#include "engine/sdk/HouseAnalytics.h"
#include "engine/sdk/HouseAttribution.h"
#include "engine/sdk/HouseDeviceServices.h"
#include "engine/sdk/Sdk.h"

using namespace engine;
using namespace engine::sdk;
namespace fs = std::filesystem;

namespace {

// The process id in the name keeps test processes that run at the same time apart. The delete
// before the create matters because process ids come round again: a folder left by an earlier run
// would otherwise hand its rows to the new test.
fs::path FreshDir(const char* name) {
    fs::path dir =
        fs::temp_directory_path() / ("reel_" + std::string(name) + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

class EventSdks : public ::testing::Test {
protected:
    // A destructor body runs before the members are destroyed, so the SDKs shut down while the
    // engine is still alive. Each test therefore leaves the shared SDK state closed for the next
    // one.
    ~EventSdks() override { Sdk::Shutdown(); }
    Engine engine;
};

}  // namespace

TEST_F(EventSdks, EveryEventIsARowOfTheStoreInTheSaveFolder) {
    fs::path dir = FreshDir("sdk_events");
    Sdk::Configure(SdkSettings{}, dir);
    AnalyticsSdk::Get().Initialize();
    AnalyticsSdk::Get().NewDesignEvent("InstanceRV:Money", 250.0f);
    AnalyticsSdk::Get().NewProgressionEvent(ProgressionStatus::Start, "Level001");
    AnalyticsSdk::Get().NewAdEvent(AdAction::RewardReceived, AdType::RewardedVideo, "HouseMediation",
                                   "RV_Shark");
    Publisher::Get().LevelStart(1, 0, "Normal");
    Sdk::Shutdown();  // the rows are on disk, not only in this connection

    // A second store object opens the same file, so the rows below can only have come from disk.
    EventStore reopened;
    std::string error;
    ASSERT_TRUE(reopened.Open(dir / "analytics.sqlite3", &error)) << error;
    auto rows = reopened.Rows();
    // Four rows for four events: Configure, Initialize and Shutdown add none of their own. The
    // check is fatal because the lines below index up to rows[3].
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].kind, "design");
    EXPECT_EQ(rows[0].id, "InstanceRV:Money");
    // The event was sent as a float; 250 is exact in both float and double, so plain equality
    // holds.
    EXPECT_EQ(rows[0].value, 250.0);
    EXPECT_EQ(rows[1].kind, "progression");
    EXPECT_EQ(rows[1].parameters, R"({"status":"Start"})");
    EXPECT_EQ(
        rows[2].parameters,
        R"({"action":"RewardReceived","adType":"RewardedVideo","sdkName":"HouseMediation","placement":"RV_Shark"})");
    EXPECT_EQ(rows[3].kind, "publisher_level_start");
    EXPECT_EQ(rows[3].parameters, R"({"level":1,"attempt":0,"levelCollection":"Normal"})");
    // The time differs on each run, so the test asks only that one was written.
    EXPECT_FALSE(rows[3].time.empty());
    // The connection is closed before its folder is deleted, so the file isn't removed from under
    // an open database.
    reopened.Close();
    fs::remove_all(dir);
}

TEST_F(EventSdks, EventsSentBeforeInitialisationAreKeptAndSentThen) {
    Sdk::Configure(SdkSettings{}, {});
    AnalyticsSdk::Get().NewDesignEvent("Tutorial:Step0");
    // Nothing is written yet: the event waits until Initialize, which also means that a game that
    // never initialises finds no design rows.
    EXPECT_TRUE(Sdk::Events().Rows("design").empty());
    AnalyticsSdk::Get().Initialize();
    // Exactly one row shows that the waiting event is sent a single time; the fatal check also
    // protects the index on the next line.
    ASSERT_EQ(Sdk::Events().Rows("design").size(), 1u);
    EXPECT_EQ(Sdk::Events().Rows("design")[0].id, "Tutorial:Step0");
}

TEST_F(EventSdks, MalformedDesignIdsAreRefused) {
    struct Case {
        const char* id;
        bool valid;
    };
    // Five parts are the longest id accepted here and six are refused. A part may not be empty,
    // whether it sits in the middle (two colons together), at the end (a trailing colon) or is the
    // whole id.
    for (Case c : {Case{"Upgrade:RodCount:RV:Lv3:Stage12", true}, Case{"A:B:C:D:E:F", false},
                   Case{"Aquarium::Enter", false}, Case{"", false}, Case{"Review:", false}})
        EXPECT_EQ(HouseAnalytics::IsValidDesignId(c.id), c.valid) << c.id;
}

TEST_F(EventSdks, TheTrackingPermissionIsAskedOnceAndAnsweredLater) {
    SdkSettings settings;
    // The status is given as text in the settings and reaches the listener as the matching
    // TrackingStatus value.
    settings.trackingStatus = "Denied";
    Sdk::Configure(settings, {});
    std::vector<TrackingStatus> answers;
    // The listener is set before Initialize, so it is already in place when the question is asked.
    AnalyticsSdk::Get().SetTrackingPermissionListener([&](TrackingStatus s) { answers.push_back(s); });
    AnalyticsSdk::Get().Initialize();
    // The second call must not ask again; the single answer expected at the end depends on it.
    AnalyticsSdk::Get().Initialize();
    // The answer isn't delivered inside Initialize. It needs frames of the engine, so code that
    // calls Initialize can't count on a status when the call returns.
    EXPECT_TRUE(answers.empty());
    // Three frames leave room for a second answer to turn up, so the one-element comparison also
    // catches a repeat.
    engine.RunFrames(3);
    EXPECT_EQ(answers, std::vector<TrackingStatus>{TrackingStatus::Denied});
}

TEST_F(EventSdks, AttributionStartsOnlyWithAWellFormedTokenAndKeepsCallbackParameterOrder) {
    Sdk::Configure(SdkSettings{}, {});
    AttributionConfig bad;
    // The token accepted from the settings file is the same text in lower case, so letter case
    // alone is enough for a refusal.
    bad.appToken = "R5WM2HX9TB4C";
    EXPECT_FALSE(Attribution::Get().Start(bad));
    AttributionEvent dropped{"GameStart", {}};
    // An event tracked before a successful Start is dropped, not held back as a design event is.
    // The single row counted after the good Start confirms that it doesn't come back later.
    Attribution::Get().TrackEvent(dropped);
    EXPECT_TRUE(Sdk::Events().Rows("attribution").empty());

    AttributionConfig good;
    good.appToken = Sdk::Settings().attributionAppToken;
    ASSERT_TRUE(Attribution::Get().Start(good));
    AttributionEvent event{"LevelStart", {}};
    // The order of these two calls is what the test is about: level before attempt isn't
    // alphabetical, so a container that sorts its keys would swap them in the stored JSON.
    event.AddCallbackParameter("level", "3");
    event.AddCallbackParameter("attempt", "0");
    Attribution::Get().TrackEvent(event);
    auto rows = Sdk::Events().Rows("attribution");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].parameters, R"({"level":"3","attempt":"0"})");
}

TEST_F(EventSdks, PublisherEventsFeedTheUserAcquisitionStreamOncePerSubscriber) {
    Sdk::Configure(SdkSettings{}, {});
    std::vector<std::string> seen;
    auto handler = [&](const PublisherEvent& e) {
        // Name and parameter count in one string, so the order, the number of calls and the
        // passing on of parameters are all checked by one comparison.
        seen.push_back(e.name + "/" + std::to_string(e.parameters.size()));
    };
    Publisher::Get().SubscribeUserAcquisition("a", handler);
    Publisher::Get().SubscribeUserAcquisition("a", handler);  // the same key replaces
    Publisher::Get().GameStart();
    Publisher::Get().SendEvent("StageStart", {{"StageNo", "1"}});
    Publisher::Get().UnsubscribeUserAcquisition("a");
    // Sent after the unsubscribe, so it must be missing from the list below.
    Publisher::Get().SendEvent("StageClear", {{"StageNo", "1"}});
    // One entry per event although the handler was subscribed twice: had the second subscription
    // been added beside the first, GameStart would appear two times. GameStart also shows that the
    // publisher's own calls use the same stream as SendEvent.
    EXPECT_EQ(seen, (std::vector<std::string>{"GameStart/0", "StageStart/1"}));
}

TEST_F(EventSdks, HapticsAndReviewRequestsAreCounted) {
    Sdk::Configure(SdkSettings{}, {});
    Haptics::Get().LightVibration();
    Haptics::Get().LightVibration();
    Haptics::Get().MediumImpact();
    StoreReview::Get().RequestReview();
    EXPECT_EQ(Sdk::HouseHapticsPlugin()->Count(HapticKind::LightVibration), 2);
    EXPECT_EQ(Sdk::HouseHapticsPlugin()->Count(HapticKind::MediumImpact), 1);
    // Each kind has its own counter, and a kind that was never played reads 0.
    EXPECT_EQ(Sdk::HouseHapticsPlugin()->Count(HapticKind::VibratePulse), 0);
    EXPECT_EQ(Sdk::HouseStoreReviewFlow()->Requests(), 1);
}

TEST_F(EventSdks, AReplacementSdkIsWhatGetReturns) {
    Sdk::Configure(SdkSettings{}, {});
    // The SDK takes ownership of the object, so it counts through a pointer to an int that belongs
    // to the test.
    struct CountingHaptics : Haptics {
        int* calls;
        explicit CountingHaptics(int* c) : calls(c) {}
        void LightVibration() override { ++*calls; }
        void MediumImpact() override {}
        void VibratePulse() override {}
    };
    int calls = 0;
    Sdk::InstallHaptics(std::make_unique<CountingHaptics>(&calls));
    Haptics::Get().LightVibration();
    EXPECT_EQ(calls, 1);
    // With a replacement installed there is no house plugin to hand out, so code that uses this
    // accessor has to be ready for null.
    EXPECT_EQ(Sdk::HouseHapticsPlugin(), nullptr);
}

TEST_F(EventSdks, TheShippedSettingsFileReadsAndOverridesOnlyWhatItNames) {
    // The root comes from the source directory fixed at build time, so the test doesn't depend on
    // the folder it is started from.
    Assets::SetRoot(fs::path(REEL_SOURCE_DIR) / "assets");
    SdkSettings settings;
    std::string error;
    ASSERT_TRUE(Sdk::LoadSettings("Settings/sdk.json", settings, &error)) << error;
    EXPECT_EQ(settings.attributionAppToken, "r5wm2hx9tb4c");
    EXPECT_TRUE(HouseAttribution::IsValidAppToken(settings.attributionAppToken));

    // The JSON is laid over the settings already loaded: keys it names change, the others keep
    // their values, even inside the same "rewarded" object.
    ASSERT_TRUE(ApplySdkSettingsJson(R"({"rewarded": {"fillRate": 0}, "consentState": "DoesNotApply"})",
                                     settings, &error));
    EXPECT_EQ(settings.rewarded.fillRate, 0.0f);
    EXPECT_EQ(settings.rewarded.adUnitId, "house-rewarded");  // untouched
    EXPECT_EQ(settings.consentState, ConsentDialogState::DoesNotApply);

    struct Case {
        const char* json;
        const char* mentions;
    };
    // Four kinds of refusal: a string where a number belongs, an unknown enum name, a top level
    // that isn't an object, and a number out of range (a fill rate of 2, while 0 was accepted
    // above). The message has to name the full key path so the bad entry can be found.
    for (Case c : {Case{R"({"rewarded": {"loadDelay": "soon"}})", "rewarded.loadDelay"},
                   Case{R"({"consentState": "Maybe"})", "consentState"}, Case{"[1, 2]", "JSON object"},
                   Case{R"({"banner": {"fillRate": 2}})", "banner.fillRate"}}) {
        // A fresh copy for each case, to compare with after the refused call.
        SdkSettings before = settings;
        EXPECT_FALSE(ApplySdkSettingsJson(c.json, settings, &error)) << c.json;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_EQ(settings.rewarded.loadDelay, before.rewarded.loadDelay);
    }
}
