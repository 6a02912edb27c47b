// The desktop's keys in the options popup: Escape opens and closes it as the HUD's option
// button and the popup's back button would, and the popup lists what the keys do.

#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/options/UIPopup_Option.h"
#include "tests/game/sea/SeaFixture.h"

class OptionsKeysTest : public SeaTest {
protected:
    UIManager* UI() const { return UIManager::instance(); }
    // Looks the popup up by its enum value in the manager's popup array. An empty slot counts as
    // closed, so callers need no null check.
    bool IsOpen(PopupType type) const {
        UIPopup* popup = UI()->popups[static_cast<size_t>(ToInt(type))].Get();
        return popup && popup->gameObject().activeSelf();
    }
    // Gives the press and the release a step of their own. The game then sees the key go down once
    // and come up again, so a second tap counts as a new press and not as the first one still
    // held.
    void TapEscape() {
        engine::Input::SetKey(engine::Key::Escape, true);
        Steps(1);
        engine::Input::SetKey(engine::Key::Escape, false);
        Steps(1);
    }
};

TEST_F(OptionsKeysTest, EscapeOpensTheOptionsPopupAtSeaAndClosesItAgain) {
    ASSERT_TRUE(Start());
    ASSERT_FALSE(IsOpen(PopupType::Option));
    TapEscape();
    EXPECT_TRUE(IsOpen(PopupType::Option));
    EXPECT_EQ(UI()->CurrentPopup(), PopupType::Option);
    TapEscape();
    EXPECT_FALSE(IsOpen(PopupType::Option));
    EXPECT_EQ(UI()->CurrentPopup(), PopupType::None);
    // Held down, it counts once.
    engine::Input::SetKey(engine::Key::Escape, true);
    Steps(5);
    engine::Input::SetKey(engine::Key::Escape, false);
    Steps(1);
    EXPECT_TRUE(IsOpen(PopupType::Option));
}

TEST_F(OptionsKeysTest, EscapeLeavesAnotherOpenPopupAloneAndDoesNothingWhereTheOptionButtonIsNotShown) {
    ASSERT_TRUE(Start());
    UI()->SetPopup(PopupType::Mission);
    TapEscape();
    EXPECT_TRUE(IsOpen(PopupType::Mission));
    EXPECT_FALSE(IsOpen(PopupType::Option));
    // Closes the mission popup first, so that in the next part the hidden button is what stops
    // Escape.
    UI()->SetPopup(PopupType::None);

    // Escape acts for this button, so hiding the button must switch the key off. Showing it again
    // and repeating the same tap proves that the button made the difference.
    Hud()->OptionButton->gameObject().SetActive(false);
    TapEscape();
    EXPECT_FALSE(IsOpen(PopupType::Option));
    Hud()->OptionButton->gameObject().SetActive(true);
    TapEscape();
    EXPECT_TRUE(IsOpen(PopupType::Option));
}

TEST_F(OptionsKeysTest, TheOptionsPopupListsTheSteeringKeysEscapeAndFullScreen) {
    ASSERT_TRUE(Start());
    UI()->SetPopup(PopupType::Option);
    engine::GameObject* keys = UI()->GetPopup<UIPopup_Option>()->keysPanel.Get();
    ASSERT_NE(keys, nullptr);
    EXPECT_TRUE(keys->activeInHierarchy());
    std::string shown;
    // The line break after each text keeps an expected phrase from matching across two
    // neighbouring labels.
    for (engine::Text* text : keys->GetComponentsInChildren<engine::Text>()) shown += text->text + "\n";
    for (const char* expected : {"W A S D", "Steer", "Esc", "Settings", "F11", "Full screen"})
        EXPECT_NE(shown.find(expected), std::string::npos) << expected << " in:\n" << shown;
}
