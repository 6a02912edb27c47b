/*
 * Fills one upgrade row from the level table, the saved level and the limits of the player's boat,
 * and acts on its button. OnEnter stores the stat and picks the button face; Buy works on that
 * stored stat when tapped. Both measure the level against UsefulMaxLv, so the face and the tap use
 * the same end of the row.
 */
#include "game/stores/UIItem_Upgrade.h"
#include "game/sea/Sea.h"

#include <cstdio>
#include <string>

#include "engine/core/Math.h"
#include "game/core/Function.h"
#include "game/data/DataManager.h"
#include "game/play/Session.h"
#include "game/save/UserDataManager.h"
#include "game/stores/UIUpgrade.h"
#include "game/ui/ButtonWiring.h"

namespace {
void Show(const engine::Handle<engine::GameObject>& face, bool shown) {
    if (engine::GameObject* object = face.Get()) object->SetActive(shown);
}

// No stage counts as no tutorial, so the row then uses the ad face for a price out of reach.
bool InTutorial() {
    SeaStage* stage = Sea::CurrentStage();
    return stage && stage->IsTutorial();
}
}  // namespace

std::string UIItem_Upgrade::ChangeText(::UpgradeType type, float now, float next) {
    const char* name = nullptr;
    // Counts are rounded to whole numbers while the other stats keep one decimal: rods going from
    // 3 to 4 read as 3 and 4, power going from 1.5 to 2 reads as 1.5 and 2.0.
    bool whole = false;
    switch (type) {
        case ::UpgradeType::RodCount:
            name = "Rods", whole = true;
            break;
        case ::UpgradeType::RodPower:
            name = "Power";
            break;
        case ::UpgradeType::BoatSpeed:
            name = "Speed";
            break;
        case ::UpgradeType::BoatCapacity:
            name = "Capacity", whole = true;
            break;
        case ::UpgradeType::BoatFishingRange:
            name = "Range";
            break;
        default:
            return "";
    }
    auto number = [whole](float value) {
        char text[32];
        if (whole)
            std::snprintf(text, sizeof text, "%d", engine::Mathf::RoundToInt(value));
        else
            std::snprintf(text, sizeof text, "%.1f", value);
        return std::string(text);
    };
    return std::string(name) + " " + number(now) + " \u2192 " + number(next);
}

// The level must have reached the useful top, and that top must lie below the table's. With a
// useful top of 12 and a table top of 30, level 12 is held by the boat and level 11 is not.
bool UIItem_Upgrade::IsHeldByBoat(::UpgradeType type) {
    const int cur = UserDataManager::instance()->GetUpgradeLv(type);
    return cur >= UsefulMaxLv(type) && UsefulMaxLv(type) < DataManager::instance()->GetUpgradeDataMaxLv(type);
}

int UIItem_Upgrade::UsefulMaxLv(::UpgradeType type) {
    DataManager* data = DataManager::instance();
    const int max = data->GetUpgradeDataMaxLv(type);
    SeaPlayer* player = Sea::Player();
    const int rodPoints = player ? player->BoatRodPoints() : -1;
    if (rodPoints < 0) return max;
    // Below zero means the boat sets no limit for this stat, and the table's top level is
    // returned.
    int room = -1;
    if (type == ::UpgradeType::RodCount) room = rodPoints;
    if (FishHold* load = player->BoatLoad(); type == ::UpgradeType::BoatCapacity && load)
        room = load->SettingCount();
    if (room < 0) return max;
    // Finds the lowest level whose rounded ability fills the room. With abilities 1, 2, 3, 4 at
    // levels 0 to 3 and three rod mounts, the answer is level 2. Missing rows are skipped, and max
    // itself needs no test because it is the result when no lower level is enough.
    for (int lv = 0; lv < max; ++lv)
        if (const UpgradeData* row = data->GetUpgradeData(type, lv);
            row && engine::Mathf::RoundToInt(row->Ability) >= room)
            return lv;
    return max;
}

void UIItem_Upgrade::Initialize() {
    engine::Handle<UIItem_Upgrade> self(this);
    // The listener reads the stat through Buy at tap time, so OnEnter can give the row another
    // stat without wiring it again.
    SetOnlyListener(buyButton, [self] {
        if (UIItem_Upgrade* row = self.Get()) row->Buy();
    });
}

void UIItem_Upgrade::OnEnter(::UpgradeType type, std::shared_ptr<engine::Sprite> iconSprite,
                             ExplainType explainType) {
    upgradeType = type;
    if (engine::Image* image = icon.Get()) {
        image->sprite = std::move(iconSprite);
        image->SetEnabled(image->sprite != nullptr);
    }
    DataManager* data = DataManager::instance();
    const int cur = UserDataManager::instance()->GetUpgradeLv(type);
    const int max = UsefulMaxLv(type);

    // Every face is set here before a price face may be turned on, so a reused row keeps nothing
    // from its last stat. If the table has no row for the next level, no price face appears.
    Show(buyAds, false);
    Show(buyMoney, false);
    Show(buyLocked, false);
    Show(buyMax, cur >= max);
    // The same test as IsHeldByBoat, made from the values already read.
    const bool heldByBoat = cur >= max && max < data->GetUpgradeDataMaxLv(type);
    if (engine::Text* text = maxText.Get()) text->text = heldByBoat ? "NEED BOAT" : "MAX";
    std::string changeLine;
    if (heldByBoat) {
        changeLine = "Bigger boat needed: tap for the SHOP";
    } else if (cur < max) {
        const UpgradeData* now = data->GetUpgradeData(type, cur);
        const UpgradeData* next = data->GetUpgradeData(type, cur + 1);
        if (now && next) changeLine = ChangeText(type, now->Ability, next->Ability);
    }
    if (engine::Text* text = change.Get()) text->text = changeLine;
    if (cur < max) {
        // The price of a step is in the row of the level it leads to: going from level 4 to 5
        // costs what row 5 says.
        if (const UpgradeData* next = data->GetUpgradeData(type, cur + 1)) {
            // A level that cannot be paid in money counts as short whatever the balance, so it
            // gets the ad face, or the locked one in the tutorial.
            const bool shortOfMoney =
                !next->IsPayableInMoney() || UserDataManager::instance()->Money() < next->Price;
            const std::string price = Function::GroupDigits(next->Price);
            if (InTutorial()) {
                Show(buyLocked, shortOfMoney);
                Show(buyMoney, !shortOfMoney);
                if (engine::Text* text = money.Get()) text->text = price;
                if (engine::Text* text = lockedMoney.Get()) text->text = price;
            } else {
                Show(buyAds, shortOfMoney);
                Show(buyMoney, !shortOfMoney);
                if (engine::Text* text = money.Get()) text->text = price;
            }
        }
    }

    // The image clamps each gauge to its ten levels.
    for (size_t i = 0; i < gauges.size(); ++i)
        if (engine::Image* gauge = gauges[i].Get())
            gauge->SetFillAmount(static_cast<float>(cur - LevelsPerGauge * static_cast<int>(i)) /
                                 static_cast<float>(LevelsPerGauge));
    // As many gauges as the upgrade has levels for.
    const int top = data->GetUpgradeDataMaxLv(type);
    // Rounds up: 25 levels need (25 + 9) / 10 = 3 gauges and 20 need 2. The table's top is used,
    // not the useful one, so a small boat does not shorten the row of gauges.
    const int needed = top > 0 ? (top + LevelsPerGauge - 1) / LevelsPerGauge : 0;
    for (size_t i = 0; i < gauges.size(); ++i)
        if (engine::Image* gauge = gauges[i].Get())
            if (engine::Transform* track = gauge->transform().parent())
                track->gameObject().SetActive(static_cast<int>(i) < needed);

    // Saved levels count from 0 and the player sees them from 1, so level 0 reads as 1.
    if (engine::Text* text = explain.Get())
        text->text =
            data->GetExplain(explainType) + " (Lv<color=#00CD69>" + std::to_string(cur + 1) + "</color>)";
}

// Reads the level again, as it may have changed since OnEnter drew the row. At the table's top
// neither branch applies and the tap does nothing.
void UIItem_Upgrade::Buy() {
    const int cur = UserDataManager::instance()->GetUpgradeLv(upgradeType);
    if (cur < UsefulMaxLv(upgradeType)) {
        Session::instance()->Upgrade(upgradeType);
        return;
    }
    // Held back by the boat: the face leads to where a bigger one is sold.
    if (IsHeldByBoat(upgradeType))
        if (UIUpgrade* store = UIStore::Find<UIUpgrade>()) store->PointToShop();
}
