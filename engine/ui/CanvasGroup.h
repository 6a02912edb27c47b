#pragma once
// Fades and gates a whole subtree: alpha multiplies every graphic below, interactable
// false makes the widgets below ignore touches (their graphics still cover what lies
// under them), blocksRaycasts false lets touches pass through the subtree. Groups
// multiply down the hierarchy unless one sets ignoreParentGroups.

#include "engine/scene/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined effect of every enabled group on `object` and its ancestors.
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Combined(const GameObject& object);
};

}  // namespace engine
