/*
 * Looks the panel up again on each call, and does nothing when it is absent.
 */
#include "game/dock/Zone_Costume.h"

#include "game/ui/UIPanel.h"

void Zone_Costume::ArriveShop() {
    if (UIPanel* store = UIPanel::OnHud("UICostume")) store->Open();
}

void Zone_Costume::LeaveShop() {
    if (UIPanel* store = UIPanel::OnHud("UICostume")) store->Close();
}
