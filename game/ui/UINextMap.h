#pragma once
// The next-map screen root: it has nothing to show of its own.

#include "game/ui/UIInGame.h"
#include "game/ui/UIRoot.h"

class UINextMap : public UIRoot {
public:
    void Initialize() override {}
    void OnEnter(const UIParameters&) override {}
    void OnExit() override {}
};
