#pragma once
// The fish list: one card per fish type (ordinary fish first, then the unique ones), the
// kept fish moved to the top; newly kept fish are revealed with an effect once the popup
// has opened. The cards live for the whole run.

#include <vector>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/aquarium/UIItem_FishList.h"
#include "game/ui/UIPopup.h"

class UIPopup_FishList : public UIPopup {
public:
    // Built by Build.
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::RectTransform> content;  // parent of the cards
    engine::Handle<engine::Text> explainText;
    engine::Handle<engine::Button> exitButton;
    float openDelay = 0.4f;  // seconds after opening before new fish are revealed

    std::string Title() const override { return "MY FISH"; }
    void Build() override;
    void Initialize() override;
    void OnEnter(const UIParameters& parameters) override;
    void OnExit() override;
    void OpenPopup();
    void Refresh();

    // Queries (tests).
    const std::vector<::FishType>& OpenList() const { return openList; }
    UIItem_FishList* Card(::FishType type) const;
    std::vector<UIItem_FishList*> Cards() const;

private:
    UIItem_FishList* TakeCard(::FishType type);  // its card, made when missing, moved to the top
    void LayoutCards();

    std::vector<::FishType> openList;  // cards revealed; never shrinks
    std::vector<engine::Handle<UIItem_FishList>> items;
    engine::RoutineHandle openRoutine;
};
