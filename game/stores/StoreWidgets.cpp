// Sections: painted marks - shared face pieces - upgrade row - shop tile - character tile.
#include "game/stores/StoreWidgets.h"

#include "game/stores/UIItem_Character.h"
#include "game/stores/UIItem_ShopItem.h"
#include "game/stores/UIItem_Upgrade.h"
#include "game/ui/IconPainter.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UIFactory.h"

using namespace UIFactory;
using engine::Color;
using engine::Vector2;

namespace StoreWidgets {
namespace {

const Color White{1.0f, 1.0f, 1.0f, 1.0f};
// White at zero alpha. Outline uses it as the fill of its bordered panel, so that only the border
// is drawn and the tile under it stays visible.
const Color Clear{1.0f, 1.0f, 1.0f, 0.0f};
const Color AdOrange{1.0f, 0.55f, 0.12f, 1.0f};
const Color MaxGrey{0.55f, 0.62f, 0.72f, 1.0f};
const Color LockGrey{0.45f, 0.50f, 0.58f, 1.0f};
const Color Track{0.80f, 0.86f, 0.92f, 1.0f};
const Color TileFill{0.97f, 0.99f, 1.0f, 1.0f};
const Color PictureBack{0.80f, 0.92f, 1.0f, 1.0f};

// Painted marks

std::shared_ptr<engine::Sprite> LockMark() {
    // The order of the strokes makes the outline. Each dark shape goes down first and a slightly
    // smaller light one over it, so a dark rim is left: the shackle is a 0.13 ring under a 0.07
    // ring of the same radius. The body comes after both rings and hides the lower part of the
    // shackle, and the keyhole comes last because it lies on the metal.
    return Shared::Get("StoreLockMark", [] {
        IconPainter p;
        const Color ink{0.05f, 0.12f, 0.28f, 1.0f}, metal{0.98f, 0.80f, 0.25f, 1.0f};
        p.Ring(Vector2(0.5f, 0.62f), 0.2f, 0.13f, ink);
        p.Ring(Vector2(0.5f, 0.62f), 0.2f, 0.07f, Color(0.85f, 0.88f, 0.92f, 1.0f));
        p.Box(Vector2(0.5f, 0.36f), Vector2(0.32f, 0.25f), 0.06f, ink);
        p.Box(Vector2(0.5f, 0.36f), Vector2(0.27f, 0.20f), 0.04f, metal);
        p.Circle(Vector2(0.5f, 0.40f), 0.06f, ink);
        p.Box(Vector2(0.5f, 0.30f), Vector2(0.025f, 0.07f), 0.01f, ink);
        return p.Paint(64.0f, "StoreLockMark");
    });
}

std::shared_ptr<engine::Sprite> CheckMark() {
    return Shared::Get("StoreCheckMark", [] {
        IconPainter p;
        // Both strokes meet at (0.42, 0.28), so the short and the long arm join without a gap.
        // Moving that corner means changing it in both lines.
        p.Line(Vector2(0.2f, 0.52f), Vector2(0.42f, 0.28f), 0.16f, White);
        p.Line(Vector2(0.42f, 0.28f), Vector2(0.82f, 0.74f), 0.16f, White);
        return p.Paint(32.0f, "StoreCheckMark");
    });
}

// Shared face pieces

engine::GameObject* Face(const std::string& name, engine::Transform* parent, const Color& color) {
    // A face covers the whole of its parent and ignores taps, which therefore land on the button's
    // own panel underneath. Faces of one button lie on top of each other, so the owner shows the
    // one that applies by switching objects on and off, and the button itself keeps its listener.
    engine::GameObject* face = Create(name, parent, Placement::Stretch());
    AddPanel(*face, color, 26.0f)->raycastTarget = false;
    return face;
}

// The text ignores taps as the faces do, so a tap on the words still counts for the button behind
// them.
engine::Text* Label(engine::GameObject& parent, const std::string& text, float size, const Placement& place) {
    engine::GameObject* object = Create("Label", &parent.transform(), place);
    engine::Text* label = AddNumberText(*object, text, size);
    label->raycastTarget = false;
    return label;
}

// A currency icon with the price to its right, centred on the face.
engine::Text* PriceLabel(engine::GameObject& face, std::shared_ptr<engine::Sprite> currency, float iconSize,
                         float textSize, engine::Image** iconOut = nullptr) {
    // The icon hangs from the middle of the left edge, 10 units in, so it keeps its place whatever
    // the width of the face.
    Placement iconPlace;
    iconPlace.anchorMin = iconPlace.anchorMax = Vector2(0.0f, 0.5f);
    iconPlace.pivot = Vector2(0.0f, 0.5f);
    iconPlace.position = Vector2(10.0f, 0.0f);
    iconPlace.size = Vector2(iconSize, iconSize);
    engine::GameObject* coin = Create("PriceIcon", &face.transform(), iconPlace);
    engine::Image* icon = AddImage(*coin, std::move(currency), White);
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    // Only a caller that wants to reach the icon later passes a pointer. The shop tile keeps it as
    // its price type icon, while the upgrade row leaves it out.
    if (iconOut) *iconOut = icon;
    Placement textPlace = Placement::Stretch();
    // The text box is stretched over the face, then narrowed and moved to clear the icon. With a
    // 44 unit icon it is 64 narrower than the face and shifted 28 to the right, so it starts 60
    // from the left edge and ends 4 from the right one. The icon ends at 54, which leaves a gap of
    // 6.
    textPlace.position = Vector2(iconSize * 0.5f + 6.0f, 0.0f);
    textPlace.size = Vector2(-iconSize - 20.0f, 0.0f);
    return Label(face, "0", textSize, textPlace);
}

// The callers pass the height of the button the face lies on, 108 in an upgrade row and 64 on a
// tile. The caption is made for that height, so a change to a button's height has to be repeated
// here.
engine::GameObject* AdFace(engine::Transform* parent, float height) {
    engine::GameObject* face = Face("BuyAds", parent, AdOrange);
    AddAdCaption(*face, height);
    return face;
}

// A button with a plain caption under its faces (what an owned item's button reads).
engine::Button* BuyButton(const std::string& name, engine::Transform* parent, const Placement& place,
                          const std::string& caption, const Color& color) {
    // The caption is created before any face, so a face added later covers it and it shows only
    // while the faces are off. Its size follows the height of the button: 64 gives about 29. The
    // panel keeps taking taps, unlike the faces above it.
    engine::GameObject* object = Create(name, parent, place);
    AddPanel(*object, color, 26.0f);
    auto* button = object->AddComponent<engine::Button>();
    Label(*object, caption, place.size.y * 0.46f, Placement::Stretch(6.0f));
    return button;
}

// The rounded outline of a tile, tinted by its owner.
engine::Image* Outline(engine::Transform* parent) {
    // The negative inset makes the outline reach 5 units beyond the tile on each side, so its
    // border frames the tile's edge instead of covering the picture.
    engine::GameObject* object = Create("Outline", parent, Placement::Stretch(-5.0f));
    engine::Image* outline = AddBorderedPanel(*object, Clear, White, 30.0f, 8.0f);
    outline->raycastTarget = false;
    return outline;
}

// The mark is built switched on. The tile's SetItemSelect hides it first and shows it again only
// for the item in use.
engine::GameObject* EquipMark(engine::Transform* parent) {
    Placement place = Placement::Top(-16.0f, 150.0f, 40.0f);
    engine::GameObject* mark = Create("Equip", parent, place);
    AddBorderedPanel(*mark, Palette::Leaf, Color(0.0f, 0.45f, 0.22f, 1.0f), 20.0f, 3.0f)->raycastTarget =
        false;
    engine::GameObject* check = Create("Check", &mark->transform(), Placement::Centered(-50, 0, 28, 28));
    AddImage(*check, CheckMark(), White)->raycastTarget = false;
    Placement text = Placement::Stretch();
    // The text box is 30 narrower than the 150 wide badge and moved 14 to the right, so the words
    // are centred to the right of the check instead of on the badge.
    text.position = Vector2(14.0f, 0.0f);
    text.size = Vector2(-30.0f, 0.0f);
    Label(*mark, "IN USE", 24.0f, text);
    return mark;
}

// The picture area of a tile: a soft backdrop and the item's image, which is also a button.
engine::Image* Picture(engine::Transform* parent, engine::Button** buttonOut) {
    // The backdrop is 4 units larger than the image in both directions, so a rim of 2 stays
    // visible round a picture that fills its box.
    engine::GameObject* back = Create("PictureBack", parent, Placement::Centered(0, 52, 184, 128));
    AddPanel(*back, PictureBack, 24.0f)->raycastTarget = false;
    engine::GameObject* object = Create("Icon", parent, Placement::Centered(0, 52, 180, 124));
    // There is no sprite yet: the store sets one when it fills its page. This image stays open to
    // taps, because it is what the button on the same object is tapped by.
    engine::Image* icon = AddImage(*object, nullptr, White);
    // Pictures of boats, rods and crew differ in shape, so each is fitted into the box without
    // being stretched. The button is handed back through buttonOut, which must not be null here,
    // unlike iconOut in PriceLabel.
    icon->preserveAspect = true;
    *buttonOut = object->AddComponent<engine::Button>();
    return icon;
}

engine::Text* NameLabel(engine::Transform* parent) {
    engine::GameObject* object = Create("Name", parent, Placement::Centered(0, -30, 196, 28));
    engine::Text* name = AddText(*object, "", 22, Palette::Navy);
    // A long name shrinks from 22 down to 14 to stay within the 196 units of its box, which is
    // just inside the 208 wide tile.
    name->resizeTextForBestFit = true;
    name->resizeTextMinSize = 14;
    name->resizeTextMaxSize = 22;
    return name;
}

}  // namespace

// Upgrade row

UIItem_Upgrade* BuildUpgradeRow(const std::string& name, engine::Transform* parent) {
    // The row is 620 wide, so x runs from -310 to 310 round its centre. The icon takes -296 to
    // -192, the texts and gauges -184 to 104 and the button 116 to 296. Widening one of these
    // columns means moving its neighbours.
    engine::GameObject* root =
        Create(name, parent, Placement::Centered(0, 0, UpgradeRowSize.x, UpgradeRowSize.y));
    AddBorderedPanel(*root, TileFill, Palette::CardEdge, 28.0f, 4.0f)->raycastTarget = false;
    auto* row = root->AddComponent<UIItem_Upgrade>();
    engine::Transform* t = &root->transform();

    engine::GameObject* iconObject = Create("Icon", t, Placement::Centered(-244, 0, 104, 104));
    engine::Image* icon = AddImage(*iconObject, nullptr, White);
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    row->icon = icon;

    // Name and level, then what the next level changes, then the level gauges: each inside
    // the row between the icon and the button, shrunk rather than cut when a name is long.
    engine::GameObject* explainObject = Create("Explain", t, Placement::Centered(-40, 38, 288, 40));
    engine::Text* explain = AddText(*explainObject, "", 30, Palette::Navy, engine::TextAnchor::MiddleLeft);
    ShrinkToFit(*explain, 0.5f);
    row->explain = explain;

    engine::GameObject* changeObject = Create("Change", t, Placement::Centered(-40, 2, 288, 32));
    engine::Text* change = AddText(*changeObject, "", 24, Palette::Lagoon, engine::TextAnchor::MiddleLeft);
    ShrinkToFit(*change, 0.5f);
    row->change = change;

    // The four gauges are 66 wide and 72 apart, which leaves gaps of 6. They run from -183 to 99
    // and so stay inside the text column. They are appended from left to right, so the index in
    // row->gauges is the position on screen.
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* track =
            Create("Gauge" + std::to_string(i), t, Placement::Centered(-150 + i * 72, -36, 66, 18));
        AddPanel(*track, Track, 12.0f)->raycastTarget = false;
        engine::GameObject* fillObject = Create("Fill", &track->transform(), Placement::Stretch(3.0f));
        engine::Image* fill = AddPanel(*fillObject, Palette::Leaf, 10.0f);
        // As a filled image growing from the left, a gauge can show part of a step through its
        // fill amount. The 3 unit inset of the fill keeps a rim of the track visible even when it
        // is full.
        fill->type = engine::ImageType::Filled;
        fill->fillMethod = engine::FillMethod::Horizontal;
        fill->fillOrigin = static_cast<int>(engine::OriginHorizontal::Left);
        fill->raycastTarget = false;
        row->gauges.emplace_back(fill);
    }

    // The caption is empty because an upgrade row has a face for each state: price, ad, maximum
    // and unaffordable. All four are built here on the same button, and choosing between them is
    // left to the row.
    engine::Button* buy =
        BuyButton(name + "Button", t, Placement::Centered(206, 0, 180, 108), "", Palette::Leaf);
    row->buyButton = buy;
    engine::Transform* b = &buy->transform();
    // Small scenes may have no SpriteManager, and then a painted coin stands in for its money
    // sprite. Both price faces below share the sprite picked here.
    SpriteManager* sprites = SpriteManager::IsInstance() ? SpriteManager::instance() : nullptr;
    std::shared_ptr<engine::Sprite> coin = sprites ? sprites->MoneySprite : Shared::Coin(44);

    engine::GameObject* moneyFace = Face("BuyMoney", b, Palette::Leaf);
    row->money = PriceLabel(*moneyFace, coin, 44.0f, 36.0f);
    row->buyMoney = moneyFace;

    row->buyAds = AdFace(b, 108.0f);

    engine::GameObject* maxFace = Face("BuyMax", b, MaxGrey);
    engine::Text* maxText = Label(*maxFace, "MAX", 44.0f, Placement::Stretch(6.0f));
    ShrinkToFit(*maxText, 0.4f);
    row->maxText = maxText;
    row->buyMax = maxFace;

    // A price the player cannot pay yet: the same price face, greyed (no padlock: nothing is locked).
    engine::GameObject* lockedFace = Face("BuyLocked", b, StoreWidgets::UnaffordableGrey);
    row->lockedMoney = PriceLabel(*lockedFace, coin, 44.0f, 34.0f);
    row->buyLocked = lockedFace;
    return row;
}

// Shop tile

UIItem_ShopItem* BuildShopTile(const std::string& name, engine::Transform* parent) {
    engine::GameObject* root = Create(name, parent, Placement::Centered(0, 0, TileSize.x, TileSize.y));
    AddBorderedPanel(*root, TileFill, Palette::CardEdge, 30.0f, 4.0f)->raycastTarget = false;
    auto* tile = root->AddComponent<UIItem_ShopItem>();
    engine::Transform* t = &root->transform();
    tile->iconBGOutline = Outline(t);
    // Picture writes the button through this pointer. The local is needed because the tile's own
    // field is a handle, not a plain pointer.
    engine::Button* iconButton = nullptr;
    tile->icon = Picture(t, &iconButton);
    tile->iconButton = iconButton;
    tile->itemName = NameLabel(t);

    // The price and ad faces built next cover the caption, so "USE" is read only when both are
    // off, as for an owned item. At 188 wide the button leaves 10 units on each side of the tile.
    engine::Button* button =
        BuyButton(name + "Button", t, Placement::Bottom(10, 188, 64), "USE", Palette::Lagoon);
    tile->button = button;
    engine::GameObject* moneyFace = Face("BuyMoney", &button->transform(), Palette::Leaf);
    engine::Image* priceIcon = nullptr;
    SpriteManager* sprites = SpriteManager::IsInstance() ? SpriteManager::instance() : nullptr;
    tile->money =
        PriceLabel(*moneyFace, sprites ? sprites->MoneySprite : Shared::Coin(40), 40.0f, 30.0f, &priceIcon);
    tile->priceTypeIcon = priceIcon;
    tile->buyMoney = moneyFace;
    tile->buyAds = AdFace(&button->transform(), 64.0f);
    // The mark is created last so that it is drawn over the picture and the outline.
    tile->equip = EquipMark(t);
    return tile;
}

// Character tile

UIItem_Character* BuildCharacterTile(const std::string& name, engine::Transform* parent) {
    engine::GameObject* root = Create(name, parent, Placement::Centered(0, 0, TileSize.x, TileSize.y));
    AddBorderedPanel(*root, TileFill, Palette::CardEdge, 30.0f, 4.0f)->raycastTarget = false;
    auto* tile = root->AddComponent<UIItem_Character>();
    engine::Transform* t = &root->transform();
    tile->iconBGOutline = Outline(t);
    engine::Button* select = nullptr;
    tile->icon = Picture(t, &select);
    tile->btn_select = select;
    tile->characterName = NameLabel(t);

    engine::Button* buy =
        BuyButton(name + "Button", t, Placement::Bottom(10, 188, 64), "USE", Palette::Lagoon);
    tile->btn_buy = buy;
    tile->buyAds = AdFace(&buy->transform(), 64.0f);

    // The mask: a lock over the silhouette and a grey cover over the button.
    engine::GameObject* mask = Create("Mask", t, Placement::Stretch());
    // The lock has the same centre as the picture, (0, 52), and the cover below has the same
    // placement as the buy button. If either of those moves, its counterpart in the mask has to
    // move with it.
    engine::GameObject* lock = Create("Lock", &mask->transform(), Placement::Centered(0, 52, 84, 84));
    AddImage(*lock, LockMark(), White)->raycastTarget = false;
    engine::GameObject* cover = Create("Locked", &mask->transform(), Placement::Bottom(10, 188, 64));
    // Neither the lock nor the cover takes taps, so the buttons under the mask still receive them.
    // What keeps a masked character from reacting is the IsOpen check in the tile's listeners, not
    // this cover.
    AddPanel(*cover, LockGrey, 26.0f)->raycastTarget = false;
    Label(*cover, "LOCKED", 28.0f, Placement::Stretch(6.0f));
    // The mask is one object holding both pieces, so the tile locks or unlocks its whole look with
    // a single switch. It is created after the picture and the button because it has to lie over
    // them.
    tile->maskImage = mask;
    tile->equip = EquipMark(t);
    return tile;
}

}  // namespace StoreWidgets
