#pragma once
// A polyline drawn as a ribbon that always faces the camera: fishing lines from the rod
// tip to the fish, buoy ropes. Width and colour run from the first point to the last.

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {

class LineRenderer : public Component {
public:
    bool useWorldSpace = true;  // false: points are in this object's local space
    float startWidth = 0.05f;
    float endWidth = 0.05f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};

    int positionCount() const { return static_cast<int>(points.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, const Vector3& position);  // ignored outside 0..count-1
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& positions) { points = positions; }
    const std::vector<Vector3>& positions() const { return points; }

    // The points in world space.
    std::vector<Vector3> WorldPositions() const;
    // Triangles of the ribbon facing a viewer at `eye`: six vertices per segment.
    struct RibbonVertex {
        Vector3 position;
        Color color;
    };
    void BuildRibbon(const Vector3& eye, std::vector<RibbonVertex>& out) const;

private:
    std::vector<Vector3> points;
};

}  // namespace engine
