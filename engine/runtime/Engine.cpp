#include "engine/runtime/Engine.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <optional>
#include <thread>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRoot.h"
#include "engine/replay/SessionTape.h"
#include "engine/scene/Prefabs.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Font.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
Engine* currentEngine = nullptr;  // the running engine; one at a time

// The desktop keys the game reads, by SDL key code.
struct KeyBinding {
    SDL_Keycode keyCode;
    Key key;
};
// OnKey scans this table, and a key code that is not listed never reaches Input. F11 is listed, so
// the game sees it as well as the full-screen toggle.
constexpr KeyBinding kKeyBindings[] = {
    {SDLK_UP, Key::Up},       {SDLK_DOWN, Key::Down},     {SDLK_LEFT, Key::Left},    {SDLK_RIGHT, Key::Right},
    {SDLK_w, Key::W},         {SDLK_a, Key::A},           {SDLK_s, Key::S},          {SDLK_d, Key::D},
    {SDLK_SPACE, Key::Space}, {SDLK_ESCAPE, Key::Escape}, {SDLK_RETURN, Key::Enter}, {SDLK_F1, Key::F1},
    {SDLK_F2, Key::F2},       {SDLK_F11, Key::F11}};
}  // namespace

Engine::Engine(EngineOptions options) : engineOptions(std::move(options)) {
    assert(!currentEngine && "one Engine at a time");
    currentEngine = this;
    ResetGlobalState();
    Time::Reset();
    WallClock::Reset();
    Time::SetFixedDeltaTime(engineOptions.fixedDeltaTime);
    Input::ReleaseAll();
    Input::BeginFrame();
    sceneObject = std::make_unique<Scene>();
    physicsWorld = std::make_unique<PhysicsWorld>();
    rendererObject =
        std::make_unique<NullRenderer>(engineOptions.display.width, engineOptions.display.height);
    // A replayed session's screen is the recorded one; a window keeps its own (the player's).
    replay::SessionTape::SetScreenSizeHandler([this](int width, int height) {
        if (engineOptions.display.mode != DisplayMode::Window) rendererObject->Resize(width, height);
    });
}

Engine::~Engine() {
    // Services may touch physics or the renderer while they are destroyed.
    sceneObject->Clear();
    sceneObject.reset();
    physicsWorld.reset();
    rendererObject.reset();
    if (currentEngine == this) currentEngine = nullptr;
    replay::SessionTape::SetScreenSizeHandler(nullptr);
}

void Engine::ResetGlobalState() {
    Log::ForgetOnce();
    RenderSettings::Reset();
    Camera::ForgetAll();
    SceneRoot::ForgetActive();
    Shader::ResetGlobals();
    Prefabs::Clear();
    Sprites::Clear();
    Font::ClearCache();
    UISystem::Reset();
    sdk::Sdk::Shutdown();
}

Engine* Engine::Current() {
    return currentEngine;
}

bool Engine::Init(std::string* error) {
    // The new renderer is made before the old one is dropped, so a failure leaves the engine as it
    // was.
    auto renderer = CreateRenderer(engineOptions.display, error);
    if (!renderer) return false;
    rendererObject = std::move(renderer);
    sdlEvents = engineOptions.display.mode == DisplayMode::Window;
    // Restarts the clock here, so the time spent opening the display does not count towards the
    // first frame.
    lastCounter = SDL_GetPerformanceCounter();
    return true;
}

void Engine::SetScreenSleepTimeout(int timeout) {
    if (!sdlEvents) return;
    // Only the sign matters: -1 turns the screen saver off, while 0 and 30 both turn it on. The
    // number is not used as a duration.
    if (timeout < 0)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

int Engine::screenWidth() const {
    return rendererObject->width();
}
int Engine::screenHeight() const {
    return rendererObject->height();
}

void Engine::PollDeviceEvents() {
    if (!sdlEvents) return;
    SDL_Event event;
    // Empties the whole queue, so a frame works with all the input that has arrived by now.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                // The frame in progress still finishes. RunFrames and RunSeconds look at the flag
                // before they start the next one.
                quitRequested = true;
                break;
            case SDL_WINDOWEVENT:
                OnWindowEvent(event.window);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Other buttons and other windows are ignored, as only the left button stands in
                // for a finger.
                if (event.button.button == SDL_BUTTON_LEFT &&
                    event.button.windowID == rendererObject->windowId())
                    OnMouseButton(event.type == SDL_MOUSEBUTTONDOWN, event.button.x, event.button.y);
                break;
            case SDL_MOUSEMOTION:
                if ((event.motion.state & SDL_BUTTON_LMASK) &&
                    event.motion.windowID == rendererObject->windowId())
                    OnMouseMotion(event.motion.x, event.motion.y);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                OnKey(event.key.keysym.sym, event.type == SDL_KEYDOWN, event.key.repeat != 0);
                break;
            default:
                break;
        }
    }
}

void Engine::OnWindowEvent(const SDL_WindowEvent& event) {
    // Only the game's own window: a splash window closing must not pause the game.
    if (event.windowID != rendererObject->windowId()) return;
    using Change = WindowActivity::Change;
    std::optional<Change> change;
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            rendererObject->FitToWindow(event.data1, event.data2);
            replay::SessionTape::NoteScreenSize(screenWidth(), screenHeight());
            Log::Info("Window: " + std::to_string(event.data1) + "x" + std::to_string(event.data2) +
                      ", game " + std::to_string(screenWidth()) + "x" + std::to_string(screenHeight()));
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            change = Change::FocusGained;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            change = Change::FocusLost;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            change = Change::Minimized;
            break;
        case SDL_WINDOWEVENT_RESTORED:
            change = Change::Restored;
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            change = Change::Hidden;
            break;
        case SDL_WINDOWEVENT_SHOWN:
            change = Change::Shown;
            break;
        default:
            break;
    }
    if (!change || !activity.Apply(*change)) return;
    replay::SessionTape::NoteWindow(activity.IsInBackground() ? std::string("paused:") + activity.Reason()
                                                              : std::string("resumed"));
    char clock[64];
    std::snprintf(clock, sizeof clock, "game time %.3f s, frame %lld", Time::time(),
                  static_cast<long long>(Time::frameCount()));
    if (activity.IsInBackground()) {
        // A finger or key held when the window went away is never seen let go.
        Input::ReleaseAll();
        mouseFinger = false;
        Log::Info(std::string("Paused: ") + activity.Reason() + " (" + clock + ")");
    } else {
        // The time spent away is not played: the next frame is an ordinary one.
        lastCounter = SDL_GetPerformanceCounter();
        Log::Info(std::string("Resumed (") + clock + ")");
    }
}

void Engine::OnMouseButton(bool down, int windowX, int windowY) {
    const Letterbox area = rendererObject->WindowArea();
    if (down) {
        // A press on a bar is not a touch of the game.
        std::optional<Vector2> point =
            area.WindowToScreen(static_cast<float>(windowX), static_cast<float>(windowY));
        // mouseFinger stays false, so the drag and release that follow such a press are ignored
        // too.
        if (!point) return;
        mouseFinger = true;
        Input::SetFinger(0, true, *point);
    } else if (mouseFinger) {
        // A press that began on the frame may end on a bar. The point is clamped rather than
        // rejected, because otherwise finger 0 would stay down.
        mouseFinger = false;
        Input::SetFinger(
            0, false, area.WindowToScreenClamped(static_cast<float>(windowX), static_cast<float>(windowY)));
    }
}

void Engine::OnMouseMotion(int windowX, int windowY) {
    // Drops drags that began on a bar or were cut off by a pause.
    if (!mouseFinger) return;
    Input::SetFinger(0, true,
                     rendererObject->WindowArea().WindowToScreenClamped(static_cast<float>(windowX),
                                                                        static_cast<float>(windowY)));
}

void Engine::OnKey(int keyCode, bool down, bool repeat) {
    // Full screen is the window's business, not the game's: the engine answers F11 itself.
    if (keyCode == SDLK_F11 && down && !repeat) DesktopWindow::ToggleFullscreen(rendererObject->windowId());
    // Key repeats pass through here too and set the same key down again.
    for (const KeyBinding& binding : kKeyBindings)
        if (binding.keyCode == keyCode) Input::SetKey(binding.key, down);
}

void Engine::IdleInBackground() {
    // A short nap (the next frame's poll sees what happened meanwhile, a quit signal too),
    // then the last frame again for a window being uncovered. Not SDL_WaitEventTimeout: it
    // leaves a marker in the queue at which the next poll stops short of newer events.
    // In a browser the page's frame callback paces the loop, and a sleep there would only
    // spin: a hidden tab gets no callbacks at all.
    if (!kBrowser) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    rendererObject->Present();
}

void Engine::ShowWindow() {
    if (DesktopWindow::Show(rendererObject->windowId())) rendererObject->Present();
}

bool Engine::SetWindowIcon(int width, int height, const std::vector<uint8_t>& rgba) {
    return DesktopWindow::SetIcon(rendererObject->windowId(), width, height, rgba);
}

void Engine::RunFrame() {
    // 0. window and device events; a window in the background runs no frame
    PollDeviceEvents();
    if (activity.IsInBackground()) {
        IdleInBackground();
        return;
    }
    float realDelta = engineOptions.virtualFrameSeconds;
    if (!engineOptions.virtualClock) {
        uint64_t now = SDL_GetPerformanceCounter();
        double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        // A page's frames come at the browser's pace: no wait of our own there.
        if (engineOptions.targetFrameRate > 0 && !kBrowser) {
            double target = 1.0 / engineOptions.targetFrameRate;
            double elapsed = static_cast<double>(now - lastCounter) / frequency;
            if (elapsed < target) {
                std::this_thread::sleep_for(std::chrono::duration<double>(target - elapsed));
                now = SDL_GetPerformanceCounter();
            }
        }
        // Measured in tenths of a millisecond, the rest carried to the next frame: the real
        // time adds up the same, and a steady frame rate gives the same step frame after
        // frame (a recording notes a step only when it changes).
        const uint64_t tenth = std::max<uint64_t>(1, SDL_GetPerformanceFrequency() / 10000);
        const uint64_t tenths = (now - lastCounter + tenth / 2) / tenth;
        realDelta = static_cast<float>(static_cast<double>(tenths) / 10000.0);
        lastCounter += tenths * tenth;
    }
    // A replayed frame runs on the recorded step and wall clock, with the recorded input.
    if (replay::SessionTape::IsReplaying()) {
        if (!replay::SessionTape::BeginReplayFrame(realDelta)) {
            quitRequested = true;
            return;
        }
    } else {
        WallClock::BeginFrame();
    }

    if (onBeginFrame) onBeginFrame();
    // 1. input
    Input::BeginFrame();
    UISystem::ProcessInput(*sceneObject, screenWidth(), screenHeight());
    Time::BeginFrame(realDelta);
    // 2. fixed steps: fixed updates, physics, triggers
    while (Time::ConsumeFixedStep()) {
        sceneObject->FixedUpdate();
        physicsWorld->Step(Time::fixedDeltaTime());
    }
    Time::EndFixedSteps();
    // 3. updates, routines, file deliveries
    sceneObject->Update();
    sceneObject->RunRoutines();
    Assets::DeliverFetches();
    // 4. late updates
    sceneObject->LateUpdate();
    // 5. render
    if (rendererObject->DrawsPixels() && engineOptions.renderEveryFrame &&
        Time::frameCount() % std::max(1, engineOptions.renderInterval) == 0)
        Render();
    // 6. end of frame
    sceneObject->EndOfFrame();
    Time::EndFrame();
    replay::SessionTape::EndFrame(realDelta);
}

void Engine::Render() {
    // The list is a member that is used again for each drawing, so the last frame's entries must
    // go first.
    overlay.Clear();
    UISystem::BuildDrawList(*sceneObject, overlay, screenWidth(), screenHeight());
    rendererObject->RenderFrame(*sceneObject, overlay);
    rendererObject->Present();
}

void Engine::RunFrames(int count) {
    // A quit requested earlier, or a count of zero or less, runs no frame.
    for (int i = 0; i < count && !quitRequested; ++i) RunFrame();
}

void Engine::RunSeconds(float gameSeconds) {
    // The end is measured in game time, but the guard counts frames. For 2 seconds with frames of
    // 0.5 it allows 4 + 2 = 6 frames, so a stopped game clock ends the loop after six. The 1e-6 in
    // the condition keeps a rounding shortfall in the sum from costing an extra frame.
    float end = Time::time() + gameSeconds;
    // Stop also if time stands still (time scale 0), bounded by the real-time frames it would take.
    int guard = static_cast<int>(gameSeconds / engineOptions.virtualFrameSeconds) + 2;
    while (Time::time() < end - 1e-6f && !quitRequested && guard-- > 0) RunFrame();
}

bool Engine::SaveScreenshot(const std::string& path, std::string* error) {
    if (!rendererObject->DrawsPixels()) {
        if (error) *error = "this display draws no pixels (start with an off-screen or window display)";
        return false;
    }
    // Draws afresh, so a capture works with renderEveryFrame off and shows the present state
    // without advancing the game.
    Render();
    std::vector<uint8_t> rgba;
    if (!rendererObject->ReadPixels(rgba)) {
        if (error) *error = "cannot read the frame back";
        return false;
    }
    return WritePng(path, screenWidth(), screenHeight(), rgba, error);
}

}  // namespace engine
