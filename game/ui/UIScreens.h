#pragma once
// The roots of the other game steps. Their screens fill in as their features arrive; the
// next-map screen has nothing to show of its own.

#include "game/ui/UIInGame.h"
#include "game/ui/UIRoot.h"

class UINextMap : public UIRoot {
public:
    void Initialize() override {}
    void OnEnter(const UIParameters&) override {}
    void OnExit() override {}
};

class UIAquarium : public UIRoot {
public:
    void Initialize() override {}
    void OnEnter(const UIParameters&) override {}
    void OnExit() override {}
};
