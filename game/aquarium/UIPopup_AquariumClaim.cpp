/*
 * Lays out the aquarium claim card: an explanation, a capacity gauge and two claim buttons, with
 * handles kept to the parts. No listeners are attached and no amounts are computed here, so the
 * texts keep their starting values until something sets them.
 */
#include "game/aquarium/UIPopup_AquariumClaim.h"

#include "game/ui/UIFactory.h"

using UIFactory::Placement;
namespace Palette = UIFactory::Palette;

void UIPopup_AquariumClaim::Build() {
    // Has to come first, since it returns the area that the widgets below are placed in.
    engine::Transform* area = BuildCard(Title(), "");
    engine::GameObject* explain = UIFactory::Create("ExplainText", area, Placement::Top(10, 520, 120));
    explainText = UIFactory::AddText(*explain, "Collect what your fish have earned", 30, Palette::Navy);
    engine::GameObject* track = UIFactory::Create("Gauge", area, Placement::Centered(0, 80, 460, 50));
    UIFactory::AddPanel(*track, Palette::Pill, 25.0f)->raycastTarget = false;
    engine::GameObject* fill = UIFactory::Create("Fill", &track->transform(), Placement::Stretch(6.0f));
    gauge = UIFactory::AddImage(*fill, nullptr, Palette::Leaf, engine::ImageType::Filled);
    gauge->fillMethod = engine::FillMethod::Horizontal;
    engine::GameObject* capacity =
        UIFactory::Create("CapacityText", &track->transform(), Placement::Stretch());
    capacityText = UIFactory::AddNumberText(*capacity, "0/0", 30);
    claimButton =
        UIFactory::CreateButton("ClaimButton", area, Placement::Bottom(140, 300, 100), "CLAIM", Palette::Sun);
    claimText = claimButton->gameObject().GetComponentInChildren<engine::Text>();
    claimRvButton = UIFactory::CreateButton("ClaimRvButton", area, Placement::Bottom(20, 300, 100),
                                            "CLAIM x2", Palette::Leaf);
    claimRvText = claimRvButton->gameObject().GetComponentInChildren<engine::Text>();
    // Found by path, so renaming either node would leave exitButton empty without any error.
    if (engine::Transform* close = transform().Find("Card/CloseButton"))
        exitButton = close->gameObject().GetComponent<engine::Button>();
}
