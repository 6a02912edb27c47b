#pragma once
// Buoy chains of a stage from its template data, and the buoys they are made of.
//
// A stage template lists its chains under "bouyLines"; each entry is an object:
//   "name"      text, optional
//   "flow"      bool, default true (ropes ride the bobbing floats)
//   "close"     bool, default false (last buoy ties back to the first)
//   "height"    float, default 0.6; "lineWidth" float, default 0.12
//   "color"     "#RRGGBB" rope colour, default a hemp white
//   "points"    [[x, z], ...]: every buoy, in chain order
//   or "corners" [[x, z], ...] with "spacing" (float, default 6): buoys along the
//               corner-to-corner edges, about `spacing` apart, corners included
// The chain is built at stage load (BouyLineSetting), so the ropes and walls are never
// stored in the template.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/scene/Scene.h"

class BouyLineManager;

namespace BuoyLineBuilder {

struct ChainData {
    std::string name = "BouyLine";
    bool flow = true;
    bool close = false;
    float height = 0.6f;
    float lineWidth = 0.12f;
    engine::Color color{0.96f, 0.93f, 0.84f, 1.0f};
    std::vector<engine::Vector2> points;  // x, z of every buoy, in chain order
};

// A number of the template as a message shows it (shortest form: 0.1, -500, 1e+30).
std::string NumberText(double value);
// Reads the "bouyLines" array; false with `error` naming the entry and field on bad data.
bool Parse(const nlohmann::json& lines, std::vector<ChainData>& chains, std::string* error);
// Buoys every `spacing` units along the edges through `corners` (closed adds the last edge).
std::vector<engine::Vector2> PointsAlong(const std::vector<engine::Vector2>& corners, float spacing,
                                         bool closed);

// One buoy at `position`: a root scaled by one half (the walls are sized for that), and a
// bobbing float under it (the first mesh, where the ropes are tied). `index` picks the colour.
engine::GameObject* CreateBuoy(engine::Transform* parent, const engine::Vector3& position, int index);
// One chain object under `parent` with its buoys, built (ropes and walls).
BouyLineManager* BuildChain(engine::Transform* parent, const ChainData& chain);
std::vector<engine::Handle<engine::GameObject>> Build(engine::Transform* parent,
                                                      const std::vector<ChainData>& chains);

}  // namespace BuoyLineBuilder
