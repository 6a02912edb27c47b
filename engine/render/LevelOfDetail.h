#pragma once
// Choosing a renderer's cheaper stand-in mesh by how tall it looks: a model a few dozen
// pixels high shows none of the detail of its close-up cut, but a software rasteriser
// still shades, sets up and bins every one of its triangles.

#include <memory>

#include "engine/core/Math.h"

namespace engine {

class Camera;
class Mesh;
class MeshRenderer;

namespace LevelOfDetail {

// The share of the view's height a sphere covers: its diameter over the height of the
// view at its distance along the view (the world height of the whole view for an
// orthographic camera). A sphere at or behind the camera's eye counts as filling the view.
float ScreenShare(const Camera& camera, const Vector3& center, float radius);

// The mesh a renderer draws at `screenShare`: of its detail levels, the one with the
// smallest threshold that the share is below; its own mesh when none applies.
const std::shared_ptr<Mesh>& MeshFor(const MeshRenderer& renderer, float screenShare);

}  // namespace LevelOfDetail
}  // namespace engine
