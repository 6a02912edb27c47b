/*
 * Turns an Escape press into the press of a button on screen. The options popup is asked first,
 * then any other open popup blocks the key, and only then is the HUD's button tried.
 */
#include "game/options/OptionsEscapeKey.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/options/UIPopup_Option.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIManager.h"

namespace {

// Press is called from code, so a hidden or disabled button has to be ruled out here.
bool IsShown(const engine::Handle<engine::Button>& button) {
    const engine::Button* b = button.Get();
    return b && b->gameObject().activeInHierarchy() && b->IsInteractable();
}

bool AnyPopupOpen(const UIManager& ui) {
    for (const engine::Handle<UIPopup>& popup : ui.popups)
        if (const UIPopup* p = popup.Get(); p && p->gameObject().activeSelf()) return true;
    return false;
}

}  // namespace

void OptionsEscapeKey::Update() {
    if (!engine::Input::GetKeyDown(engine::Key::Escape) || !UIManager::IsInstance()) return;
    UIManager* ui = UIManager::instance();
    if (UIPopup_Option* options = ui->GetPopup<UIPopup_Option>();
        options && options->gameObject().activeSelf()) {
        // The return follows even if the back button cannot be pressed, so the key does not go on
        // to the HUD's button.
        if (IsShown(options->backButton)) options->backButton->Press();
        return;
    }
    if (AnyPopupOpen(*ui)) return;
    if (UIInGame* inGame = ui->GetUI<UIInGame>(); inGame && IsShown(inGame->OptionButton))
        inGame->OptionButton->Press();
}
