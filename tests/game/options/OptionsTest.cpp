// The options popup (vibration switch, privacy button, the hidden developer gesture), the
// review request and the golden-stage offer.

#include <nlohmann/json.hpp>

#include "engine/sdk/HouseDeviceServices.h"
#include "engine/sdk/Sdk.h"
#include "game/options/OptionsSettings.h"
#include "game/options/UIPopup_GoldenStage.h"
#include "game/options/UIPopup_Option.h"
#include "game/options/UIPopup_Review.h"
#include "game/services/SoundManager.h"
#include "game/ui/UIDebug.h"
#include "tests/game/sea/SeaFixture.h"

namespace {
// The count covers every row the event service still holds, so expecting exactly 1 only works with
// an id that nothing else in the same test has sent.
int EventsWithId(const std::string& id) {
    int count = 0;
    for (const auto& row : engine::sdk::Sdk::Events().Rows())
        if (row.id == id) ++count;
    return count;
}
}  // namespace

// The accessors ask UIManager for the popup on every call and keep no pointer, so a call made
// after Restart() gets whatever the manager holds by then.
class OptionsTest : public SeaTest {
protected:
    UIManager* UI() const { return UIManager::instance(); }
    UIPopup_Option* Options() const { return UI()->GetPopup<UIPopup_Option>(); }
    UIPopup_Review* Review() const { return UI()->GetPopup<UIPopup_Review>(); }
    UIPopup_GoldenStage* Golden() const { return UI()->GetPopup<UIPopup_GoldenStage>(); }
    // The SDK settings of the assets folder with rewarded ads that never fill (before Start).
    void NoRewardedAds() {
        // The whole settings file is parsed and one field replaced, so the other SDK settings stay
        // as the assets have them.
        std::ifstream in(root / "assets" / "Settings" / "sdk.json");
        nlohmann::json settings = nlohmann::json::parse(in);
        settings["rewarded"]["fillRate"] = 0.0;
        WriteAsset("Settings/sdk.json", settings.dump());
    }
};

TEST_F(OptionsTest, TheVibrationSwitchFlipsTheSavedFlagAndSurvivesARestart) {
    ASSERT_TRUE(Start());
    UI()->SetPopup(PopupType::Option);
    // The rest of the test assumes vibration starts on. If it did not, the press would switch it
    // on and every later expectation would be reversed, so the test stops here.
    ASSERT_TRUE(User()->Haptic());
    // Index 0 is the picture for on and index 1 the one for off. Both are checked each time,
    // because showing both or neither would also be wrong.
    EXPECT_TRUE(Options()->img_haptics[0]->gameObject().activeSelf());
    EXPECT_FALSE(Options()->img_haptics[1]->gameObject().activeSelf());
    Options()->btn_haptic->Press();
    EXPECT_FALSE(User()->Haptic());
    EXPECT_FALSE(Options()->img_haptics[0]->gameObject().activeSelf());
    EXPECT_TRUE(Options()->img_haptics[1]->gameObject().activeSelf());
    ASSERT_TRUE(Restart());
    EXPECT_FALSE(User()->Haptic());
    // The popup has to be opened again after the restart before its pictures say anything about
    // the loaded flag.
    UI()->SetPopup(PopupType::Option);
    EXPECT_TRUE(Options()->img_haptics[1]->gameObject().activeSelf());
    // The sound display always reads off: the game has no sound to switch.
    Options()->btn_sound->Press();
    EXPECT_FALSE(Options()->img_sounds[0]->gameObject().activeSelf());
    EXPECT_TRUE(Options()->img_sounds[1]->gameObject().activeSelf());
}

TEST_F(OptionsTest, ThePrivacyButtonShowsOnlyWhereConsentRulesApplyAndOpensTheSettingsScreen) {
    // Both states run through the same steps, so the button is shown to depend on the consent
    // setting alone.
    for (const char* state : {"DoesNotApply", "Applies"}) {
        SCOPED_TRACE(state);
        std::ifstream in(root / "assets" / "Settings" / "sdk.json");
        nlohmann::json settings = nlohmann::json::parse(in);
        in.close();
        settings["consentState"] = state;
        WriteAsset("Settings/sdk.json", settings.dump());
        // The settings are written before this call so that the SDK starts with them. No pass
        // calls Start(), so the first Restart() also serves as the first start.
        ASSERT_TRUE(Restart());
        UI()->SetPopup(PopupType::Option);
        // Wrapping the state in std::string compares the characters; comparing two const char
        // pointers would compare addresses.
        const bool applies = std::string(state) == "Applies";
        EXPECT_EQ(Options()->privacyButton->gameObject().activeSelf(), applies);
        if (applies) {
            Options()->privacyButton->Press();
            EXPECT_TRUE(engine::sdk::Publisher::Get().IsPrivacySettingsShown());
        }
    }
}

TEST_F(OptionsTest, TheHiddenGestureSwitchesDeveloperModeOnlyAtAnAcceptedCountWithinTheTimeLimit) {
    ASSERT_TRUE(Start());
    UIPopup_Option* options = Options();
    // The limits are set on the popup itself, so the test keeps its numbers whatever the options
    // file holds.
    options->settings.developerTapCount = 3;  // the second step takes 3 or 4 taps
    options->settings.developerTimeLimit = 2.0f;
    // One run of the gesture: taps on the first area, the wait between the second and third areas,
    // and whether developer mode should flip at the end.
    struct Case {
        const char* name;
        int taps;
        float secondsBeforeLast;
        bool switches;
    };
    // Two and five taps lie just outside the accepted counts of 3 and 4. The last case has a good
    // count but waits 2.5 seconds against a limit of 2.0.
    const Case cases[] = {
        {"three taps", 3, 0.5f, true},
        {"four taps", 4, 0.5f, true},
        {"two taps", 2, 0.5f, false},
        {"five taps", 5, 0.5f, false},
        {"after the time limit", 3, 2.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI()->SetPopup(PopupType::Option);
        // Read again on each pass because a successful gesture leaves the mode flipped: three taps
        // change it and four taps change it back, so both directions are covered.
        const bool before = Game()->Develop;
        for (int i = 0; i < c.taps; ++i) options->debugTouchAreas[0]->Press();
        EXPECT_EQ(options->DebugState(), c.taps);
        // The second area judges the count collected so far: it either arms the gesture or clears
        // the count.
        options->debugTouchAreas[1]->Press();
        // Being accepted here is not the same as switching. The late case passes this step with 3
        // taps and is turned down only at the third area.
        const bool accepted = c.taps == 3 || c.taps == 4;
        EXPECT_EQ(options->DebugState2(), accepted ? 1 : 0);
        EXPECT_EQ(options->DebugState(), accepted ? c.taps : 0);  // a wrong count starts over
        // Armed, the first area no longer counts.
        options->debugTouchAreas[0]->Press();
        // An armed gesture keeps its count, while a refused one was reset to 0, so this extra tap
        // already counts as the first of a new attempt.
        EXPECT_EQ(options->DebugState(), accepted ? c.taps : 1);
        Seconds(c.secondsBeforeLast);
        options->debugTouchAreas[2]->Press();
        EXPECT_EQ(Game()->Develop, c.switches ? !before : before);
        EXPECT_EQ(UI()->UIDebug()->gameObject().activeSelf(), Game()->Develop);
        // The third area clears both states whatever the outcome, even the single stray tap left
        // by a refused count. The next case relies on starting from zero.
        EXPECT_EQ(options->DebugState(), 0);
        EXPECT_EQ(options->DebugState2(), 0);
    }
}

TEST_F(OptionsTest, TheSoundSwitchShowsItsStateMutesAndSurvivesARestart) {
    ASSERT_TRUE(Start());
    UI()->SetPopup(PopupType::Option);
    // Sound is on after the start, so the first press gives off. Three presses check both
    // directions and end on off, which the silence and restart checks below need.
    for (const bool on : {false, true, false}) {
        SCOPED_TRACE(on);
        Options()->btn_sound->Press();
        EXPECT_EQ(SoundManager::instance()->IsSoundOn(), on);
        // The engine's own mute is checked next to the manager's flag, since a flag that changed
        // without it would leave the sound audible.
        EXPECT_EQ(engine::Audio::IsMuted(), !on);
        EXPECT_EQ(Options()->img_sounds[0]->gameObject().activeSelf(), on);
        EXPECT_EQ(Options()->img_sounds[1]->gameObject().activeSelf(), !on);
    }
    // Taken as a baseline after the presses, so only a sound played by opening the mission popup
    // could raise it.
    const int played = SoundManager::instance()->PlayedCount(GameSound::Popup);
    UI()->SetPopup(PopupType::None);
    Seconds(0.2f);
    UI()->SetPopup(PopupType::Mission);
    EXPECT_EQ(SoundManager::instance()->PlayedCount(GameSound::Popup), played) << "nothing plays while off";
    UI()->SetPopup(PopupType::None);
    ASSERT_TRUE(Restart());
    EXPECT_FALSE(SoundManager::instance()->IsSoundOn());
    EXPECT_TRUE(engine::Audio::IsMuted());
    UI()->SetPopup(PopupType::Option);
    EXPECT_TRUE(Options()->img_sounds[1]->gameObject().activeSelf());
}

TEST_F(OptionsTest, ReviewAtThreeStarsThanksAndAtFiveOpensTheStorePage) {
    ASSERT_TRUE(Start());
    struct Case {
        int stars;
        bool storePage;
    };
    // The store page opens from four stars up: 3 only gives thanks, 4 and 5 open it. Each star
    // count appears once in the list, which is why exactly one event per id can be expected.
    for (Case c : {Case{3, false}, Case{5, true}, Case{4, true}, Case{1, false}}) {
        SCOPED_TRACE(c.stars);
        UI()->SetPopup(PopupType::Review);
        UIPopup_Review* review = Review();
        // The same popup is used on every pass, so these checks also show that opening it clears
        // the stars and buttons left by the previous rating.
        EXPECT_EQ(review->ShownStars(), 0);
        EXPECT_TRUE(review->go_disable->activeSelf());
        EXPECT_FALSE(review->btn_rate->gameObject().activeSelf());
        EXPECT_FALSE(review->btn_close->gameObject().activeSelf());
        // Stars count from 1 and the buttons from 0, so three stars means pressing index 2.
        review->starButtons[static_cast<size_t>(c.stars - 1)]->Press();
        EXPECT_EQ(review->ShownStars(), c.stars);
        EXPECT_FALSE(review->go_disable->activeSelf());
        // The list of opened addresses grows over the passes, so the size before the press is kept
        // and compared: one more for a high rating, the same for a low one.
        const size_t opened = engine::sdk::Sdk::HouseUrlOpenerService()->Opened().size();
        review->btn_rate->Press();
        EXPECT_EQ(EventsWithId("Review:" + std::to_string(c.stars)), 1);
        EXPECT_EQ(engine::sdk::Sdk::HouseUrlOpenerService()->Opened().size(), opened + (c.storePage ? 1 : 0));
        // A high rating closes the popup as it is sent. A low one leaves it open with the result
        // and the close button, and it goes away only when that is pressed.
        if (c.storePage) {
            EXPECT_FALSE(review->gameObject().activeSelf());
            EXPECT_EQ(engine::sdk::Sdk::HouseUrlOpenerService()->Opened().back(), review->storePageUrl);
            EXPECT_TRUE(engine::Log::Contains("[OpenURL] https://"));
        } else {
            EXPECT_TRUE(review->go_result->activeSelf());
            EXPECT_TRUE(review->btn_close->gameObject().activeSelf());
            review->btn_close->Press();
            EXPECT_FALSE(review->gameObject().activeSelf());
        }
    }
}

TEST_F(OptionsTest, TheReviewCannotBeDismissedBeforeARatingOnlyAfterALowOne) {
    ASSERT_TRUE(Start());
    UI()->SetPopup(PopupType::Review);
    UIPopup_Review* review = Review();
    // Every button a player can see and press, other than the stars.
    auto pressEveryOtherButton = [&] {
        // The children are collected anew on each call, so a close button that appears after the
        // rating is pressed by the later calls.
        for (engine::Button* button : review->gameObject().GetComponentsInChildren<engine::Button>()) {
            // A hidden or disabled button is skipped because a player could not press it, and
            // calling Press() on it would prove nothing.
            if (!button->gameObject().activeInHierarchy() || !button->IsInteractable()) continue;
            bool star = false;
            for (const auto& s : review->starButtons) star |= s.Get() == button;
            // The rate button is left out because it would send the rating; the test presses it
            // itself at the right moment.
            if (!star && button != review->btn_rate.Get()) button->Press();
        }
    };
    pressEveryOtherButton();
    EXPECT_TRUE(review->gameObject().activeSelf()) << "closed before any rating";
    // Index 1 is two stars, a low rating, hence the id Review:2 below.
    review->starButtons[1]->Press();
    pressEveryOtherButton();
    EXPECT_TRUE(review->gameObject().activeSelf()) << "closed with stars chosen but not sent";
    EXPECT_EQ(EventsWithId("Review:2"), 0);
    review->btn_rate->Press();
    EXPECT_EQ(EventsWithId("Review:2"), 1);
    pressEveryOtherButton();
    EXPECT_FALSE(review->gameObject().activeSelf()) << "a low rating may be closed";
}

TEST_F(OptionsTest, TheGoldenOfferReportsFalseOnceWhenClosedAndTrueOnceWhenTheAdPays) {
    ASSERT_TRUE(Start());
    std::vector<bool> answers;
    // Every answer is appended, so comparing the whole vector checks both the value and that it
    // came only once.
    UIPopup_GoldenStage::ResultCallback report = [&](bool accepted) { answers.push_back(accepted); };
    UI()->SetPopup(PopupType::GoldenStage, {report});
    Golden()->closeButton->Press();
    Golden()->Close();  // a second close has nobody left to tell
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(Golden()->gameObject().activeSelf());

    answers.clear();
    AdManager::instance()->SetNoAds(true);  // the ad answers 1 at once
    UI()->SetPopup(PopupType::GoldenStage, {report});
    Golden()->claimButton->Press();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(Golden()->gameObject().activeSelf());
    EXPECT_FALSE(Golden()->IsWaitingForAnswer());
}

TEST_F(OptionsTest, AFailedGoldenAdLeavesTheOfferOpenAndReportsNothing) {
    NoRewardedAds();
    ASSERT_TRUE(Start());
    Seconds(3.0f);  // the loads have failed by now
    std::vector<bool> answers;
    UIPopup_GoldenStage::ResultCallback report = [&](bool accepted) { answers.push_back(accepted); };
    UI()->SetPopup(PopupType::GoldenStage, {report});
    Golden()->claimButton->Press();
    // Leaves time for a late answer to arrive before the vector is expected to be empty.
    Seconds(2.0f);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(Golden()->gameObject().activeSelf());
    EXPECT_TRUE(engine::Log::Contains("RewardedAd.IsAdReady false"));
    // The failed claim has not used up the callback, so closing the offer still gives its single
    // false.
    Golden()->closeButton->Press();
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST(OptionsSettings, OnlyUsableValuesReplaceTheDefaults) {
    struct Case {
        const char* json;
        std::string url;
        int taps;
        float limit;
        bool error;
    };
    // Expected values are taken from a default object, so changing a default does not break the
    // cases.
    const OptionsSettings defaults;
    // A refused value brings back its default and an error. An empty object also gives the
    // defaults but without an error, because leaving a setting out is allowed.
    const Case cases[] = {
        {R"({"storePageUrl":"https://example.org/app","developerTapCount":4,"developerTimeLimit":3.5})",
         "https://example.org/app", 4, 3.5f, false},
        {R"({"storePageUrl":"file:///etc/passwd"})", defaults.storePageUrl, defaults.developerTapCount,
         defaults.developerTimeLimit, true},
        {R"({"storePageUrl":"https://x.org/a b"})", defaults.storePageUrl, defaults.developerTapCount,
         defaults.developerTimeLimit, true},
        {R"({"developerTapCount":0,"developerTimeLimit":-1})", defaults.storePageUrl,
         defaults.developerTapCount, defaults.developerTimeLimit, true},
        {"[1,2]", defaults.storePageUrl, defaults.developerTapCount, defaults.developerTimeLimit, true},
        {"{}", defaults.storePageUrl, defaults.developerTapCount, defaults.developerTimeLimit, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        // Settings come back even when the text is bad, so the error string is the only sign that
        // something was refused.
        OptionsSettings settings = OptionsSettings::FromJsonText(c.json, &error);
        EXPECT_EQ(settings.storePageUrl, c.url);
        EXPECT_EQ(settings.developerTapCount, c.taps);
        EXPECT_FLOAT_EQ(settings.developerTimeLimit, c.limit);
        EXPECT_EQ(!error.empty(), c.error) << error;
    }
}

TEST(OptionsSettings, EveryBadValueIsNamedInTheFileAndTheGoodOnesStillApply) {
    std::string error;
    OptionsSettings settings = OptionsSettings::FromJsonText(
        R"({"storePageUrl":"file:///etc/passwd","developerTapCount":0,"developerTimeLimit":2.5})", &error);
    // The two bad values beside it do not hold this one back: each member is judged on its own.
    EXPECT_FLOAT_EQ(settings.developerTimeLimit, 2.5f);
    EXPECT_EQ(settings.storePageUrl, OptionsSettings().storePageUrl);
    EXPECT_EQ(settings.developerTapCount, OptionsSettings().developerTapCount);
    for (const char* named : {"Settings/options.json", "\"storePageUrl\"", "\"developerTapCount\""})
        EXPECT_NE(error.find(named), std::string::npos) << named << " in " << error;
    // The accepted member must stay out of the message, so that the error points only at what
    // needs correcting.
    EXPECT_EQ(error.find("developerTimeLimit"), std::string::npos) << error;
}
