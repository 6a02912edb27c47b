#pragma once
// A congratulation banner of the stage bar, shown for a while.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UICongrats : public engine::Component {
public:
    float popupTime = 5.0f;
    void Active(bool active);
    bool IsShown() const { return gameObject().activeSelf(); }

private:
    engine::RoutineHandle hideRoutine;
};
