// Sections: building, lifecycle and switches, the hidden gesture.
#include "game/options/UIPopup_Option.h"

#include "engine/core/Time.h"
#include "engine/sdk/Publisher.h"
#include "game/options/OptionsIcons.h"
#include "game/play/Session.h"
#include "game/save/UserDataManager.h"
#include "game/services/AdManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/ButtonWiring.h"
#include "game/ui/UIDebug.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIManager.h"

using namespace UIFactory;
using engine::Color;
using engine::Vector2;

namespace {
const Color kRow{1.0f, 1.0f, 1.0f, 1.0f};
// The privacy button starts at 320 and is 96 high, so it ends at 416 and the keys follow 20 below
// it. The second value is the button's own top, used when the button is hidden.
constexpr float kKeysBelowPrivacy = 436.0f, kKeysInPrivacyPlace = 320.0f;  // from the content's top

// Switches the image's whole object on or off, and does nothing if the handle no longer leads to
// an image.
void Show(const engine::Handle<engine::Image>& image, bool shown) {
    if (engine::Image* i = image.Get()) i->gameObject().SetActive(shown);
}

// A labelled row with a switch button at its right holding two pictures, one per state.
engine::Button* SwitchRow(engine::Transform* content, const std::string& name, const std::string& label,
                          float fromTop, std::array<engine::Handle<engine::Image>, 2>& images,
                          std::shared_ptr<engine::Sprite> on, std::shared_ptr<engine::Sprite> off) {
    // Rows are 120 high: the sound row at 20 ends at 140 and the vibration row starts at 160. A
    // taller row needs new offsets in Build.
    engine::GameObject* row = Create(name + "Row", content, Placement::Top(fromTop, 540, 120));
    AddBorderedPanel(*row, kRow, Palette::CardEdge, 26.0f, 4.0f)->raycastTarget = false;
    engine::GameObject* text = Create("Label", &row->transform(), Placement::Centered(-90, 0, 320, 70));
    engine::Text* caption = AddText(*text, label, 36, Palette::Navy, engine::TextAnchor::MiddleLeft);
    caption->raycastTarget = false;

    engine::GameObject* holder = Create(name, &row->transform(), Placement::Centered(170, 0, 170, 84));
    engine::Image* hit = AddImage(*holder, nullptr, Color(1, 1, 1, 0));  // takes the tap over both pictures
    auto* button = holder->AddComponent<engine::Button>();
    button->targetGraphic = hit;
    int index = 0;
    // The order matters: the on picture goes to images[0] and the off picture to images[1], which
    // is how RefreshSound and RefreshHaptic address them. Both fill the same holder, so just one
    // may be shown at a time.
    for (auto* sprite : {&on, &off}) {
        engine::GameObject* picture =
            Create(index == 0 ? "On" : "Off", &holder->transform(), Placement::Stretch());
        engine::Image* image = AddImage(*picture, *sprite, Color(1, 1, 1, 1));
        image->preserveAspect = true;
        image->raycastTarget = false;
        images[static_cast<size_t>(index++)] = image;
    }
    return button;
}

// What the desktop's keyboard does, one row per key: the key caps on the left, the action on the right.
engine::GameObject* KeysPanel(engine::Transform* content, float fromTop) {
    struct KeyRow {
        const char* keys;
        const char* action;
    };
    static constexpr KeyRow kRows[] = {
        {"\xE2\x86\x90 \xE2\x86\x91 \xE2\x86\x93 \xE2\x86\x92  or  W A S D", "Steer"},
        {"Esc", "Settings"},
        {"F11", "Full screen"},
    };
    // The size 540 by 250 is repeated in OnEnter, which places the panel again at each opening;
    // change both together.
    engine::GameObject* panel = Create("KeysPanel", content, Placement::Top(fromTop, 540, 250));
    AddBorderedPanel(*panel, kRow, Palette::CardEdge, 26.0f, 4.0f)->raycastTarget = false;
    engine::GameObject* heading = Create("Heading", &panel->transform(), Placement::Top(14, 480, 46));
    AddText(*heading, "Keyboard", 32, Palette::Navy, engine::TextAnchor::MiddleLeft)->raycastTarget = false;
    // Rows start at 70, 128 and 186, and the last one ends at 236, inside the panel's 250. A
    // fourth row would run from 244 to 294, so adding one means a taller panel.
    float rowTop = 70.0f;
    for (const KeyRow& row : kRows) {
        // The action text is also part of the row object's name, as in "Keys_Steer", so two rows
        // with the same action would share a name.
        engine::GameObject* line =
            Create(std::string("Keys_") + row.action, &panel->transform(), Placement::Top(rowTop, 500, 50));
        // Measured from the middle of the 500 wide line, the cap covers -250 to 60 and the action
        // text 70 to 250, which leaves a gap of 10 between them.
        engine::GameObject* cap = Create("Keys", &line->transform(), Placement::Centered(-95, 0, 310, 46));
        AddPanel(*cap, Palette::Navy, 14.0f)->raycastTarget = false;
        engine::GameObject* capText = Create("Label", &cap->transform(), Placement::Stretch(4.0f));
        engine::Text* keys = AddText(*capText, row.keys, 26, Palette::Foam);
        keys->raycastTarget = false;
        ShrinkToFit(*keys, 0.6f);
        engine::GameObject* action =
            Create("Action", &line->transform(), Placement::Centered(160, 0, 180, 46));
        AddText(*action, row.action, 28, Palette::Navy, engine::TextAnchor::MiddleLeft, false)
            ->raycastTarget = false;
        rowTop += 58.0f;
    }
    return panel;
}
}  // namespace

void UIPopup_Option::Build() {
    engine::Transform* content = BuildCard(Title(), {}, 620.0f, 960.0f);
    btn_sound = SwitchRow(content, "SoundButton", "Sound", 20, img_sounds, OptionsIcons::SoundOn(),
                          OptionsIcons::SoundOff());
    btn_haptic = SwitchRow(content, "HapticButton", "Vibration", 160, img_haptics, OptionsIcons::SwitchOn(),
                           OptionsIcons::SwitchOff());
    privacyButton = CreateButton("PrivacyButton", content, Placement::Top(320, 440, 96), "Privacy Settings",
                                 Palette::Lagoon);
    keysPanel = KeysPanel(content, kKeysBelowPrivacy);
    backButton = CreateButton("BackButton", content, Placement::Bottom(10, 300, 100), "Back", Palette::Leaf);

    // The hidden areas: the card's top-left corner, bottom-left corner and bottom-right corner.
    engine::Transform* card = content->parent();
    // Listed in the order of the gesture: Initialize binds index 0 to the tap counter, 1 to the
    // arming step and 2 to the final step. Reordering the corners changes the gesture.
    const Vector2 corners[3] = {{0.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}};
    for (int i = 0; i < 3; ++i) {
        Placement corner;
        // With both anchors and the pivot on the same corner, the square lies inside the card,
        // flush with that corner, whatever the card's size.
        corner.anchorMin = corner.anchorMax = corner.pivot = corners[i];
        corner.size = Vector2(110.0f, 110.0f);
        engine::GameObject* area = Create("DebugTouch" + std::to_string(i + 1), card, corner);
        engine::Image* hit = AddImage(*area, nullptr, Color(1, 1, 1, 0));
        auto* button = area->AddComponent<engine::Button>();
        button->targetGraphic = hit;
        button->pressedScale = 1.0f;  // nothing on screen may give the areas away
        button->colors.pressedColor = Color(1, 1, 1, 1);
        debugTouchAreas[static_cast<size_t>(i)] = button;
    }
}

void UIPopup_Option::Initialize() {
    engine::Handle<UIPopup_Option> self(this);
    // Ties a button to a member function through the handle, which is looked up at the moment of
    // the tap, so a popup destroyed in the meantime is left alone.
    auto bind = [self](const engine::Handle<engine::Button>& button, void (UIPopup_Option::*action)()) {
        SetOnlyListener(button, [self, action] {
            if (UIPopup_Option* popup = self.Get()) (popup->*action)();
        });
    };
    SetOnlyListener(privacyButton, [] { engine::sdk::Publisher::Get().ShowPrivacySettings(); });
    SetOnlyListener(backButton, [] { UIManager::instance()->SetPopup(PopupType::None); });
    SetOnlyListener(btn_sound, [self] {
        // The popup is checked first because `self` is used again after the switch, to redraw the
        // pictures. Without a sound manager the tap changes nothing.
        if (!self.Get() || !SoundManager::IsInstance()) return;
        SoundManager* sound = SoundManager::instance();
        sound->SetSoundOn(!sound->IsSoundOn());
        self->RefreshSound();
    });
    SetOnlyListener(btn_haptic, [self] {
        if (!self.Get()) return;
        UserDataManager* user = UserDataManager::instance();
        // The setting lives in the user data, not in the popup, so the pictures are redrawn from
        // there after the flip.
        user->SetHaptic(!user->Haptic());
        self->RefreshHaptic();
    });
    bind(debugTouchAreas[0], &UIPopup_Option::OnDebugTouch);
    bind(debugTouchAreas[1], &UIPopup_Option::OnDebugTouch2);
    bind(debugTouchAreas[2], &UIPopup_Option::OnDebugTouch3);
}

void UIPopup_Option::OnEnter(const UIParameters&) {
    // Without an ad manager consent counts as not applying, so the privacy button is hidden.
    const bool consentApplies = AdManager::IsInstance() && AdManager::instance()->GDPRStatus() ==
                                                               engine::sdk::ConsentDialogState::Applies;
    if (engine::Button* b = privacyButton.Get()) b->gameObject().SetActive(consentApplies);
    // The keys take the privacy button's place where it is not shown.
    if (engine::GameObject* keys = keysPanel.Get())
        Place(*keys, Placement::Top(consentApplies ? kKeysBelowPrivacy : kKeysInPrivacyPlace, 540, 250));
    // The pictures are brought in line at each opening, since Build creates both of each pair
    // without choosing one.
    RefreshSound();
    RefreshHaptic();
}

void UIPopup_Option::RefreshSound() {
    // A missing sound manager is shown as off.
    const bool on = SoundManager::IsInstance() && SoundManager::instance()->IsSoundOn();
    Show(img_sounds[0], on);
    Show(img_sounds[1], !on);
}

void UIPopup_Option::RefreshHaptic() {
    const bool on = UserDataManager::instance()->Haptic();
    Show(img_haptics[0], on);
    Show(img_haptics[1], !on);
}

// startTime needs no reset: with debugState back at 0, the next tap in the first corner sets it
// again.
void UIPopup_Option::ResetGesture() {
    debugState = 0;
    debugState2 = 0;
}

void UIPopup_Option::OnDebugTouch() {
    // While step three is armed, more taps here change neither the count nor the start time, so
    // they don't spoil the gesture.
    if (debugState2 == 1) return;
    if (debugState == 0) startTime = engine::Time::realtimeSinceStartup();
    ++debugState;
}

void UIPopup_Option::OnDebugTouch2() {
    // The count is judged here, when the second corner is tapped, not while tapping the first.
    // Tapping the second corner again once armed fails the debugState2 test and clears the whole
    // gesture.
    if (settings.IsAcceptedTapCount(debugState) && debugState2 == 0)
        debugState2 = 1;
    else
        ResetGesture();
}

void UIPopup_Option::OnDebugTouch3() {
    // The limit is exclusive and runs from the first tap, not from the arming step. A tap that
    // comes too late or before arming falls through to the reset.
    if (debugState2 == 1 && engine::Time::realtimeSinceStartup() - startTime < settings.developerTimeLimit) {
        Session* game = Session::instance();
        // This is a toggle: the same gesture turns the mode off again. The panel is asked to show
        // whichever way the mode goes.
        game->SetDevelop(!game->IsDevelop());
        if (::UIDebug* debug = UIManager::instance()->UIDebug()) debug->Show();
    }
    ResetGesture();
}
