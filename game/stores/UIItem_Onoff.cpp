/*
 * Keeps a tab's flag and its two faces in step, and reaches the tab through a handle, so a tap
 * that finds the tab gone does nothing.
 */
#include "game/stores/UIItem_Onoff.h"

#include "game/ui/ButtonWiring.h"

void UIItem_Onoff::Initialize(bool initOnOff, std::function<void(bool)> tapAction) {
    action = std::move(tapAction);
    SetOnOff(initOnOff);
    engine::Handle<UIItem_Onoff> self(this);
    SetOnlyListener(button, [self] {
        if (UIItem_Onoff* tab = self.Get(); tab && tab->action) tab->action(!tab->onOff);
    });
}

void UIItem_Onoff::SetOnOff(bool value) {
    onOff = value;
    if (engine::GameObject* shown = on.Get()) shown->SetActive(value);
    if (engine::GameObject* hidden = off.Get()) hidden->SetActive(!value);
}
