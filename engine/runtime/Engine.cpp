#include "engine/runtime/Engine.h"

#include <SDL.h>

#include <cassert>
#include <thread>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
Engine* currentEngine = nullptr;  // the running engine; one at a time
}

Engine::Engine(EngineOptions options) : engineOptions(std::move(options)) {
    assert(!currentEngine && "one Engine at a time");
    currentEngine = this;
    Time::Reset();
    Time::SetFixedDeltaTime(engineOptions.fixedDeltaTime);
    Input::ReleaseAll();
    Input::BeginFrame();
    sceneObject = std::make_unique<Scene>();
    physicsWorld = std::make_unique<PhysicsWorld>();
    rendererObject =
        std::make_unique<NullRenderer>(engineOptions.display.width, engineOptions.display.height);
}

Engine::~Engine() {
    // Services may touch physics or the renderer while they are destroyed.
    sceneObject->Clear();
    sceneObject.reset();
    physicsWorld.reset();
    rendererObject.reset();
    if (currentEngine == this) currentEngine = nullptr;
}

Engine* Engine::Current() {
    return currentEngine;
}

bool Engine::Init(std::string* error) {
    auto renderer = CreateRenderer(engineOptions.display, error);
    if (!renderer) return false;
    rendererObject = std::move(renderer);
    sdlEvents = engineOptions.display.mode == DisplayMode::Window;
    lastCounter = SDL_GetPerformanceCounter();
    return true;
}

void Engine::SetScreenSleepTimeout(int timeout) {
    if (!sdlEvents) return;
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
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                quitRequested = true;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    rendererObject->Resize(event.window.data1, event.window.data2);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT)
                    Input::SetFinger(0, event.type == SDL_MOUSEBUTTONDOWN,
                                     Vector2(static_cast<float>(event.button.x),
                                             static_cast<float>(screenHeight() - event.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.state & SDL_BUTTON_LMASK)
                    Input::SetFinger(0, true,
                                     Vector2(static_cast<float>(event.motion.x),
                                             static_cast<float>(screenHeight() - event.motion.y)));
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                bool down = event.type == SDL_KEYDOWN;
                switch (event.key.keysym.sym) {
                    case SDLK_UP:
                        Input::SetKey(Key::Up, down);
                        break;
                    case SDLK_DOWN:
                        Input::SetKey(Key::Down, down);
                        break;
                    case SDLK_LEFT:
                        Input::SetKey(Key::Left, down);
                        break;
                    case SDLK_RIGHT:
                        Input::SetKey(Key::Right, down);
                        break;
                    case SDLK_w:
                        Input::SetKey(Key::W, down);
                        break;
                    case SDLK_a:
                        Input::SetKey(Key::A, down);
                        break;
                    case SDLK_s:
                        Input::SetKey(Key::S, down);
                        break;
                    case SDLK_d:
                        Input::SetKey(Key::D, down);
                        break;
                    case SDLK_SPACE:
                        Input::SetKey(Key::Space, down);
                        break;
                    case SDLK_ESCAPE:
                        Input::SetKey(Key::Escape, down);
                        break;
                    case SDLK_RETURN:
                        Input::SetKey(Key::Enter, down);
                        break;
                    case SDLK_F1:
                        Input::SetKey(Key::F1, down);
                        break;
                    case SDLK_F2:
                        Input::SetKey(Key::F2, down);
                        break;
                    default:
                        break;
                }
                break;
            }
            default:
                break;
        }
    }
}

void Engine::RunFrame() {
    float realDelta = engineOptions.virtualFrameSeconds;
    if (!engineOptions.virtualClock) {
        uint64_t now = SDL_GetPerformanceCounter();
        double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        if (engineOptions.targetFrameRate > 0) {
            double target = 1.0 / engineOptions.targetFrameRate;
            double elapsed = static_cast<double>(now - lastCounter) / frequency;
            if (elapsed < target) {
                std::this_thread::sleep_for(std::chrono::duration<double>(target - elapsed));
                now = SDL_GetPerformanceCounter();
            }
        }
        realDelta = static_cast<float>(static_cast<double>(now - lastCounter) / frequency);
        lastCounter = now;
    }

    if (onBeginFrame) onBeginFrame();
    // 1. input
    PollDeviceEvents();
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
    if (engineOptions.renderEveryFrame && rendererObject->DrawsPixels()) Render();
    // 6. end of frame
    sceneObject->EndOfFrame();
    Time::EndFrame();
}

void Engine::Render() {
    overlay.Clear();
    UISystem::BuildDrawList(*sceneObject, overlay, screenWidth(), screenHeight());
    rendererObject->RenderFrame(*sceneObject, overlay);
    rendererObject->Present();
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !quitRequested; ++i) RunFrame();
}

void Engine::RunSeconds(float gameSeconds) {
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
    Render();
    std::vector<uint8_t> rgba;
    if (!rendererObject->ReadPixels(rgba)) {
        if (error) *error = "cannot read the frame back";
        return false;
    }
    return WritePng(path, screenWidth(), screenHeight(), rgba, error);
}

}  // namespace engine
