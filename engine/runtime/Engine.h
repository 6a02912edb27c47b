#pragma once
// The frame loop and the owner of the engine's systems. One Engine exists at a time;
// tests make their own and drive RunFrame by hand.
//
// Making an Engine resets all the engine's global state (log-once memory, render settings,
// the camera list and the active scene root, shader globals, prefabs, sprite and font
// caches, the UI pointer, the SDK stand-ins), so a new game or test starts fresh. The
// preferences store and the assets folder are the app's and stay as they are.
//
// Each frame, in this order (RunFrame):
//   0. device and window events (a desktop window's; headless there are none)
//   1. input: the scripted input (onBeginFrame), touches and keys, the UI's touch handling
//   2. fixed steps while the accumulator holds one: fixed updates, physics step, triggers
//   3. updates, then routines whose wait is over, then asynchronous file deliveries
//   4. late updates
//   5. render the cameras, then the UI canvas
//   6. end of frame: end-of-frame waits, destroyed objects freed
//
// While a desktop window is in the background (no focus, minimised, hidden) RunFrame stops
// after step 0: game and real time stand still, as for a phone app sent to the background,
// and the window only waits for events and shows its last frame again.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/WindowActivity.h"
#include "engine/render/Display.h"
#include "engine/render/DrawList2D.h"
#include "engine/scene/Scene.h"

struct SDL_WindowEvent;

namespace engine {

struct EngineOptions {
    DisplayOptions display;
    bool virtualClock = true;  // each frame advances `virtualFrameSeconds` of real time
    float virtualFrameSeconds = 1.0f / 60.0f;
    float fixedDeltaTime = 0.02f;
    int targetFrameRate = 60;  // real-clock pacing; 0 runs unpaced
    // False: frames are drawn only when captured (SaveScreenshot), for runs nobody watches.
    bool renderEveryFrame = true;
    int renderInterval = 1;  // with renderEveryFrame: draw every this many frames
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
    // False: frames run but are not drawn (drawn only when captured), as headless.
    void SetRenderEveryFrame(bool render) { engineOptions.renderEveryFrame = render; }
    // -1 keeps the screen from dimming or locking while the game runs; 0 lets it.
    void SetScreenSleepTimeout(int timeout);

    // True while the desktop window is in the background and no frame runs; never headless.
    bool IsInBackground() const { return activity.IsInBackground(); }
    // Shows a desktop window opened hidden (DisplayOptions::startHidden) with the last frame.
    void ShowWindow();
    // The desktop window's icon (RGBA8, top row first); false without a window.
    bool SetWindowIcon(int width, int height, const std::vector<uint8_t>& rgba);

    // Renders the current state and writes it as PNG (needs a display that draws pixels).
    bool SaveScreenshot(const std::string& path, std::string* error);

    // Called at the start of every frame, before input is read (scripts feed input here).
    std::function<void()> onBeginFrame;

private:
    // Every piece of engine state that outlives a scene, back to its defaults.
    static void ResetGlobalState();
    void PollDeviceEvents();
    void OnWindowEvent(const SDL_WindowEvent& event);
    void OnMouseButton(bool down, int windowX, int windowY);
    void OnMouseMotion(int windowX, int windowY);
    void OnKey(int keyCode, bool down, bool repeat);
    void IdleInBackground();
    void Render();

    EngineOptions engineOptions;
    std::unique_ptr<Scene> sceneObject;
    std::unique_ptr<PhysicsWorld> physicsWorld;
    std::unique_ptr<Renderer> rendererObject;
    DrawList2D overlay;
    bool quitRequested = false;
    bool sdlEvents = false;
    WindowActivity activity;   // written by the window's events
    bool mouseFinger = false;  // the left button went down on the game's frame, not on a bar
    uint64_t lastCounter = 0;
};

}  // namespace engine
