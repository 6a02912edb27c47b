#pragma once
// The frame loop and the owner of the engine's systems. One Engine exists at a time;
// tests make their own and drive RunFrame by hand.
//
// Each frame, in this order (RunFrame):
//   1. input: device events into touches and keys, then the UI's touch handling
//   2. fixed steps while the accumulator holds one: fixed updates, physics step, triggers
//   3. updates, then routines whose wait is over, then asynchronous file deliveries
//   4. late updates
//   5. render the cameras, then the UI canvas
//   6. end of frame: end-of-frame waits, destroyed objects freed

#include <functional>
#include <memory>
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Display.h"
#include "engine/render/DrawList2D.h"
#include "engine/scene/Scene.h"

namespace engine {

struct EngineOptions {
    DisplayOptions display;
    bool virtualClock = true;  // each frame advances `virtualFrameSeconds` of real time
    float virtualFrameSeconds = 1.0f / 60.0f;
    float fixedDeltaTime = 0.02f;
    int targetFrameRate = 60;  // real-clock pacing; 0 runs unpaced
    // Draw every frame; off, a headless run draws only the frames it saves as screenshots.
    bool renderEveryFrame = true;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // Creates the display; false with `error` filled when it cannot.
    bool Init(std::string* error);
    void RunFrame();
    void RunFrames(int count);
    void RunSeconds(float gameSeconds);  // frames until that much game time has passed

    void RequestQuit() { quitRequested = true; }
    bool IsQuitRequested() const { return quitRequested; }

    Scene& scene() { return *sceneObject; }
    PhysicsWorld& physics() { return *physicsWorld; }
    Renderer& renderer() { return *rendererObject; }
    int screenWidth() const;
    int screenHeight() const;
    const EngineOptions& options() const { return engineOptions; }
    void SetTargetFrameRate(int fps) { engineOptions.targetFrameRate = fps; }
    // -1 keeps the screen from dimming or locking while the game runs; 0 lets it.
    void SetScreenSleepTimeout(int timeout);

    // Renders the current state and writes it as PNG (needs a display that draws pixels).
    bool SaveScreenshot(const std::string& path, std::string* error);

    // Called at the start of every frame, before input is read (scripts feed input here).
    std::function<void()> onBeginFrame;

private:
    void PollDeviceEvents();
    void Render();

    EngineOptions engineOptions;
    std::unique_ptr<Scene> sceneObject;
    std::unique_ptr<PhysicsWorld> physicsWorld;
    std::unique_ptr<Renderer> rendererObject;
    DrawList2D overlay;
    bool quitRequested = false;
    bool sdlEvents = false;
    uint64_t lastCounter = 0;
};

}  // namespace engine
