/*
 * Shows a small countdown per timed ability at the right edge of the HUD. Install builds every
 * entry once, hidden, and afterwards entries are only switched on and off, never created. The
 * numeric value of the ability's type is the index into both arrays. No time is counted here:
 * callers switch an entry with Active and supply the seconds through RefreshTime, while LateUpdate
 * closes the gaps between visible entries.
 */
#include "game/items/UIRewardTimeController.h"

#include <cstdio>

#include "game/ui/SpriteManager.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIManager.h"

using UIFactory::Placement;
namespace Palette = UIFactory::Palette;

namespace {
constexpr float kTop = -392.0f;  // under the aquarium button at the top right
constexpr float kRight = -24.0f;

// Gives -1 for types outside 0 to 3, such as items without a countdown. The methods below then do
// nothing or report an empty result, so callers need not filter.
int IndexOf(ItemType type) {
    const int index = ToInt(type);
    return index >= 0 && index < UIRewardTimeController::TimedAbilityCount ? index : -1;
}

// Anchor and pivot are both the top right corner, so the position is that of the entry's own
// corner, and the negative values move it left and down from the panel's corner.
Placement TopRight(float y) {
    Placement p = Placement::Centered(0, 0, 188, 56);
    p.anchorMin = p.anchorMax = p.pivot = engine::Vector2(1.0f, 1.0f);
    p.position = engine::Vector2(kRight, y);
    return p;
}

std::shared_ptr<engine::Sprite> IconOf(ItemType type) {
    SpriteManager* sprites = SpriteManager::IsInstance() ? SpriteManager::instance() : nullptr;
    if (!sprites) return UIFactory::Shared::Star(44);
    switch (type) {
        case ItemType::CapacityInfinity:
            return sprites->BoatCapacitySprite;
        case ItemType::FishingOverPower:
            return sprites->FishingPowerSprite;
        case ItemType::BoatSpeedUp:
            return sprites->BoatSpeedSprite;
        // The fourth timed ability has no case of its own and takes its icon from here.
        default:
            return sprites->FishVauleUpSprite;
    }
}

const engine::Color kTints[UIRewardTimeController::TimedAbilityCount] = {
    {0.10f, 0.62f, 0.35f, 0.92f},  // capacity
    {0.80f, 0.22f, 0.18f, 0.92f},  // power
    {0.08f, 0.40f, 0.85f, 0.92f},  // speed
    {0.85f, 0.58f, 0.05f, 0.92f},  // fish value
};
}  // namespace

// Minutes are not folded into hours: 3600 reads 60:00, and from 6000 seconds on the minutes simply
// take a third digit.
std::string UIRewardTimeController::TimeText(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

UIRewardTimeController* UIRewardTimeController::Install(engine::GameObject& panel) {
    if (auto* existing = panel.GetComponent<UIRewardTimeController>()) return existing;
    auto* component = panel.AddComponent<UIRewardTimeController>();
    for (int i = 0; i < TimedAbilityCount; ++i) {
        const auto type = static_cast<ItemType>(i);
        // Each type starts at its own slot, the third at -392 - 2 * 64 = -520. LateUpdate replaces
        // these places once entries are visible.
        engine::GameObject* entry = UIFactory::Create("ItemTime_" + EnumName(type), &panel.transform(),
                                                      TopRight(kTop - EntryHeight * i));
        UIFactory::AddBorderedPanel(*entry, kTints[i], Palette::Foam, 28.0f, 4.0f)->raycastTarget = false;
        engine::GameObject* icon =
            UIFactory::Create("Icon", &entry->transform(), Placement::Centered(-60, 0, 46, 46));
        engine::Image* image = UIFactory::AddImage(*icon, IconOf(type), engine::Color(1, 1, 1, 1));
        image->preserveAspect = true;
        image->raycastTarget = false;
        engine::GameObject* label =
            UIFactory::Create("Time", &entry->transform(), Placement::Centered(26, 0, 120, 50));
        engine::Text* text = UIFactory::AddNumberText(*label, "00:00", 34);
        text->raycastTarget = false;
        component->itemTimes[static_cast<size_t>(i)] = entry;
        component->itemTimeTexts[static_cast<size_t>(i)] = text;
        entry->SetActive(false);
    }
    return component;
}

UIRewardTimeController* UIRewardTimeController::Find() {
    UIManager* ui = UIManager::IsInstance() ? UIManager::instance() : nullptr;
    UIInGame* hud = ui ? ui->GetUI<UIInGame>() : nullptr;
    engine::GameObject* panel = hud ? hud->UIRewardTimeController.Get() : nullptr;
    return panel ? panel->GetComponent<UIRewardTimeController>() : nullptr;
}

void UIRewardTimeController::Initialize() {
    gameObject().SetActive(true);  // the panel stays; its entries come and go
    for (auto& entry : itemTimes)
        if (engine::GameObject* object = entry.Get()) object->SetActive(false);
}

void UIRewardTimeController::Active(ItemType itemType, bool active) {
    const int index = IndexOf(itemType);
    engine::GameObject* entry = index >= 0 ? itemTimes[static_cast<size_t>(index)].Get() : nullptr;
    if (!entry) return;
    // Rows follow the order of the children, so moving the entry to the end lists it last.
    // Activating one that is already shown moves it to the bottom too.
    if (active) entry->transform().SetAsLastSibling();
    entry->SetActive(active);
    // Restacks at once, so the rows are right without waiting for the next frame's update.
    LateUpdate();
}

void UIRewardTimeController::RefreshTime(ItemType itemType, int seconds) {
    const int index = IndexOf(itemType);
    if (engine::Text* text = index >= 0 ? itemTimeTexts[static_cast<size_t>(index)].Get() : nullptr)
        text->text = TimeText(seconds);
}

bool UIRewardTimeController::IsShown(ItemType itemType) const {
    const int index = IndexOf(itemType);
    engine::GameObject* entry = index >= 0 ? itemTimes[static_cast<size_t>(index)].Get() : nullptr;
    return entry && entry->activeSelf();
}

// Returns the text as last written, even when the entry is hidden; before any refresh that is
// 00:00. Pair it with IsShown to know whether the player sees it.
std::string UIRewardTimeController::ShownTime(ItemType itemType) const {
    const int index = IndexOf(itemType);
    engine::Text* text = index >= 0 ? itemTimeTexts[static_cast<size_t>(index)].Get() : nullptr;
    return text ? text->text : "";
}

// Hidden children use up no row. If only power and speed are visible, they stand at -392 and -456,
// whatever their type values.
void UIRewardTimeController::LateUpdate() {
    int row = 0;
    for (engine::Transform* child : transform().Children()) {
        if (!child->gameObject().activeSelf()) continue;
        if (auto* rect = dynamic_cast<engine::RectTransform*>(child))
            rect->SetAnchoredPosition3D(
                engine::Vector3(kRight, kTop - EntryHeight * static_cast<float>(row), 0.0f));
        ++row;
    }
}
