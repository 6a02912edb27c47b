/*
 * Opens the shop window on arrival and closes it on leaving, doing nothing when no UIShop is
 * found.
 */
#include "game/dock/Zone_Shop.h"

#include "game/stores/UIShop.h"

void Zone_Shop::ArriveShop() {
    if (UIShop* store = UIStore::Find<UIShop>()) store->Open();
}

void Zone_Shop::LeaveShop() {
    if (UIShop* store = UIStore::Find<UIShop>()) store->Close();
}
