#include "game/ui/UIDebug.h"

void UIDebug::Initialize() {
    uiOnOff = true;
    Show(false);
}

void UIDebug::Show(bool developMode) {
    if (gameObject().activeSelf() != developMode) gameObject().SetActive(developMode);
}
