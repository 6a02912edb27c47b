#pragma once
// The root object of one scene of the game (the sea, the aquarium): it carries the scene's
// own camera and its look (sky, fog, ambient light, sun), so switching scenes is one call
// and nothing is found by name. The root's camera's background colour is part of its look.

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"

namespace engine {

class SceneRoot : public Component {
public:
    // What Activate puts in force; the camera's own fields (background, clear flags) with it.
    RenderSettings look;

    // A root object with this component and a camera child named `cameraName`.
    static SceneRoot* Create(Scene& scene, const std::string& name, const std::string& cameraName);

    // Shows this root, hides every other root of the scene, and puts its look in force.
    void Activate();
    Camera* camera() const { return cameraHandle.Get(); }
    void SetCamera(Camera* camera) { cameraHandle = camera; }

    // The root activated last while it is still active in the scene; null when none.
    static SceneRoot* Active();
    // The camera the player looks through: the active root's, else the engine's main camera
    // (scenes built without roots, such as small test scenes).
    static Camera* ActiveCamera();
    // Forgets the active root (the Engine does this when it is made).
    static void ForgetActive();

private:
    Handle<Camera> cameraHandle;
};

}  // namespace engine
