/*
 * Checks how UIManager moves between screens and popups: which one is shown, in which order exits
 * and enters run, and what parameters arrive. The order tests put recording popups into three
 * slots and compare a shared journal, while the other popup tests drive the real ones through
 * their buttons and texts. The rest covers the canvas measures, the banner position, the
 * transition's callbacks and the width limits. SetUp leaves traces of its own, so tests that
 * compare a journal first bring the manager to a known state and clear it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/missions/UIPopup_Mission.h"
#include "game/options/UIPopup_Option.h"
#include "game/options/UIPopup_Review.h"
#include "game/ui/UIPopup_Search.h"
#include "game/ui/UIScaleLimit.h"
#include "game/ui/UISizeLimit.h"
#include "tests/game/ui/UITestScene.h"

namespace {

class RecordingPopup : public UIPopup {
public:
    std::string label;
    std::vector<std::string>* journal = nullptr;
    // Kept as a copy, so a test can look at the parameters after SetPopup has returned.
    UIParameters lastParameters;
    std::string Title() const override { return label; }
    void OnEnter(const UIParameters& parameters) override {
        lastParameters = parameters;
        journal->push_back("Enter " + label);
    }
    void OnExit() override { journal->push_back("Exit " + label); }
};

class PopupOrder : public UITestScene {
protected:
    void SetUp() override {
        UITestScene::SetUp();
        // Recording stand-ins in the slots of three popup types, shown at start like editor content can be.
        for (PopupType type : {PopupType::Option, PopupType::Mission, PopupType::Review}) {
            engine::GameObject* object = engine->scene().CreateUIObject(EnumName(type), canvas);
            auto* popup = object->AddComponent<RecordingPopup>();
            popup->label = EnumName(type);
            popup->journal = &journal;
            ui->popups[static_cast<size_t>(ToInt(type))] = popup;
        }
        // Starts with the particles hidden, so seeing them after a close proves that SetPopup
        // turned them on.
        ui->ActiveAquarimParticle(false);
    }
    bool ParticleShown() const { return ui->aquariumParticle->gameObject().activeSelf(); }
};

}  // namespace

TEST_F(PopupOrder, ClosingWithNothingOpenRunsOnlyTheExitOfTheRecordedOptionPopup) {
    // Option is what the manager has recorded before any SetPopup call. That is why the close
    // below runs Option's exit alone, although Mission and Review are visible as well and get
    // hidden without one.
    EXPECT_EQ(ui->CurrentPopup(), PopupType::Option);
    ui->SetPopup(PopupType::None);
    EXPECT_EQ(journal, (std::vector<std::string>{"Exit Option"}));
    EXPECT_TRUE(ShownPopups().empty());
    EXPECT_TRUE(ParticleShown());
    EXPECT_EQ(ui->CurrentPopup(), PopupType::None);

    ui->SetPopup(PopupType::None);  // now nothing is recorded: no exit at all
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(PopupOrder, OpeningOneWhileAnotherIsOpenExitsTheFirstBeforeEnteringTheSecond) {
    ui->SetPopup(PopupType::None);
    journal.clear();
    ui->SetPopup(PopupType::Mission);
    EXPECT_FALSE(ParticleShown());
    ui->SetPopup(PopupType::Review, UIParameters{42});
    EXPECT_EQ(journal, (std::vector<std::string>{"Enter Mission", "Exit Mission", "Enter Review"}));
    ASSERT_EQ(ShownPopups().size(), 1u);
    EXPECT_EQ(ShownPopups()[0], ui->popups[ToInt(PopupType::Review)].Get());
    // The particles stay hidden when one popup replaces another; they come back only when the
    // popup is None.
    EXPECT_FALSE(ParticleShown());
    auto* review = static_cast<RecordingPopup*>(ui->popups[ToInt(PopupType::Review)].Get());
    ASSERT_EQ(review->lastParameters.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(review->lastParameters[0]), 42);
}

TEST_F(PopupOrder, OpeningTheOpenPopupAgainRunsItsExitThenItsEnter) {
    ui->SetPopup(PopupType::Mission);
    // Drops the entries of the first opening, including the exit of the Option recorded at start,
    // so that only the reopening is compared.
    journal.clear();
    ui->SetPopup(PopupType::Mission);
    EXPECT_EQ(journal, (std::vector<std::string>{"Exit Mission", "Enter Mission"}));
    EXPECT_EQ(ShownPopups().size(), 1u);
}

TEST_F(UITestScene, SetUIToTheStepAlreadyShownExitsAndEntersThatRoot) {
    ui->SetUI(GameStep::InGame);
    journal.clear();
    ui->SetUI(GameStep::InGame);
    EXPECT_EQ(journal, (std::vector<std::string>{"Exit InGame", "Enter InGame"}));
    // Entering the same step twice must leave its root active and the other roots hidden, not
    // switch the root off on the way through its exit.
    for (int i = 0; i < UIManager::GameStepCount; ++i)
        EXPECT_EQ(roots[static_cast<size_t>(i)]->gameObject().activeSelf(), i == ToInt(GameStep::InGame));
}

TEST_F(UITestScene, LoadInitialisesEveryRootOnceAndMeasuresTheCanvas) {
    // The fixture ran Load; run it again on a fresh journal to see the order.
    ui->Load(nullptr);
    // One "Init" per root in GameStep order, and no "Enter": Load prepares the roots but does not
    // enter one.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Init Loading", "Init InGame", "Init NextMap", "Init Aquarium"}));
    EXPECT_NEAR(ui->UIWidth(), 720.0f, 0.5f);
    EXPECT_NEAR(ui->UIHeight(), 1280.0f, 0.5f);
    // Measured from the canvas centre: half of 720 to the left is -360.
    EXPECT_NEAR(ui->LeftTopPosition().x, -360.0f, 0.5f);
    EXPECT_NEAR(ui->RightBotPosition().y, 640.0f, 0.5f);
}

TEST_F(UITestScene, EveryPopupTypeHasItsOwnPopupAndTheLookupsFindThem) {
    for (int i = 0; i < PopupTypeCount; ++i)
        ASSERT_NE(ui->popups[static_cast<size_t>(i)].Get(), nullptr) << i;
    EXPECT_EQ(ui->GetPopup<UIPopup_Option>(), ui->popups[ToInt(PopupType::Option)].Get());
    EXPECT_EQ(ui->GetPopup<UIPopup_Mission>(), ui->popups[ToInt(PopupType::Mission)].Get());
    EXPECT_EQ(ui->GetPopup<UIPopup_Search>(), ui->popups[ToInt(PopupType::Shark)].Get());
    // The two search spots have separate popup objects, and the lookup by type above gives the one
    // in the Shark slot.
    EXPECT_NE(ui->popups[ToInt(PopupType::Wreckedship)].Get(), ui->popups[ToInt(PopupType::Shark)].Get());
    EXPECT_EQ(ui->GetUI<UIPopup_Option>(), nullptr);  // no root of that type
}

TEST_F(UITestScene, EveryPopupOpensAloneAndItsCloseButtonClosesIt) {
    // The review is answered before it closes: its close button comes with a low rating.
    EXPECT_TRUE(ShownPopups().empty());
    for (int i = 0; i < PopupTypeCount; ++i) {
        auto type = static_cast<PopupType>(i);
        SCOPED_TRACE(EnumName(type));
        ui->SetPopup(type);
        engine->RunFrame();
        std::vector<UIPopup*> shown = ShownPopups();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], ui->popups[static_cast<size_t>(i)].Get());
        EXPECT_EQ(ui->CurrentPopup(), type);
        EXPECT_FALSE(ui->aquariumParticle->gameObject().activeSelf());

        engine::Scene& scene = engine->scene();
        // The other popups have close buttons too, but they are hidden at this point, and the
        // search finds active objects only. That is why Review can expect null here.
        engine::GameObject* close = scene.Find("CloseButton");
        if (type == PopupType::Review) {
            EXPECT_EQ(close, nullptr) << "no way out before a rating";
            auto* review = ui->GetPopup<UIPopup_Review>();
            // The first star is a low rating. Pressing the rate button with it chosen brings up
            // ReviewClose, the button the rest of the loop body then uses.
            review->starButtons[0]->Press();
            review->btn_rate->Press();
            close = scene.Find("ReviewClose");
        }
        ASSERT_NE(close, nullptr);
        // Makes sure the button found by name belongs to the popup on screen and not to another
        // one.
        ASSERT_TRUE(close->transform().IsChildOf(&shown[0]->transform()));
        close->GetComponent<engine::Button>()->Press();
        engine->RunFrame();
        EXPECT_TRUE(ShownPopups().empty());
        EXPECT_EQ(ui->CurrentPopup(), PopupType::None);
        EXPECT_TRUE(ui->aquariumParticle->gameObject().activeSelf());
    }
}

namespace {
// The characters a text draws, without spaces (ASCII texts only).
std::string DrawnCharacters(engine::Text& text) {
    // Goes through the glyphs of the finished layout rather than the text string, so a word the
    // layout dropped is missing from the result.
    std::string drawn;
    for (const engine::LaidOutGlyph& glyph : text.Layout().glyphs)
        if (glyph.character.codepoint != U' ') drawn += static_cast<char>(glyph.character.codepoint);
    return drawn;
}
// Prepares an expected text for comparison with DrawnCharacters, which skips spaces. The parameter
// is a copy, so the label's own string stays as it is.
std::string WithoutSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
}
}  // namespace

TEST_F(UITestScene, EveryPopupTitleAndButtonLabelShowsItsWholeText) {
    for (int i = 0; i < PopupTypeCount; ++i) {
        auto type = static_cast<PopupType>(i);
        SCOPED_TRACE(EnumName(type));
        ui->SetPopup(type);
        engine->RunFrame();
        UIPopup* popup = ui->popups[static_cast<size_t>(i)].Get();
        ASSERT_NE(popup, nullptr);
        engine::Transform* ribbon = popup->transform().Find("Card/TitleRibbon/Title");
        ASSERT_NE(ribbon, nullptr);
        engine::Text* title = ribbon->gameObject().GetComponent<engine::Text>();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text, popup->Title());
        EXPECT_EQ(DrawnCharacters(*title), WithoutSpaces(popup->Title()));
        EXPECT_TRUE(title->Layout().fits);
        // Covers each text under each button of the popup. Comparing the characters catches lost
        // words, and fits catches text that is complete but too large for its box.
        for (engine::Button* button : popup->gameObject().GetComponentsInChildren<engine::Button>())
            for (engine::Text* label : button->gameObject().GetComponentsInChildren<engine::Text>()) {
                EXPECT_EQ(DrawnCharacters(*label), WithoutSpaces(label->text)) << label->text;
                EXPECT_TRUE(label->Layout().fits) << label->text;
            }
    }
    EXPECT_EQ(ui->popups[ToInt(PopupType::Review)]->Title(), "ENJOYING REEL HARBOR?");
}

TEST_F(UITestScene, AButtonLabelTooLongForItsButtonShrinksInsteadOfLosingWords) {
    engine::Button* button =
        UIFactory::CreateButton("Offer", canvas, UIFactory::Placement::Centered(0, 0, 220, 90),
                                "Watch a video for 500 gems", UIFactory::Palette::Sun);
    engine->RunFrame();
    engine::Text* label = button->gameObject().GetComponentsInChildren<engine::Text>().at(0);
    engine::TextLayoutResult layout = label->Layout();
    EXPECT_TRUE(layout.fits);
    // The label's fontSize is the size asked for, and the layout's fontSize is the size really
    // used. The label itself keeps its value when the text shrinks.
    EXPECT_LT(layout.fontSize, label->fontSize);
    EXPECT_EQ(DrawnCharacters(*label), "Watchavideofor500gems");
    // A short label keeps its full size.
    engine::Button* ok = UIFactory::CreateButton(
        "Ok", canvas, UIFactory::Placement::Centered(0, 200, 220, 90), "OK", UIFactory::Palette::Sun);
    engine->RunFrame();
    engine::Text* okLabel = ok->gameObject().GetComponentsInChildren<engine::Text>().at(0);
    // The layout works in whole sizes, so the size asked for is rounded down before comparing:
    // 30.5 would be expected as 30.
    EXPECT_FLOAT_EQ(okLabel->Layout().fontSize, std::floor(okLabel->fontSize));
}

TEST_F(UITestScene, OpeningEveryPopupInTurnKeepsExactlyOneShown) {
    for (int i = 0; i < PopupTypeCount; ++i) {
        // Opens the next popup without closing the last, so SetPopup itself has to hide the one
        // before.
        ui->SetPopup(static_cast<PopupType>(i));
        engine->RunFrame();
        std::vector<UIPopup*> shown = ShownPopups();
        ASSERT_EQ(shown.size(), 1u) << i;
        EXPECT_EQ(shown[0], ui->popups[static_cast<size_t>(i)].Get());
    }
    ui->SetPopup(PopupType::None);
    EXPECT_TRUE(ShownPopups().empty());
}

TEST_F(UITestScene, WithoutABannerTheTopBarSitsAtItsOwnPlace) {
    // Moves the bar away from its place first, so the zero checked below can only come from
    // GetBannerTopPosition putting it back.
    ui->bannerTop->SetAnchoredPosition3D(engine::Vector3(0, 77, 0));
    engine::Vector3 at = ui->GetBannerTopPosition();
    EXPECT_EQ(ui->bannerTop->anchoredPosition, engine::Vector2(0.0f));
    // Anchored along the bottom edge of a 720 x 1280 canvas centred on its pivot.
    EXPECT_NEAR(at.y, -640.0f, 0.5f);
    EXPECT_NEAR(at.x, 0.0f, 0.5f);
}

TEST_F(UITestScene, TheTransitionCallsTheMiddleAtHalfTimeAndTheEndAtFullTime) {
    UITransition* transition = ui->UITransition();
    ASSERT_NE(transition, nullptr);
    transition->transitionTime = 1.0f;
    float start = engine::Time::time();
    // A value of -1 means the callback has not run, and it would fail the time checks below.
    float middleAt = -1, endAt = -1;
    bool shownAtMiddle = false;
    transition->SetTransition(
        [&] {
            middleAt = engine::Time::time() - start;
            shownAtMiddle = transition->transitionObject->activeSelf();
        },
        [&] { endAt = engine::Time::time() - start; });
    // The callbacks hold references to locals of this test, so the full 1.0 s has to pass before
    // it ends. The extra 0.2 s leaves room for the closing frame.
    engine->RunSeconds(1.2f);
    // The tolerance is a little more than one frame, because a callback can run only on a frame.
    EXPECT_NEAR(middleAt, 0.5f, 0.02f);
    EXPECT_TRUE(shownAtMiddle);
    EXPECT_NEAR(endAt, 1.0f, 0.02f);
    EXPECT_FALSE(transition->transitionObject->activeSelf());
}

TEST(UIWidthLimits, NarrowScreensShrinkOrNarrowTheElementAndWideOnesLeaveIt) {
    engine::Engine engine;
    engine::GameObject* object = engine.scene().CreateUIObject("Bar");
    auto& rect = UIFactory::Rect(*object);
    rect.sizeDelta = engine::Vector2(600, 80);
    auto* scale = object->AddComponent<UIScaleLimit>();
    scale->width = 600;
    scale->widthPadding = 40;
    // 700 - 40 leaves 660, more than the 600 the bar needs, so the scale stays 1 and does not
    // grow.
    scale->Apply(700);
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 1.0f);
    scale->Apply(560);  // (560 - 40) / 600
    EXPECT_NEAR(object->transform().localScale().x, 520.0f / 600.0f, 1e-5f);
    EXPECT_NEAR(object->transform().localScale().z, 520.0f / 600.0f, 1e-5f);

    auto* size = object->AddComponent<UISizeLimit>();
    size->widthPadding = 40;
    size->minWidth = 500;
    // The available width is again 660, and the element keeps its 600. At 600 it gets 600 - 40 =
    // 560. At 400 only 360 would be left, so minWidth holds it at 500. The height stays 80
    // throughout.
    size->Apply(700);
    EXPECT_FLOAT_EQ(rect.size().x, 600.0f);
    size->Apply(600);
    EXPECT_FLOAT_EQ(rect.size().x, 560.0f);
    size->Apply(400);
    EXPECT_FLOAT_EQ(rect.size().x, 500.0f);
    EXPECT_FLOAT_EQ(rect.size().y, 80.0f);
}

TEST_F(UITestScene, SetPopupOpensThePopupOfEveryNamedPopupTypeUpToTheLast) {
    // Walks the enumeration's own table, so a type added without its popup fails here.
    const auto entries = EnumNames<PopupType>::Entries();
    // Ties the end of the name table to the last popup type, so a type appended after Review fails
    // here first.
    ASSERT_EQ(entries.back().first, PopupType::Review);
    for (const auto& [type, name] : entries) {
        if (type == PopupType::None) continue;
        SCOPED_TRACE(std::string(name));
        ui->SetPopup(type);
        // No frame is run before this check: SetPopup has to show the popup by the time it
        // returns.
        std::vector<UIPopup*> shown = ShownPopups();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], ui->popups[static_cast<size_t>(ToInt(type))].Get());
        EXPECT_EQ(ui->CurrentPopup(), type);
    }
    // The features' popups answer for the same types in the same order.
    const auto rows = AllPopupRows();
    ASSERT_EQ(rows.size(), static_cast<size_t>(PopupTypeCount));
    EXPECT_EQ(rows.back().type, PopupType::Review);
    // The last slot must hold the object named in the last row, which shows that the builder kept
    // the rows in type order.
    EXPECT_EQ(ui->popups.back()->gameObject().name(), rows.back().objectName);
}
