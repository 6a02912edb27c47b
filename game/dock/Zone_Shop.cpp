#include "game/dock/Zone_Shop.h"

#include "game/ui/UIPanel.h"

void Zone_Shop::ArriveShop() {
    if (UIPanel* store = UIPanel::OnHud("UIShop")) store->Open();
}

void Zone_Shop::LeaveShop() {
    if (UIPanel* store = UIPanel::OnHud("UIShop")) store->Close();
}
