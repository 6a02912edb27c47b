/*
 * Opens and closes the costume store as the boat docks and leaves, doing nothing if the store is
 * not found.
 */
#include "game/dock/Zone_Costume.h"

#include "game/stores/UICostume.h"

void Zone_Costume::ArriveShop() {
    if (UICostume* store = UIStore::Find<UICostume>()) store->Open();
}

void Zone_Costume::LeaveShop() {
    if (UICostume* store = UIStore::Find<UICostume>()) store->Close();
}
