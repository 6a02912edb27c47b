#pragma once
// A panel of the sea HUD that something in the world opens and closes (the dock's zones
// open the stores this way): whoever opens it knows its name on the HUD, not its class.

#include <string_view>

#include "engine/scene/Scene.h"

class UIPanel : public engine::Component {
public:
    virtual void Open() = 0;
    virtual void Close() = 0;

    // The HUD's panel of that object name, or null before the UI is built.
    static UIPanel* OnHud(std::string_view panelName);
};
