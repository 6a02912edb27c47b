/*
 * Switches between scene roots: activating one hides the others and records it in a process-wide
 * handle, which the lookups for the current root and camera then read. Creating a root does not
 * activate it.
 */
#include "engine/render/SceneRoot.h"

#include "engine/scene/GameObject.h"

namespace engine {
namespace {
Handle<SceneRoot>& ActiveRoot() {
    static Handle<SceneRoot> active;  // reset with every Engine
    return active;
}
}  // namespace

SceneRoot* SceneRoot::Create(Scene& scene, const std::string& name, const std::string& cameraName) {
    GameObject* object = scene.CreateGameObject(name);
    auto* root = object->AddComponent<SceneRoot>();
    GameObject* cameraObject = scene.CreateGameObject(cameraName, &object->transform());
    root->SetCamera(cameraObject->AddComponent<Camera>());
    return root;
}

void SceneRoot::Activate() {
    for (SceneRoot* other : gameObject().scene().FindObjectsOfType<SceneRoot>(/*includeInactive=*/true))
        if (other != this) other->gameObject().SetActive(false);
    gameObject().SetActive(true);
    // A copy: later edits to `look` have no effect until the next Activate, which also overwrites
    // changes made directly to the active settings.
    RenderSettings::Active() = look;
    ActiveRoot() = this;
}

SceneRoot* SceneRoot::Active() {
    SceneRoot* root = ActiveRoot().Get();
    return root && root->gameObject().activeInHierarchy() ? root : nullptr;
}

Camera* SceneRoot::ActiveCamera() {
    // A root whose camera is missing or disabled falls through to the main camera.
    if (SceneRoot* root = Active())
        if (Camera* camera = root->camera(); camera && camera->isActiveAndEnabled()) return camera;
    return Camera::main();
}

void SceneRoot::ForgetActive() {
    ActiveRoot().Reset();
}

}  // namespace engine
