// Sections: building the page (calendar tiles, mission rows), lifecycle.
#include "game/missions/UIPopup_Mission.h"

#include "game/data/DataManager.h"
#include "game/missions/MissionIcons.h"
#include "game/missions/MissionManager.h"
#include "game/save/UserDataManager.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIManager.h"

using namespace UIFactory;
using engine::Color;
using engine::Vector2;

namespace {
constexpr float kContentWidth = 580.0f;
// Five tiles and their four gaps take 5 * 104 + 4 * 8 = 552, which fits in the content width of
// 580.
constexpr float kTileWidth = 104.0f, kTileHeight = 190.0f, kTileGap = 8.0f;
constexpr float kRowHeight = 128.0f, kRowGap = 12.0f;
// OnEnter and OnExit both pass this value to ActiveSorting, so the two calls stay a matching pair.
constexpr int kCurrencySorting = 100;
const Color kTile{1.0f, 1.0f, 1.0f, 1.0f};
const Color kFreeGreen{0.0f, 0.72f, 0.38f, 1.0f};
const Color kGaugeTrack{0.80f, 0.88f, 0.95f, 1.0f};

// Places a box by its top left corner, measured from the parent's top left corner. Y grows
// upwards, so the distance from the top is negated: 14 down becomes -14.
Placement TopLeft(float x, float fromTop, float width, float height) {
    Placement p;
    p.anchorMin = p.anchorMax = p.pivot = Vector2(0.0f, 1.0f);
    p.position = Vector2(x, -fromTop);
    p.size = Vector2(width, height);
    return p;
}

engine::Text* Label(engine::GameObject& object, const std::string& text, float size, const Color& color,
                    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
    engine::Text* label = AddText(object, text, size, color, anchor);
    // Text takes no clicks of its own, so a tap on a label reaches the button beneath it.
    label->raycastTarget = false;
    // One size per kind of line; only a text too long for its box shrinks.
    ShrinkToFit(*label, 0.5f);
    return label;
}

// Makes a picture that keeps its proportions and takes no clicks. The object is returned for
// callers that need it; the padlock and check pictures are shown and hidden with their parent.
engine::GameObject* Mark(const std::string& name, engine::Transform* parent, const Placement& placement,
                         std::shared_ptr<engine::Sprite> sprite, const Color& color) {
    engine::GameObject* mark = Create(name, parent, placement);
    engine::Image* image = AddImage(*mark, std::move(sprite), color);
    image->raycastTarget = false;
    image->preserveAspect = true;
    return mark;
}

// Builds a calendar tile whose whole card is the claim button. Tiles stand 112 apart, so index 2
// starts at x = 224. The text and pictures stay blank or generic here, and
// UIItem_DayMission::Setting fills them in each time the popup opens.
UIItem_DayMission* BuildDayTile(engine::Transform* parent, int index) {
    const float x = static_cast<float>(index) * (kTileWidth + kTileGap);
    engine::GameObject* tile =
        Create("DayMission" + std::to_string(index + 1), parent, TopLeft(x, 54.0f, kTileWidth, kTileHeight));
    // The card is the button's target graphic, and its raycastTarget is left alone, while the
    // pictures and texts on top have theirs switched off. A tap anywhere on the tile therefore
    // goes to the card.
    engine::Image* background = AddBorderedPanel(*tile, kTile, Palette::CardEdge, 20.0f, 4.0f);
    auto* item = tile->AddComponent<UIItem_DayMission>();
    auto* button = tile->AddComponent<engine::Button>();
    button->targetGraphic = background;
    // A claimable day must not look greyed out; a locked one has its own mark.
    button->colors.disabledColor = Color(1, 1, 1, 1);
    item->claimButton = button;

    engine::Transform* t = &tile->transform();
    item->titleText = Label(*Create("Title", t, Placement::Top(10, 96, 34)), "Day", 26, Palette::Navy);
    engine::GameObject* picture = Create("Reward", t, Placement::Centered(0, 12, 70, 70));
    // No sprite yet: Setting assigns one and shows or hides the object accordingly.
    engine::Image* pictureImage = AddImage(*picture, nullptr, Color(1, 1, 1, 1));
    pictureImage->preserveAspect = true;
    pictureImage->raycastTarget = false;
    item->rewardImage = pictureImage;
    engine::Text* count = AddNumberText(*Create("Count", t, Placement::Centered(0, -40, 98, 32)), "", 26);
    count->raycastTarget = false;
    count->resizeTextForBestFit = true;
    item->countText = count;

    engine::GameObject* free = Create("FreeMark", t, Placement::Bottom(8, 88, 34));
    AddPanel(*free, kFreeGreen, 17.0f)->raycastTarget = false;
    Label(*Create("Text", &free->transform(), Placement::Stretch(2.0f)), "FREE", 24, Palette::Foam);
    item->freeMark = free;

    // The lock and check overlays stretch over the whole tile and are half transparent, so the
    // title and reward stay readable through them. UIItem_DayMission::Clear hides both before one
    // is chosen.
    engine::GameObject* lock = Create("LockMark", t, Placement::Stretch());
    AddPanel(*lock, Color(0.05f, 0.1f, 0.2f, 0.5f), 20.0f)->raycastTarget = false;
    Mark("Padlock", &lock->transform(), Placement::Centered(0, -8, 64, 64), MissionIcons::Padlock(),
         Color(1, 1, 1, 1));
    item->lockMark = lock;

    engine::GameObject* check = Create("CheckMark", t, Placement::Stretch());
    AddPanel(*check, Color(0.85f, 1.0f, 0.9f, 0.55f), 20.0f)->raycastTarget = false;
    Mark("Check", &check->transform(), Placement::Centered(0, -6, 70, 70), MissionIcons::Check(),
         Color(1, 1, 1, 1));
    item->checkMark = check;
    return item;
}

// Builds a mission row with the reward at the left, the title above the gauge in the middle, and
// the claim button or claimed mark at the right. Rows stand 140 apart and start at 320, 460 and
// 600 from the top. Object names count from 0 here, as the slots do, while the day tiles count
// from 1.
UIItem_DailyMission* BuildMissionRow(engine::Transform* parent, int index) {
    const float y = 320.0f + static_cast<float>(index) * (kRowHeight + kRowGap);
    engine::GameObject* row =
        Create("DailyMission" + std::to_string(index), parent, TopLeft(0, y, kContentWidth, kRowHeight));
    // The row itself is not clickable; the claim button built below takes the tap.
    AddBorderedPanel(*row, kTile, Palette::CardEdge, 24.0f, 4.0f)->raycastTarget = false;
    auto* item = row->AddComponent<UIItem_DailyMission>();
    engine::Transform* t = &row->transform();

    engine::GameObject* picture = Create("Reward", t, TopLeft(22, 14, 70, 70));
    engine::Image* pictureImage = AddImage(*picture, nullptr, Color(1, 1, 1, 1));
    pictureImage->preserveAspect = true;
    pictureImage->raycastTarget = false;
    item->rewardImage = pictureImage;
    engine::Text* reward = AddNumberText(*Create("RewardCount", t, TopLeft(8, 84, 98, 32)), "", 26);
    reward->raycastTarget = false;
    reward->resizeTextForBestFit = true;
    item->rewardText = reward;

    item->titleText = Label(*Create("Title", t, TopLeft(118, 14, 290, 46)), "", 30, Palette::Navy,
                            engine::TextAnchor::MiddleLeft);

    engine::GameObject* gauge = Create("Gauge", t, TopLeft(118, 70, 290, 38));
    AddPanel(*gauge, kGaugeTrack, 19.0f)->raycastTarget = false;
    engine::GameObject* fill = Create("Fill", &gauge->transform(), Placement::Stretch(4.0f));
    engine::RoundedRectStyle style;
    // The fill is inset by 4 on each side, so its radius is the track's 19 less 4, which keeps the
    // two curves parallel.
    style.radius = 15.0f;
    engine::Image* fillImage = AddImage(*fill, engine::ProceduralSprites::RoundedRect(style), Palette::Lagoon,
                                        engine::ImageType::Filled);
    // The bar is revealed from the left as RefreshContent sets the fill amount, so its rounded
    // shape is cut and not squeezed.
    fillImage->fillMethod = engine::FillMethod::Horizontal;
    fillImage->fillOrigin = static_cast<int>(engine::OriginHorizontal::Left);
    fillImage->raycastTarget = false;
    item->gaugeFill = fillImage;
    engine::Text* gaugeText =
        AddNumberText(*Create("Text", &gauge->transform(), Placement::Stretch()), "", 26);
    gaugeText->raycastTarget = false;
    item->gaugeText = gaugeText;
    item->gauge = gauge;

    engine::Button* claim = CreateButton("DailyMissionClaim" + std::to_string(index), t,
                                         TopLeft(424, 30, 140, 68), "CLAIM", kFreeGreen);
    item->claimButton = claim;
    // The mark is the button's own object, so hiding the mark takes the button away too.
    // RefreshContent has to set both: the object active and the button interactable.
    item->claimMark = &claim->gameObject();

    // Lies over the same place as the claim button. That works because RefreshContent clears both
    // and then shows at most one of them.
    engine::GameObject* done = Create("ClaimedMark", t, TopLeft(424, 18, 140, 92));
    Mark("Check", &done->transform(), Placement::Top(0, 60, 60), MissionIcons::Check(), Color(1, 1, 1, 1));
    Label(*Create("Text", &done->transform(), Placement::Bottom(0, 140, 30)), "Claimed", 24, kFreeGreen);
    item->claimedMark = done;
    return item;
}
}  // namespace

// Creates the calendar on top and the missions below it, and collects the tiles and rows in order.
// Their index matters later: it gives the offset from the page's first day, or the daily slot
// number. The items are appended, so a second call would double the lists.
void UIPopup_Mission::Build() {
    engine::Transform* content = BuildCard(Title(), {}, 660.0f, 940.0f);
    Label(*Create("CalendarTitle", content, TopLeft(0, 0, kContentWidth, 44)), "Daily Rewards", 32,
          Palette::DeepSea);
    engine::GameObject* days = Create("Days", content, Placement::Top(0, kContentWidth, 260));
    // Narrowed from the content width to exactly the width of the tiles, 552, because BuildDayTile
    // places them from this object's left edge.
    Rect(*days).sizeDelta = Vector2(kTileWidth * DayItemCount + kTileGap * (DayItemCount - 1), 260.0f);
    for (int i = 0; i < DayItemCount; ++i) dayItems.emplace_back(BuildDayTile(&days->transform(), i));
    Label(*Create("MissionsTitle", content, TopLeft(0, 266, kContentWidth, 44)), "Today's Missions", 32,
          Palette::DeepSea);
    for (int i = 0; i < MissionManager::DailySlotCount; ++i)
        dailyItems.emplace_back(BuildMissionRow(content, i));
}

// Gives each item its claim handler, so it must run after Build has filled the lists. The handlers
// look the manager up at the click and do nothing when there is none; the popup keeps no pointer
// to it.
void UIPopup_Mission::Initialize() {
    for (const auto& handle : dayItems)
        if (UIItem_DayMission* item = handle.Get())
            item->Initialize([](int day, engine::Transform* start, std::function<void()> success) {
                if (MissionManager::IsInstance()) MissionManager::instance()->Claim(day, start, success);
            });
    for (size_t i = 0; i < dailyItems.size(); ++i)
        if (UIItem_DailyMission* item = dailyItems[i].Get())
            item->Initialize(static_cast<int>(i), [](int no, engine::Transform* start, ExplainType type,
                                                     std::function<void()> success) {
                if (MissionManager::IsInstance())
                    MissionManager::instance()->ClaimDailyMission(no, start, type, success);
            });
}

// Fills the whole popup from the current day each time it opens, so a day advance shows at the
// next opening. The HUD badge goes out first, as the player now sees the missions;
// MissionNoticeCheck can light it again.
void UIPopup_Mission::OnEnter(const UIParameters&) {
    UIManager* ui = UIManager::instance();
    if (UIInGame* hud = ui->GetUI<UIInGame>()) hud->ActiveMissionNotice(false);
    if (::UIGlobal* global = ui->UIGlobal()) global->ActiveSorting(true, kCurrencySorting);
    DataManager* data = DataManager::instance();
    const int day = UserDataManager::instance()->Day();
    // Day 7 gives first = 6 and tiles 6 to 10; day 5 is still on the page that starts at 1.
    const int first = FirstDayOfPage(day);
    for (size_t i = 0; i < dayItems.size(); ++i)
        if (UIItem_DayMission* item = dayItems[i].Get()) {
            const int shown = first + static_cast<int>(i);
            // The row may be null for a day without a table entry: Setting then titles the tile
            // "Day" with its number.
            item->Setting(data->GetDayMissionData(shown), shown);
        }
    const auto* today = data->GetDailyMissionDatas(day);
    for (size_t i = 0; i < dailyItems.size(); ++i)
        if (UIItem_DailyMission* item = dailyItems[i].Get(); item && today && i < today->size())
            item->Setting((*today)[i]);
}

// Undoes the sorting change made in OnEnter; leaving it out would keep the global UI raised after
// the popup has closed.
void UIPopup_Mission::OnExit() {
    if (::UIGlobal* global = UIManager::instance()->UIGlobal())
        global->ActiveSorting(false, kCurrencySorting);
}

void UIPopup_Mission::RefreshDailyMission(int no, int goal) {
    // The negative test comes before the cast to size_t, which would turn -1 into a huge index. A
    // slot outside the list is ignored.
    if (no < 0 || no >= static_cast<int>(dailyItems.size())) return;
    // The goal comes from the caller because the row does not store it; the count and the claimed
    // flag are read from the save.
    if (UIItem_DailyMission* item = dailyItems[static_cast<size_t>(no)].Get()) item->RefreshContent(goal);
}
