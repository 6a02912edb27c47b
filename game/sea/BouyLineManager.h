#pragma once
// One chain of buoys joined by ropes: its children are the buoys in chain order. Building
// the chain gives each buoy a rope to the next one (and the last one back to the first if
// the chain is closed) and a tall solid wall along that rope, so the boat stays inside.

#include <memory>

#include "engine/render/Material.h"
#include "engine/scene/Scene.h"

class BouyLineManager : public engine::Component {
public:
    // Scene-set (from the stage template).
    bool flow = true;     // ropes follow the bobbing buoys every frame; buoys bob only then
    bool close = false;   // the chain closes from the last buoy back to the first
    float height = 0.6f;  // how far above each buoy's float the rope is fastened
    float lineWidth = 0.12f;
    std::shared_ptr<engine::Material> lineMaterial;  // its colour tints the rope

    // Builds every rope and wall of the chain from its current children (after ResetAll).
    void BouyLineSetting();
    // Removes every rope, wall and rope renderer under the chain at once.
    void ResetAll();

    bool Close() const { return close; }
    float Height() const { return height; }
    float LineWidth() const { return lineWidth; }
    const std::shared_ptr<engine::Material>& LineMaterial() const { return lineMaterial; }
};
