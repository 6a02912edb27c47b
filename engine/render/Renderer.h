#pragma once
// What the frame loop asks of a renderer. The GL renderer draws the scene's cameras and
// then the 2D overlay; the null renderer (headless without screenshots) draws nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Screen.h"

namespace engine {

class Scene;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual int width() const = 0;  // drawable size in pixels
    virtual int height() const = 0;
    virtual void Resize(int width, int height) = 0;
    // A desktop window's new size: the frame keeps the phone's shape inside it, with bars
    // where the window's shape differs. Renderers without a window take it as the frame size.
    virtual void FitToWindow(int windowWidth, int windowHeight) { Resize(windowWidth, windowHeight); }
    // Where the frame sits in the window; the whole frame when nothing is shown in a window.
    virtual Letterbox WindowArea() const { return Letterbox{0, 0, width(), height()}; }
    // The SDL id of the window the player sees, 0 when frames are shown nowhere.
    virtual uint32_t windowId() const { return 0; }
    // Every enabled camera of the scene in depth order, then the overlay on top.
    virtual void RenderFrame(Scene& scene, const DrawList2D& overlay) = 0;
    // The last rendered frame as RGBA8, top row first. False when nothing is drawn.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba) = 0;
    virtual void Present() = 0;
    virtual bool DrawsPixels() const = 0;
    // Frames drawn so far (RenderFrame calls that drew pixels).
    virtual uint64_t FramesDrawn() const = 0;
};

class NullRenderer final : public Renderer {
public:
    // Headless play still converts screen points, so the null renderer sets the screen size too.
    NullRenderer(int width, int height) : w(width), h(height) { Screen::SetSize(w, h); }
    int width() const override { return w; }
    int height() const override { return h; }
    void Resize(int width, int height) override {
        w = width, h = height;
        Screen::SetSize(w, h);
    }
    void RenderFrame(Scene&, const DrawList2D&) override {}
    bool ReadPixels(std::vector<uint8_t>&) override { return false; }
    void Present() override {}
    bool DrawsPixels() const override { return false; }
    uint64_t FramesDrawn() const override { return 0; }

private:
    int w, h;
};

// Writes RGBA8 rows (top row first) as a PNG. False with `error` filled on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error = nullptr);

}  // namespace engine
