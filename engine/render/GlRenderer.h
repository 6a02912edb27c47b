#pragma once
// The OpenGL 3.3 core renderer: an SDL window (or a hidden one for off-screen use) with
// its context. Every frame is drawn into a framebuffer object of the renderer's size and,
// in a window, copied to the screen; so a frame reads back to the same pixels whether it
// was drawn off-screen or in a window. In a window the frame keeps the shape of the size
// asked for at creation (the phone's) and is shown letterboxed: black bars fill the rest.

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Display.h"
#include "engine/render/GlApi.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class Mesh;
class MeshRenderer;
class LineRenderer;
class ParticleSystem;
struct RenderSettings;

class GlRenderer final : public Renderer {
public:
    // Null with `error` filled ("cannot create a GL 3.3 context: ...") when it cannot.
    static std::unique_ptr<GlRenderer> Create(const DisplayOptions& options, std::string* error);
    ~GlRenderer() override;

    int width() const override { return frameWidth; }
    int height() const override { return frameHeight; }
    void Resize(int width, int height) override;
    void FitToWindow(int windowWidth, int windowHeight) override;
    Letterbox WindowArea() const override;
    uint32_t windowId() const override;
    void RenderFrame(Scene& scene, const DrawList2D& overlay) override;
    bool ReadPixels(std::vector<uint8_t>& rgba) override;
    void Present() override;
    uint64_t FramesDrawn() const override { return framesRendered; }
    bool DrawsPixels() const override { return true; }

    const std::string& driverName() const { return driver; }  // "renderer | version" of the GL driver

private:
    struct Program {
        GLuint id = 0;
        std::unordered_map<std::string, GLint> locations;
        GLint operator[](const char* name);
    };
    struct GpuMesh {
        std::weak_ptr<const Mesh> owner;
        uint64_t version = 0;
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0;
    };
    struct GpuTexture {
        std::weak_ptr<const Texture> owner;
        uint64_t version = 0;
        GLuint id = 0;
    };
    struct DrawItem {
        MeshRenderer* renderer;  // valid within this frame only
        float distance;
    };
    struct SceneLists {  // this frame's drawables, gathered once for all cameras
        std::vector<MeshRenderer*> meshes;
        std::vector<LineRenderer*> lines;
        std::vector<ParticleSystem*> particles;
    };

    GlRenderer() = default;
    bool Init(const DisplayOptions& options, std::string* error);
    bool BuildPrograms(std::string* error);
    bool CreateFramebuffer(std::string* error);
    void DestroyFramebuffer();

    void RenderCamera(Camera& camera, const SceneLists& lists);
    void DrawSky(Camera& camera, const RenderSettings& settings);
    void DrawMesh(MeshRenderer& renderer, Camera& camera);
    void DrawBillboards(Camera& camera, const SceneLists& lists);
    void DrawOverlay(const DrawList2D& overlay);
    GpuMesh* Upload(const std::shared_ptr<Mesh>& mesh);
    GLuint Upload(const std::shared_ptr<const Texture>& texture);
    void ForgetDeadResources();

    GlApi gl;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool visibleWindow = false;
    std::string driver;
    int frameWidth = 0, frameHeight = 0;
    int phoneWidth = 1, phoneHeight = 1;  // the frame's shape in a window, from the size asked for
    Letterbox windowArea;                 // where the frame is shown in the window
    GLuint framebuffer = 0, colorBuffer = 0, depthBuffer = 0;

    Program meshProgram, skyProgram, billboardProgram, overlayProgram;
    GLuint skyVao = 0, skyVbo = 0;
    GLuint streamVao = 0, streamVbo = 0;  // billboards, rebuilt every draw
    GLuint overlayVao = 0, overlayVbo = 0, overlayEbo = 0;
    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::unordered_map<uint64_t, GpuTexture> textures;
    uint64_t framesRendered = 0;  // RenderFrame calls
};

}  // namespace engine
