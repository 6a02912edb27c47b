/*
 * Builds and runs the sheet shared by the three store panels. A panel calls BuildFrame, then
 * BuildTab for its tabs; Open wires it on first use, fits it above the banner, shows it and calls
 * SetPage, which a panel can extend. The close button leads through OnCloseButton to CloseShop,
 * which hands over to the dock zone holding the boat or, without one, calls Close. Each change of
 * visibility goes through Active, which also decides whether the sea screen's side pieces show.
 */
#include "game/stores/UIStore.h"
#include "game/sea/Sea.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/core/Function.h"
#include "game/dock/ShopArea.h"
#include "game/dock/Zone_Costume.h"
#include "game/dock/Zone_Shop.h"
#include "game/dock/Zone_Upgrade.h"
#include "game/play/Session.h"
#include "game/stores/UICostume.h"
#include "game/stores/UIShop.h"
#include "game/stores/UIUpgrade.h"
#include "game/ui/ButtonWiring.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIManager.h"

using namespace UIFactory;

namespace {
ShopArea* CurrentShopArea() {
    SeaStage* stage = Sea::CurrentStage();
    return ShopArea::Of(stage);
}
}  // namespace

// The zone of each panel: the current stage's, so a panel never outlives its dock.

Zone_PopupOpen* UIUpgrade::DockedZone() const {
    // Null when there is no shop area; CloseShop then closes the panel directly.
    ShopArea* area = CurrentShopArea();
    return area ? area->Zone_Upgrade() : nullptr;
}
Zone_PopupOpen* UIShop::DockedZone() const {
    ShopArea* area = CurrentShopArea();
    return area ? area->Zone_Shop() : nullptr;
}
Zone_PopupOpen* UICostume::DockedZone() const {
    ShopArea* area = CurrentShopArea();
    return area ? area->Zone_Costume() : nullptr;
}

engine::GameObject* UIStore::InGameRoot() {
    UIInGame* hud = UIManager::IsInstance() ? UIManager::instance()->GetUI<UIInGame>() : nullptr;
    return hud ? &hud->gameObject() : nullptr;
}

void UIStore::Active(bool active) {
    // Set before the loop below, which counts this panel too when it asks IsOpen.
    gameObject().SetActive(active);
    // The sheet is the screen while it is open: the sea screen's side pieces would sit on its
    // tabs and close button.
    if (!UIManager::IsInstance()) return;
    UIInGame* hud = UIManager::instance()->GetUI<UIInGame>();
    if (!hud) return;
    bool anyOpen = false;
    // All three panels are asked, not just this one, so closing one while another is open keeps
    // the side pieces hidden. A panel that cannot be found counts as closed.
    for (UIStore* store : {static_cast<UIStore*>(Find<UIUpgrade>()), static_cast<UIStore*>(Find<UIShop>()),
                           static_cast<UIStore*>(Find<UICostume>())})
        anyOpen = anyOpen || (store && store->IsOpen());
    hud->ShowSidePieces(!anyOpen);
}

bool UIStore::IsOpen() const {
    return gameObject().activeSelf();
}

void UIStore::Initialize() {
    // Tells Open not to wire the panel again. An override has to call this base method, as UIShop
    // does, or Open would run Initialize on every opening and the close button would stay unwired.
    initialized = true;
    engine::Handle<UIStore> self(this);
    SetOnlyListener(closeButton, [self] {
        // The call is virtual, so a panel can add work of its own before closing; UIShop puts the
        // equipped boat and rods back.
        if (UIStore* store = self.Get()) store->OnCloseButton();
    });
}

void UIStore::SetPage() {
    if (engine::ScrollRect* scroll = scrollRect.Get()) {
        // Stopped before the jump to the top, or a fling still under way could carry the list off
        // again.
        scroll->StopMovement();
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
}

void UIStore::Open() {
    if (!initialized) Initialize();
    UIManager* ui = UIManager::IsInstance() ? UIManager::instance() : nullptr;
    engine::Canvas* canvas = ui ? ui->UICanvas() : nullptr;
    engine::Vector3 bannerTop = ui ? ui->GetBannerTopPosition() : engine::Vector3(0.0f);
    // The sheet rests on the banner (or on the screen's bottom edge without one).
    if (engine::RectTransform* card = sheet.Get(); card && ui)
        card->anchoredPosition.y = std::max(0.0f, bannerTop.y - ui->LeftTopPosition().y);
    if (engine::RectTransform* view = viewport.Get(); view && canvas) {
        // Measured after the card has been moved onto the banner, since the viewport moves with
        // it. The viewport's pivot is on its top edge, so its position gives the top of the list.
        engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(nullptr, view->position());
        float top = Function::ScreenToUISpace(*canvas, screen).y;
        // The height is the distance from the list's top to the banner's top, less the padding:
        // with the top at 300, the banner at -500 and a padding of 20, it is 780. The width is
        // passed back unchanged.
        view->SetSizeWithCurrentAnchors(view->size().x, std::fabs(bannerTop.y - top) - padding);
    }
    if (ui) ui->ActiveAquarimParticle(false);
    Active(true);
    // Runs on every opening, so ownership, prices and balance are read afresh each time the panel
    // appears.
    SetPage();
}

void UIStore::Close() {
    // Undoes the switch-off in Open.
    if (UIManager::IsInstance()) UIManager::instance()->ActiveAquarimParticle(true);
    Active(false);
}

void UIStore::OnCloseButton() {
    CloseShop();
}

void UIStore::CloseShop() {
    SeaPlayer* player = Sea::Player();
    // The zone is asked to close only if the boat is in this panel's own zone; a boat held by
    // another zone is left there and just this panel closes.
    if (Zone_PopupOpen* zone = DockedZone(); zone && player && player->InShop() == zone)
        zone->CloseShop();
    else
        Close();  // no dock holds the boat: the panel just closes
}

engine::Transform* UIStore::Sheet() const {
    return sheet.Get();
}

engine::RectTransform* UIStore::BuildFrame(const std::string& titleText, float sheetHeight) {
    engine::Transform* root = &transform();
    Placement card;
    // Anchored along the bottom edge and stretched across the width. With the pivot in the middle,
    // a width of -20 leaves 10 units free on each side.
    card.anchorMin = engine::Vector2(0.0f, 0.0f);
    card.anchorMax = engine::Vector2(1.0f, 0.0f);
    card.pivot = engine::Vector2(0.5f, 0.0f);
    card.size = engine::Vector2(-20.0f, sheetHeight);
    engine::GameObject* cardObject = Create("Sheet", root, card);
    AddBorderedPanel(*cardObject, Palette::Foam, Palette::CardEdge, 40.0f, 6.0f);
    // Stored at once because Open moves the card through it and BuildTab finds its parent through
    // Sheet, so BuildFrame must run before either.
    sheet = &Rect(*cardObject);
    engine::Transform* sheetTransform = &cardObject->transform();

    engine::GameObject* ribbon = Create("TitleRibbon", sheetTransform, Placement::Top(-40, 440, 84));
    AddBorderedPanel(*ribbon, Palette::Lagoon, Palette::DeepSea, 32.0f, 5.0f);
    engine::GameObject* titleObject = Create("Title", &ribbon->transform(), Placement::Stretch(6.0f));
    engine::Text* titleLabel = AddText(*titleObject, titleText, 42, Palette::Foam);
    titleLabel->outline = true;
    titleLabel->outlineColor = Palette::Ink;
    titleLabel->outlineWidth = 3.0f;
    titleLabel->shadow = true;
    title = titleLabel;

    Placement closePlace = Placement::Centered(0, 0, 88, 88);
    // Tied to the card's top right corner, so the button keeps its place there at any screen
    // width.
    closePlace.anchorMin = closePlace.anchorMax = engine::Vector2(1.0f, 1.0f);
    closePlace.position = engine::Vector2(-34.0f, 0.0f);
    engine::GameObject* close = Create("CloseButton", sheetTransform, closePlace);
    AddImage(*close, Shared::Circle(88), Palette::Coral);
    engine::GameObject* ring = Create("Ring", &close->transform(), Placement::Stretch());
    // Ring and cross take no touches, which leaves them to the button's own image beneath.
    AddImage(*ring, Shared::Ring(88, 7), Palette::Foam)->raycastTarget = false;
    engine::GameObject* cross = Create("Cross", &close->transform(), Placement::Stretch(24.0f));
    AddImage(*cross, Shared::Cross(40), Palette::Foam)->raycastTarget = false;
    closeButton = close->AddComponent<engine::Button>();

    // The scroll view hangs from below the tabs; Open gives it its height.
    Placement view;
    view.anchorMin = engine::Vector2(0.0f, 1.0f);
    view.anchorMax = engine::Vector2(1.0f, 1.0f);
    view.pivot = engine::Vector2(0.5f, 1.0f);
    view.position = engine::Vector2(0.0f, -150.0f);
    // A starting height only: a sheet of 1000 gives 830. It stays in force if Open finds no canvas
    // to measure with.
    view.size = engine::Vector2(-40.0f, sheetHeight - 170.0f);
    engine::GameObject* viewObject = Create("Viewport", sheetTransform, view);
    AddImage(*viewObject, nullptr, engine::Color(1.0f, 1.0f, 1.0f, 0.0f));  // takes the drags
    // Clips the tiles that scroll past the viewport's edges.
    viewObject->AddComponent<engine::RectMask2D>();
    auto* scroll = viewObject->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollRect::MovementType::Elastic;
    viewport = &Rect(*viewObject);
    scrollRect = scroll;

    Placement list;
    list.anchorMin = engine::Vector2(0.0f, 1.0f);
    list.anchorMax = engine::Vector2(1.0f, 1.0f);
    // Hung from the top edge, so a taller list grows downwards and its first row stays in place.
    list.pivot = engine::Vector2(0.5f, 1.0f);
    list.size = engine::Vector2(0.0f, 400.0f);
    engine::GameObject* contentObject = Create("Content", &viewObject->transform(), list);
    engine::RectTransform* content = &Rect(*contentObject);
    scroll->content = content;
    // The panel puts its own rows or tiles in here; UIShop adds its grid component to this object.
    return content;
}

// Position and width come from the panel. The shop's two tabs, 270 wide at -150 and 150, end at
// -15 and 15 and so leave a gap of 30 between them.
UIItem_Onoff* UIStore::BuildTab(const std::string& name, const std::string& label, float x, float width) {
    Placement place = Placement::Top(62, width, 72);
    place.position.x = x;
    engine::GameObject* tabObject = Create(name, Sheet(), place);
    AddImage(*tabObject, nullptr, engine::Color(1.0f, 1.0f, 1.0f, 0.0f));  // the whole tab takes the tap
    auto* tab = tabObject->AddComponent<UIItem_Onoff>();
    tab->button = tabObject->AddComponent<engine::Button>();
    // Both faces carry the same label and differ only in colours. They lie on top of each other,
    // and both are active until the tab's Initialize calls SetOnOff.
    auto face = [&](const char* faceName, const engine::Color& fill, const engine::Color& rim,
                    const engine::Color& ink) {
        engine::GameObject* object = Create(faceName, &tabObject->transform(), Placement::Stretch());
        // The panel lets touches through, so the tap reaches the clear image on the tab itself
        // whichever face is shown.
        AddBorderedPanel(*object, fill, rim, 30.0f, 4.0f)->raycastTarget = false;
        engine::GameObject* caption = Create("Label", &object->transform(), Placement::Stretch(6.0f));
        AddText(*caption, label, 34, ink);
        return object;
    };
    tab->on = face("On", Palette::Sun, engine::Color(0.85f, 0.55f, 0.05f, 1.0f), Palette::Navy);
    tab->off = face("Off", engine::Color(0.80f, 0.88f, 0.95f, 1.0f), Palette::CardEdge,
                    engine::Color(0.35f, 0.45f, 0.6f, 1.0f));
    return tab;
}
