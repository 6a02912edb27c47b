#pragma once
// A small UI scene driven frame by frame: an engine with a null renderer of a given
// screen size, a root canvas with a raycaster, and helpers that press the first finger.

#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/render/DrawList2D.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UI.h"

namespace engine::testing {

class UITestScene : public ::testing::Test {
protected:
    explicit UITestScene(int width = 720, int height = 1280) : engine(Options(width, height)) {
        canvasObject = engine.scene().CreateUIObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<GraphicRaycaster>();
        UISystem::LayoutCanvases(engine.scene(), width, height);
    }
    ~UITestScene() override { Input::ReleaseAll(); }

    static EngineOptions Options(int width, int height) {
        EngineOptions options;
        options.display.width = width;
        options.display.height = height;
        return options;
    }

    RectTransform& Rect(GameObject* object) { return static_cast<RectTransform&>(object->transform()); }

    // A UI object with anchors and pivot at the centre of its parent.
    GameObject* MakeRect(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
        GameObject* object =
            engine.scene().CreateUIObject(name, parent ? parent : &canvasObject->transform());
        Rect(object).anchoredPosition = position;
        Rect(object).sizeDelta = size;
        return object;
    }
    Image* MakeImage(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
        return MakeRect(name, parent, position, size)->AddComponent<Image>();
    }
    Button* MakeButton(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                       int* clicks) {
        GameObject* object = MakeRect(name, parent, position, size);
        object->AddComponent<Image>();
        Button* button = object->AddComponent<Button>();
        if (clicks) button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }

    // Finger 0, one frame per call.
    void Down(Vector2 p) {
        Input::SetFinger(0, true, p);
        engine.RunFrame();
    }
    void MoveTo(Vector2 p) { Down(p); }
    void Up(Vector2 p) {
        Input::SetFinger(0, false, p);
        engine.RunFrame();
    }
    void Tap(Vector2 p) {
        Down(p);
        Up(p);
    }
    // The screen point of a canvas-local point (canvas pivot at the screen centre).
    Vector2 Screen(Vector2 canvasPoint) {
        Vector3 world = canvasObject->transform().TransformPoint(Vector3(canvasPoint, 0.0f));
        return Vector2(world.x, world.y);
    }

    DrawList2D Draw() {
        DrawList2D list;
        UISystem::BuildDrawList(engine.scene(), list, engine.screenWidth(), engine.screenHeight());
        return list;
    }

    Engine engine;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace engine::testing
