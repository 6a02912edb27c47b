#pragma once
// The shared base of the three dock store panels (upgrades, boats and rods, costumes):
// children of the in-game screen, hidden at load, opened by their dock zone when the boat
// has docked and closed through that zone's CloseShop (the panel's close button), which
// also brings the camera back and releases the boat.

#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/ScrollRect.h"

class Zone_PopupOpen;

class UIStore : public engine::Component {
public:
    // Editor-set.
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::RectTransform> viewport;

    void Active(bool active) { gameObject().SetActive(active); }
    // Shows the panel and sets its page.
    void Open();
    // Shows the aquarium particle again and hides the panel.
    void Close();
    bool IsOpen() const { return gameObject().activeSelf(); }

    // Overridable, in this order.
    virtual void Initialize() {}
    virtual void SetPage();

    // Builds the panel's frame (title, close button, scroll area) under its own object.
    virtual void Build();
    virtual std::string Title() const = 0;
    // The zone of the current stage whose store this is (its CloseShop closes the panel).
    virtual Zone_PopupOpen* DockedZone() const = 0;

    // The in-game screen's store of that kind, or null before the UI is built.
    template <class T>
    static T* Find();

protected:
    engine::Transform* content = nullptr;  // where a panel's rows go (written by Build)

private:
    static engine::GameObject* InGameRoot();
};

template <class T>
T* UIStore::Find() {
    engine::GameObject* root = InGameRoot();
    return root ? root->GetComponentInChildren<T>(true) : nullptr;
}
