#pragma once
// The shared base of the dock's three store panels (upgrades, boats and rods, costumes):
// a sheet along the bottom of the in-game screen that leaves the boat in view above it,
// with a title ribbon, a close button and a scroll view. Opening fits the scroll view to
// reach down to the top of the ad banner; closing brings the aquarium particles back.
//
// A panel initialises itself the first time it opens (the canvas has its size by then);
// every open ends in SetPage, which redraws the page shown. The close button goes through
// the dock zone that holds the boat (its CloseShop closes the panel and releases the boat).

#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/stores/UIItem_Onoff.h"
#include "game/ui/UIPanel.h"

class Zone_PopupOpen;

class UIStore : public UIPanel {
public:
    // Editor-set.
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::RectTransform> viewport;
    engine::Handle<engine::RectTransform> sheet;  // the card under the panel, resting on the banner top
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Text> title;
    float padding = 24.0f;  // canvas units kept free above the banner

    void Active(bool active);
    void Open() override;
    void Close() override;
    bool IsOpen() const;
    bool IsInitialized() const { return initialized; }

    // In this order; Initialize does nothing in the base, SetPage scrolls to the top.
    virtual void Initialize();
    virtual void SetPage();

    // Builds the panel's widgets under its own object, once.
    virtual void Build() = 0;
    // The zone of the current stage whose store this is.
    virtual Zone_PopupOpen* DockedZone() const = 0;

    // The in-game screen's store of that kind, or null before the UI is built.
    template <class T>
    static T* Find();

protected:
    // The close button's work: panels that preview items put the equipped ones back first.
    virtual void OnCloseButton();
    // Lets the dock take the player back and closes the panel.
    void CloseShop();

    // The common frame: sheet, title, close button and a vertical scroll view whose
    // content (returned) is anchored to its top.
    engine::RectTransform* BuildFrame(const std::string& titleText, float sheetHeight);
    engine::Transform* Sheet() const;
    // A tab along the top of the sheet, centred at `x`.
    UIItem_Onoff* BuildTab(const std::string& name, const std::string& label, float x, float width);

private:
    static engine::GameObject* InGameRoot();

    bool initialized = false;
};

template <class T>
T* UIStore::Find() {
    engine::GameObject* root = InGameRoot();
    return root ? root->GetComponentInChildren<T>(true) : nullptr;
}
