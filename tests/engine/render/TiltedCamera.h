#pragma once
// The game's high three-quarter view at the phone's 720 x 1280: above and behind the boat,
// looking down at it. Shared by the tests that project through a camera.

#include <string>

#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"

namespace render_tests {

inline engine::Camera* MakeTiltedCamera(engine::Engine& game, bool orthographic,
                                        const std::string& name = "Main Camera") {
    engine::GameObject* object = game.scene().CreateGameObject(name);
    object->transform().SetPosition({3.0f, 12.0f, -14.0f});
    object->transform().SetEulerAngles({40.0f, 15.0f, 0.0f});
    engine::Camera* camera = object->AddComponent<engine::Camera>();
    camera->orthographic = orthographic;
    camera->fieldOfView = 50.0f;
    camera->orthographicSize = 8.0f;
    camera->SetPixelSize(720, 1280);
    return camera;
}

}  // namespace render_tests
