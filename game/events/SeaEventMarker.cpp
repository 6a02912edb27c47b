#include "game/events/SeaEventMarker.h"

#include <optional>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/Feature.h"
#include "game/ui/ButtonWiring.h"
#include "game/ui/UIFollow.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIItem_Indicator.h"
#include "game/ui/UIManager.h"

namespace SeaEventMarker {
namespace {
constexpr float HelpMarkerOffset = 200.0f;  // canvas units above the raft
// The layer if it has been set up, never setting it up: a marker handed back while the
// scene is torn down must not build a new layer.
UIIndicator* ExistingLayer() {
    UIInGame* hud = UIManager::IsInstance() ? UIManager::instance()->GetUI<UIInGame>() : nullptr;
    engine::GameObject* panel = hud ? hud->UIIndicator.Get() : nullptr;
    return panel ? panel->GetComponent<UIIndicator>() : nullptr;
}
// The badge of an edge marker is what a finger hits.
engine::GameObject* Badge(UIFollow& marker) {
    engine::Transform* badge = marker.transform().Find("Image/Badge");
    return badge ? &badge->gameObject() : &marker.gameObject();
}
// The layer's calls for the tappable kinds of marker.
struct Calls {
    void (UIIndicator::*generate)(engine::Transform*);
    void (UIIndicator::*giveBack)(engine::Transform*);
};
std::optional<Calls> CallsOf(IndicatorKind kind) {
    switch (kind) {
        case IndicatorKind::Help:
            return Calls{&UIIndicator::GenerateHelpIndicator, &UIIndicator::ReturnHelpIndicator};
        case IndicatorKind::Shark:
            return Calls{&UIIndicator::GenerateSharkIndicator, &UIIndicator::ReturnSharkIndicator};
        case IndicatorKind::WreckedShip:
            return Calls{&UIIndicator::GenerateWreckedShipIndicator,
                         &UIIndicator::ReturnWreckedShipIndicator};
        default:
            return std::nullopt;
    }
}
}  // namespace

bool Show(IndicatorKind kind, engine::Transform& target, std::function<void()> onTap) {
    UIIndicator* layer = UIIndicator::Get();
    const std::optional<Calls> calls = CallsOf(kind);
    if (!layer || !calls) {
        Feature::Absent("UIIndicator", "Generate", target.gameObject().name());
        return false;
    }
    (layer->*calls->generate)(&target);
    UIFollow* marker = layer->Marker(kind, &target);
    if (!marker) return false;
    // Over a castaway the badge floats higher, so the figure waving on the raft stays in view.
    if (auto* edge = dynamic_cast<UIItem_Indicator*>(marker); edge && kind == IndicatorKind::Help)
        edge->offset = HelpMarkerOffset;
    engine::GameObject* badge = Badge(*marker);
    if (auto* image = badge->GetComponent<engine::Image>()) image->raycastTarget = true;
    auto* button = badge->GetComponent<engine::Button>();
    if (!button) button = badge->AddComponent<engine::Button>();
    SetOnlyListener(button, std::move(onTap));
    return true;
}

void Hide(IndicatorKind kind, engine::Transform& target) {
    UIIndicator* layer = ExistingLayer();
    if (const std::optional<Calls> calls = CallsOf(kind); layer && calls) (layer->*calls->giveBack)(&target);
}

engine::Button* ButtonOf(IndicatorKind kind, engine::Transform& target) {
    UIIndicator* layer = ExistingLayer();
    UIFollow* marker = layer ? layer->Marker(kind, &target) : nullptr;
    return marker ? Badge(*marker)->GetComponent<engine::Button>() : nullptr;
}

}  // namespace SeaEventMarker
