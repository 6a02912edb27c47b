/*
 * Shows one of two faces for a stored state. A tap passes the opposite of the current state to the
 * action and leaves the state itself alone, until the owner calls SetOnOff.
 */
#include "game/stores/UIItem_Onoff.h"

void UIItem_Onoff::Initialize(bool initOnOff, std::function<void(bool)> tapAction) {
    action = std::move(tapAction);
    SetOnOff(initOnOff);
    if (engine::Button* b = button.Get()) {
        b->onClick.RemoveAllListeners();
        engine::Handle<UIItem_Onoff> self(this);
        b->onClick.AddListener([self] {
            if (UIItem_Onoff* tab = self.Get(); tab && tab->action) tab->action(!tab->onOff);
        });
    }
}

void UIItem_Onoff::SetOnOff(bool value) {
    onOff = value;
    if (engine::GameObject* shown = on.Get()) shown->SetActive(value);
    if (engine::GameObject* hidden = off.Get()) hidden->SetActive(!value);
}
