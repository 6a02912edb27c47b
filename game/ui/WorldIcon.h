#pragma once
// A model floating in the world as a sign (the icon over a dock pad): the HUD pieces that
// ride over the boat keep clear of it as they keep clear of world labels.

#include "engine/scene/Scene.h"

class WorldIcon : public engine::Component {
public:
    // The model's bounds as the main camera shows them on the UI canvas, in canvas units;
    // false without a mesh or camera.
    bool CanvasRect(engine::Rect& out) const;
};
