#pragma once
// A store zone: it takes the boat over when it sails in, steers it onto the docking spot
// (`target`'s position), turns it to the spot's heading, moves the camera to the store
// view and opens the store. When the store closes, the camera comes back, the boat is
// released and an interstitial is requested.
//
// step: -1 never used, 0 approach, 1 align, 2 docked (store open), 10 leaving,
// 11 waiting for the camera, 12 released; from -1 or 12 the zone takes the boat again.
// The per-step work runs only while docking (0, 1) and releasing (10, 11).

#include "game/dock/Zone.h"

// Which camera preset a store zone uses while docked.
enum class DockView { Shop, Costume };

class Zone_PopupOpen : public Zone {
public:
    static constexpr float TurnDegreesPerStep = 5.0f;

    // Editor-set.
    engine::Handle<engine::Transform> target;  // docking spot and final heading
    float moveSpeed = 6.0f;                    // docking speed, also the boat animator's "Speed"
    DockView view = DockView::Shop;

    void OnEnter(SeaPlayer& player) override;
    void OnExit(SeaPlayer&) override {}  // a docked boat cannot leave by itself
    void CloseShop();
    void FixedUpdate() override;

    // Overridable, after those of Zone.
    virtual void ArriveShop() {}
    virtual void LeaveShop() {}

    int Step() const { return step; }
    bool IsUpdating() const { return updating; }

private:
    void StoreView(bool enter);

    int step = -1;
    bool updating = false;  // the per-step work is on
    engine::Handle<SeaPlayer> player;
};
