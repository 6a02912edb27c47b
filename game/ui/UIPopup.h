#pragma once
// A popup: one per PopupType, opened and closed only through UIManager::SetPopup, which
// runs OnExit of the open one, hides them all, then shows the new one and runs its OnEnter.

#include <string>

#include "game/ui/UIRoot.h"

class UIPopup : public engine::Component {
public:
    // Shows or hides the popup's own object.
    void Active(bool active) { gameObject().SetActive(active); }

    // In this order; they do nothing unless a popup has something to do.
    virtual void Initialize() {}
    virtual void OnEnter(const UIParameters& parameters) { (void)parameters; }
    virtual void OnExit() {}

    // Builds the popup's widgets under its own object; the UI builder calls it once.
    virtual void Build() { BuildCard(Title(), Subtitle()); }
    virtual std::string Title() const = 0;
    virtual std::string Subtitle() const { return {}; }

protected:
    // The common frame: a dimmed full-screen backdrop that swallows touches, a rounded card
    // with a title ribbon and a close button ("CloseButton") that asks for SetPopup(None).
    // Returns the card's content area.
    engine::Transform* BuildCard(const std::string& title, const std::string& subtitle, float width = 620.0f,
                                 float height = 760.0f);
};
