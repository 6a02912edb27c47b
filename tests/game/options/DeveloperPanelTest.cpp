// The developer panel: its buttons, the interface switch read by the grants and the HUD,
// log capture with its trimming, the stage jump, the banner check and the frame-rate read-out.

#include "engine/sdk/Publisher.h"
#include "game/dock/ShopArea.h"
#include "game/ui/Effect_Money.h"
#include "game/ui/FPSDisplay.h"
#include "game/ui/UIDebug.h"
#include "game/ui/UIGlobal.h"
#include "tests/game/sea/SeaFixture.h"

using ButtonType = UIDebug::ButtonType;

// Drives the panel through its real buttons. The panel belongs to the running session, so it is
// fetched anew on each use and not kept across a session.reset().
class DeveloperPanelTest : public SeaTest {
protected:
    UIDebug* Panel() const { return UIManager::instance()->UIDebug(); }
    engine::Button* ButtonOf(ButtonType type) const {
        // The enum value serves as the index, so the panel's button list must keep the order of
        // ButtonType.
        return Panel()->buttons[static_cast<size_t>(type)].Get();
    }
    // Developer mode on, so the panel takes taps.
    void OpenPanel() {
        Game()->Develop = true;
        Panel()->Show();
    }
    // Counts every money icon in the current scene, wherever it came from. Tests therefore compare
    // with a count taken just before.
    static size_t FlyingIcons() {
        size_t flying = 0;
        for (Effect_Money* icon : engine::Scene::Current()->FindObjectsOfType<Effect_Money>()) {
            (void)icon;
            // Only the number matters, so the icon itself goes unused.
            ++flying;
        }
        return flying;
    }
};

TEST_F(DeveloperPanelTest, ThePanelIsHiddenUntilDeveloperModeAndItsButtonsGrantAndSwitch) {
    ASSERT_TRUE(Start());
    EXPECT_FALSE(Panel()->gameObject().activeSelf());
    Game()->Develop = true;
    Panel()->Show();
    EXPECT_TRUE(Panel()->gameObject().activeSelf());

    const int money = User()->Money(), gem = User()->Gem();
    ButtonOf(ButtonType::money)->Press();
    ButtonOf(ButtonType::gem)->Press();
    EXPECT_EQ(User()->Money(), money + 1000);
    EXPECT_EQ(User()->Gem(), gem + 5);

    // The button switches ads off, so the flag reads true afterwards.
    ButtonOf(ButtonType::ads)->Press();
    EXPECT_TRUE(AdManager::instance()->NoAds());
    ButtonOf(ButtonType::ostrelDebugger)->Press();
    EXPECT_TRUE(engine::sdk::Publisher::Get().IsDebuggerShown());

    // The read-out sits on the game manager's object, not on the panel, and is switched by
    // enabling the component.
    auto* fps = Game()->gameObject().GetComponent<FPSDisplay>();
    ASSERT_NE(fps, nullptr);
    EXPECT_FALSE(fps->enabled());
    ButtonOf(ButtonType::fps)->Press();
    EXPECT_TRUE(fps->enabled());
    Steps(30);
    // Thirty steps give exactly thirty frames, so counting starts when the display is enabled and
    // not when the game does.
    EXPECT_EQ(fps->Frames(), 30);
    // Only the fixed pieces of the text are checked, as the measured times differ from run to run.
    EXPECT_NE(fps->text->text.find(" ms ("), std::string::npos);
    EXPECT_NE(fps->text->text.find("\nAvg "), std::string::npos);

    ButtonOf(ButtonType::stage)->Press();
    EXPECT_TRUE(Panel()->popup[1]->activeSelf());
    EXPECT_EQ(static_cast<int>(Panel()->StageSelectButtons().size()), Game()->MaxStageCount());
    // Labels count from 1, so the last button carries the number of stages itself.
    EXPECT_EQ(Panel()->StageSelectButtons().back()->gameObject().GetComponentInChildren<engine::Text>()->text,
              std::to_string(Game()->MaxStageCount()));
    ButtonOf(ButtonType::stageClose)->Press();
    EXPECT_FALSE(Panel()->popup[1]->activeSelf());

    ButtonOf(ButtonType::close)->Press();
    // Closing does more than hide the panel: it also ends developer mode.
    EXPECT_FALSE(Game()->Develop);
    EXPECT_FALSE(Panel()->gameObject().activeSelf());
}

TEST_F(DeveloperPanelTest, AStageButtonSetsTheStageBeforeItAndFinishesTheCurrentOne) {
    ASSERT_TRUE(Start());
    OpenPanel();
    ButtonOf(ButtonType::stage)->Press();
    // Index 4 is labelled 5. Stage numbers are saved from zero, so stage 5 is number 4 and the
    // panel stores the one before it, 3. Finishing the current stage then leads on to the wanted
    // one.
    Panel()->StageSelectButtons()[4]->Press();  // stage 5
    EXPECT_EQ(User()->StageNo(), 3);
    EXPECT_GE(CurStage()->FishingRatio(), 1.0f);
    // The first stage's button never leaves a saved stage number below the first stage.
    Panel()->StageSelectButtons()[0]->Press();
    // One before the first stage would be -1; the stored number stops at 0.
    EXPECT_EQ(User()->StageNo(), 0);
}

TEST_F(DeveloperPanelTest, EachStageButtonLeadsToTheStageItIsLabelledWith) {
    // Index 0 has no stage before it, index 1 has the first stage before it, and index 4 leads
    // forward from the starting stage.
    for (const int button : {0, 1, 4}) {
        SCOPED_TRACE(button);
        session.reset();
        std::filesystem::remove_all(root / "save");
        std::filesystem::create_directories(root / "save");
        ASSERT_TRUE(Start());
        User()->SetTutorial(true);
        // Number 2 is the third stage, which none of the tried buttons leads to, so staying put
        // cannot pass for a jump.
        User()->SetStageNo(2);  // somewhere else first
        Game()->LoadStage(std::nullopt);
        Game()->GameStart();
        Steps(2);
        OpenPanel();
        ButtonOf(ButtonType::stage)->Press();
        engine::Button* stageButton = Panel()->StageSelectButtons()[static_cast<size_t>(button)].Get();
        // The label is read before the press, while the button surely still exists.
        const std::string label = stageButton->gameObject().GetComponentInChildren<engine::Text>()->text;
        stageButton->Press();
        Steps(2);
        // Where the stage is finished, the player sails through its open gate.
        if (ShopArea::Of(CurStage())->IsNextOpen()) Game()->Next();
        Steps(2);
        EXPECT_EQ(std::to_string(Game()->CurrentStageNo_Real()), label);
        // The jump finishes a stage on its way. A low ratio shows that the player has arrived in
        // the next one and is not still standing in the finished one.
        EXPECT_LT(CurStage()->FishingRatio(), 0.5f) << "the stage reached is a fresh one";
    }
}

TEST_F(DeveloperPanelTest, WithTheInterfaceOffAGrantAddsMoneyWithoutFlyingIconsAndTheHudHides) {
    ASSERT_TRUE(Start());
    OpenPanel();
    Seconds(1.0f);
    // A baseline, so that icons already in the scene are not taken for those of the grant.
    const size_t before = FlyingIcons();
    Game()->GetResource(PriceType::Money, 500, EffectType::UIFlyMoney, nullptr, false, true, 0.01f);
    const size_t flying = FlyingIcons();
    // The control for the check further down: with the interface on, the same call does make
    // icons, so their absence later means something.
    EXPECT_GT(flying, before);
    // Gives these icons time to finish before the next count is taken.
    Seconds(3.0f);

    ButtonOf(ButtonType::uiOnOff)->Press();
    EXPECT_FALSE(Panel()->UIOnOff());
    EXPECT_FALSE(Hud()->GetUIStage()->gameObject().activeSelf());
    EXPECT_FALSE(Hud()->OptionButton->gameObject().activeSelf());
    EXPECT_FALSE(ButtonOf(ButtonType::money)->gameObject().activeSelf());
    // The switch has to stay visible when everything else hides, or the interface could not be
    // brought back.
    EXPECT_TRUE(ButtonOf(ButtonType::uiOnOff)->gameObject().activeSelf());
    const int money = User()->Money();
    const size_t idle = FlyingIcons();
    Game()->GetResource(PriceType::Money, 500, EffectType::UIFlyMoney, nullptr, false, true, 0.01f);
    EXPECT_EQ(User()->Money(), money + 500);
    // The same grant as before pays in full, but no icon is added.
    EXPECT_EQ(FlyingIcons(), idle);
    ButtonOf(ButtonType::uiOnOff)->Press();
    EXPECT_TRUE(Panel()->UIOnOff());
    EXPECT_TRUE(Hud()->GetUIStage()->gameObject().activeSelf());
    EXPECT_TRUE(ButtonOf(ButtonType::money)->gameObject().activeSelf());
}

TEST_F(DeveloperPanelTest, LogCaptureKeepsLinesAndErrorsTrimsTheOldestAndNeverTakesWarnings) {
    ASSERT_TRUE(Start());
    OpenPanel();
    UIDebug* panel = Panel();
    EXPECT_FALSE(ButtonOf(ButtonType::debugLog)->gameObject().activeSelf());
    ButtonOf(ButtonType::logActive)->Press();
    ASSERT_TRUE(panel->IsLogActive());
    EXPECT_TRUE(ButtonOf(ButtonType::debugLog)->gameObject().activeSelf());
    EXPECT_TRUE(ButtonOf(ButtonType::debugErrorLog)->gameObject().activeSelf());

    engine::Log::Info("plain line");
    engine::Log::Warning("a warning");
    engine::Log::Error("broken");
    // A line is stored with a blank line after it. An error gets red markup and " :: ", with
    // nothing behind it here, and goes into both logs; the warning is in neither.
    EXPECT_EQ(panel->Log(), "plain line\n\n<color=red>broken :: </color>\n\n");
    EXPECT_EQ(panel->ErrorLog(), "<color=red>broken :: </color>\n\n");

    struct Case {
        engine::LogLevel level;
        // The error part is included in logLength, because an error is written to both logs.
        size_t logLength, errorLength;  // before the line
        size_t logAfter, errorAfter;
    };
    const std::string line(98, 'x');  // 100 characters with its blank line
    // The markup and the blank line add 25 characters, so this error is 98 + 25 = 123 long.
    const std::string error = "<color=red>" + line + " :: </color>\n\n";
    // Trimming happens before the new line is added, and only above the limit. A log over 2000
    // loses 1000, so 2001 becomes 1001 and then 1101, while exactly 2000 simply grows to 2100. The
    // error log loses 500 above 1000: 1001 becomes 501 and then 624. A warning changes neither,
    // even when both are over their limits.
    const Case cases[] = {
        {engine::LogLevel::Info, 2001, 0, 2001 - 1000 + 100, 0},
        {engine::LogLevel::Info, 2000, 0, 2000 + 100, 0},
        {engine::LogLevel::Error, 2001, 1001, 2001 - 1000 + error.size(), 1001 - 500 + error.size()},
        {engine::LogLevel::Error, 1500, 1000, 1500 + error.size(), 1000 + error.size()},
        {engine::LogLevel::Warning, 2500, 1500, 2500, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.level) << " " << c.logLength << " " << c.errorLength);
        // A panel of its own, filled to the wanted lengths through the handler itself.
        auto* fresh = engine::Scene::Current()->CreateGameObject("Panel")->AddComponent<UIDebug>();
        // The 2 taken off is the line's own blank line. For 2001 and 1001, this writes 998 + 2 =
        // 1000 characters and the error below 976 + 25 = 1001, which makes 2001 together.
        fresh->HandleLog(std::string(c.logLength - c.errorLength - 2, 'l'), "", engine::LogLevel::Info);
        if (c.errorLength > 0)
            fresh->HandleLog(std::string(c.errorLength - 25, 'e'), "", engine::LogLevel::Error);
        // Confirms the starting lengths, so a change in the markup shows here and not as a
        // trimming failure.
        ASSERT_EQ(fresh->ErrorLog().size(), c.errorLength);
        ASSERT_EQ(fresh->Log().size(), c.logLength);
        fresh->HandleLog(line, "", c.level);
        EXPECT_EQ(fresh->Log().size(), c.logAfter);
        EXPECT_EQ(fresh->ErrorLog().size(), c.errorAfter);
    }

    ButtonOf(ButtonType::debugErrorLog)->Press();
    EXPECT_TRUE(panel->popup[0]->activeSelf());
    EXPECT_EQ(panel->debugText->text, panel->ErrorLog());
    ButtonOf(ButtonType::debugLogClose)->Press();
    EXPECT_FALSE(panel->popup[0]->activeSelf());

    // Off, nothing more is taken, and switching on again subscribes once.
    ButtonOf(ButtonType::logActive)->Press();
    const std::string kept = panel->Log();
    engine::Log::Info("while off");
    EXPECT_EQ(panel->Log(), kept);
    ButtonOf(ButtonType::logActive)->Press();
    engine::Log::Info("once");
    // A second subscription would add the line twice, which this exact comparison would catch.
    EXPECT_EQ(panel->Log(), kept + "once\n\n");
}

TEST_F(DeveloperPanelTest, TheBannerCheckLogsTheScreenAndTheBanner) {
    ASSERT_TRUE(Start());
    OpenPanel();
    Seconds(3.0f);  // the banner has loaded and shows
    ASSERT_TRUE(AdManager::instance()->IsShowBanner());
    ButtonOf(ButtonType::bannerSizeCheck)->Press();
    // The screen figures are fixed in the test session and compared in full. For the banner only
    // the start of each line is checked.
    EXPECT_TRUE(engine::Log::Contains("720/1280(DPI : 96)"));
    EXPECT_TRUE(engine::Log::Contains("Adaptive banner height : "));
    EXPECT_TRUE(engine::Log::Contains("Banner layout : (x:"));
    EXPECT_TRUE(engine::Log::Contains("GetBannerTopPosition anchoredPosition"));
}
