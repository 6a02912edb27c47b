/*
 * Fills a scroll view with fish cards whose sibling order is their order on screen. TakeCard finds
 * or makes a card and moves it first; LayoutCards then turns sibling order into positions, so it
 * has to follow any run of TakeCard. openList holds the types already revealed, and comparing it
 * with the kept types in the user data tells which are new. OnEnter puts the new ones on top and
 * starts a delay, after which OpenPopup reveals them and adds them to openList.
 */
#include "game/aquarium/UIPopup_FishList.h"

#include <algorithm>

#include "engine/ui/RectMask2D.h"
#include "game/aquarium/AquariumManager.h"
#include "game/data/DataManager.h"
#include "game/play/Session.h"
#include "game/save/UserDataManager.h"
#include "game/ui/ButtonWiring.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIManager.h"

using UIFactory::Placement;
namespace Palette = UIFactory::Palette;

namespace {
constexpr float kCardGap = 14.0f;

// Every fish type in card order: the ordinary fish, then the unique ones.
std::vector<FishType> CardOrder() {
    std::vector<FishType> order;
    for (int no = 0; no <= 29; ++no) order.push_back(static_cast<FishType>(no));
    // The ranges are written out by number (1000 is Mermaid, 1010 is Sponge2), so a type added to
    // FishType gets no card from here until its number is covered.
    for (int no = 1000; no <= 1010; ++no) order.push_back(static_cast<FishType>(no));
    return order;
}

std::vector<FishType> KeptFish() {
    std::vector<FishType> kept;
    for (int no : UserDataManager::instance()->GetAquariumFishType())
        kept.push_back(static_cast<FishType>(no));
    return kept;
}
}  // namespace

void UIPopup_FishList::Build() {
    engine::Transform* area = BuildCard(Title(), "", 660.0f, 1080.0f);
    engine::GameObject* explain = UIFactory::Create("ExplainText", area, Placement::Top(0, 580, 70));
    explainText = UIFactory::AddText(*explain, "Kept fish earn coins and lend their strength to your boat",
                                     26, Palette::Navy);
    engine::GameObject* view = UIFactory::Create("ScrollRect", area, Placement::Stretch());
    // With a centred pivot, 80 shorter and 40 lower keeps the bottom edge in place and frees 80 at
    // the top for the explanation.
    UIFactory::Rect(*view).sizeDelta = engine::Vector2(0.0f, -80.0f);
    UIFactory::Rect(*view).anchoredPosition = engine::Vector2(0.0f, -40.0f);
    UIFactory::AddImage(*view, nullptr, engine::Color(0.02f, 0.2f, 0.45f, 0.12f));
    view->AddComponent<engine::RectMask2D>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    // Anchored and pivoted at the viewport's top edge, so the list grows downwards when
    // LayoutCards replaces the starting height of 100.
    Placement top;
    top.anchorMin = engine::Vector2(0.0f, 1.0f);
    top.anchorMax = engine::Vector2(1.0f, 1.0f);
    top.pivot = engine::Vector2(0.5f, 1.0f);
    top.size = engine::Vector2(0.0f, 100.0f);
    engine::GameObject* list = UIFactory::Create("Content", &view->transform(), top);
    scroll->content = &UIFactory::Rect(*list);
    scroll->viewport = &UIFactory::Rect(*view);
    scrollRect = scroll;
    content = &UIFactory::Rect(*list);
    if (engine::Transform* close = transform().Find("Card/CloseButton"))
        exitButton = close->gameObject().GetComponent<engine::Button>();
}

// Null when the type has no card yet; handles of destroyed cards are skipped.
UIItem_FishList* UIPopup_FishList::Card(::FishType type) const {
    for (const auto& handle : items)
        if (UIItem_FishList* card = handle.Get(); card && card->FishType() == type) return card;
    return nullptr;
}

// Follows sibling order, top to bottom, whereas items keeps the order of creation.
std::vector<UIItem_FishList*> UIPopup_FishList::Cards() const {
    std::vector<UIItem_FishList*> cards;
    if (engine::RectTransform* list = content.Get())
        for (engine::Transform* child : list->Children())
            if (auto* card = child->gameObject().GetComponent<UIItem_FishList>()) cards.push_back(card);
    return cards;
}

UIItem_FishList* UIPopup_FishList::TakeCard(::FishType type) {
    UIItem_FishList* card = Card(type);
    if (!card) {
        Placement row;
        row.anchorMin = engine::Vector2(0.0f, 1.0f);
        row.anchorMax = engine::Vector2(1.0f, 1.0f);
        row.pivot = engine::Vector2(0.5f, 1.0f);
        // The row stretches with the list, less 24 in width, which leaves 12 on each side.
        row.size = engine::Vector2(-24.0f, UIItem_FishList::Height);
        // Named by its fish ("FishCard_Fish_01"), so a script or the autopilot can tap one
        // card's buttons.
        engine::GameObject* object = UIFactory::Create("FishCard_" + EnumName(type), content.Get(), row);
        card = object->AddComponent<UIItem_FishList>();
        card->Build();
        card->Initialize(type);
        items.emplace_back(card);
    }
    // Existing cards move too, so after several calls the card taken last is on top.
    card->transform().SetAsFirstSibling();
    return card;
}

// Rows start one gap down and advance by height plus gap. For two cards of height H, y is -14 and
// then -(H + 28), and the content becomes 2H + 42 high, which includes a gap below the last card.
void UIPopup_FishList::LayoutCards() {
    engine::RectTransform* list = content.Get();
    if (!list) return;
    float y = -kCardGap;
    for (engine::Transform* child : list->Children()) {
        auto* rect = dynamic_cast<engine::RectTransform*>(child);
        if (!rect) continue;
        rect->anchoredPosition = engine::Vector2(0.0f, y);
        y -= UIItem_FishList::Height + kCardGap;
    }
    list->sizeDelta = engine::Vector2(list->sizeDelta.x, -y);
}

void UIPopup_FishList::Initialize() {
    SetOnlyListener(exitButton, [] { UIManager::instance()->SetPopup(PopupType::None); });
    // Sending each card to the end undoes TakeCard's move to the front, which would otherwise
    // reverse the card order.
    for (FishType type : CardOrder()) TakeCard(type)->transform().SetAsLastSibling();
    for (FishType type : KeptFish()) {
        if (std::find(openList.begin(), openList.end(), type) != openList.end()) continue;
        UIItem_FishList* card = TakeCard(type);
        card->Open(false);
        // Fish kept at this point count as revealed, so OpenPopup treats only later ones as new.
        openList.push_back(type);
    }
    LayoutCards();
    Refresh();
}

void UIPopup_FishList::OnEnter(const UIParameters&) {
    Refresh();
    if (engine::ScrollRect* scroll = scrollRect.Get()) {
        scroll->SetVerticalNormalizedPosition(1.0f);
        scroll->StopMovement();
        scroll->SetEnabled(false);
    }
    for (const auto& handle : items)
        if (UIItem_FishList* card = handle.Get()) card->ActiveEffect(false);
    // New fish are moved up but stay out of openList, since OpenPopup finds them by their absence
    // from it.
    for (FishType type : KeptFish())
        if (std::find(openList.begin(), openList.end(), type) == openList.end()) TakeCard(type);
    LayoutCards();
    // Set again because the layout may have changed the content height that the normalized
    // position is measured against.
    if (scrollRect.Get()) scrollRect->SetVerticalNormalizedPosition(1.0f);
    // The reveal runs once the popup has opened (the list stays locked until then).
    if (openRoutine) StopRoutine(openRoutine);
    // The callback holds a handle instead of a bare pointer, so it does nothing if the popup is
    // gone when the delay ends.
    openRoutine =
        StartRoutine(engine::DelayedCall(openDelay, [self = engine::Handle<UIPopup_FishList>(this)] {
            if (UIPopup_FishList* popup = self.Get()) popup->OpenPopup();
        }));
}

void UIPopup_FishList::OpenPopup() {
    openRoutine = {};
    if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetEnabled(true);
    for (FishType type : KeptFish()) {
        if (std::find(openList.begin(), openList.end(), type) != openList.end()) continue;
        UIItem_FishList* card = TakeCard(type);
        card->Open(true);
        // The popup's own Refresh passes over cards outside openList, so a new card is refreshed
        // here as it is revealed.
        card->Refresh();
        openList.push_back(type);
    }
    LayoutCards();
}

void UIPopup_FishList::OnExit() {
    // The check comes first because instance() would try to create a missing manager.
    if (AquariumManager::IsInstance()) AquariumManager::instance()->ActiveTutorial(true);
}

void UIPopup_FishList::Refresh() {
    for (const auto& handle : items)
        if (UIItem_FishList* card = handle.Get();
            card && std::find(openList.begin(), openList.end(), card->FishType()) != openList.end())
            card->Refresh();
}
