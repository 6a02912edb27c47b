#include "game/dock/Zone_Shop.h"

#include "game/ui/UIIndicator.h"
#include "game/ui/UIPanel.h"

void Zone_Shop::ArriveShop() {
    // The ring a held-back upgrade put on this pad has led the boat here.
    if (UIIndicator* layer = UIIndicator::Get()) layer->ReturnIndicator(&transform());
    if (UIPanel* store = UIPanel::OnHud("UIShop")) store->Open();
}

void Zone_Shop::LeaveShop() {
    if (UIPanel* store = UIPanel::OnHud("UIShop")) store->Close();
}
