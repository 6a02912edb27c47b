#pragma once
// The OpenGL 3.3 core renderer: an SDL window (or a hidden one for off-screen use) with
// its context. Every frame is drawn into a framebuffer object of the renderer's size and,
// in a window, copied to the screen; so a frame reads back to the same pixels whether it
// was drawn off-screen or in a window. In a window the frame keeps the shape of the size
// asked for at creation (the phone's) and is shown letterboxed: black bars fill the rest.

#include <SDL.h>

#include <array>
#include <deque>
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
    // What the last frame drew of the mesh renderers: instanced calls, and the renderers in
    // them (those outside every camera's view are left out before any vertex is shaded),
    // also counted by the mesh drawn (`Mesh::id`: a renderer's own or a detail level's).
    struct MeshDrawCounts {
        size_t calls = 0;
        size_t instances = 0;
        size_t vertices = 0;  // vertex shader runs a software rasteriser makes on the calling thread
        size_t triangles = 0;
        std::unordered_map<uint64_t, size_t> instancesByMesh;
    };
    const MeshDrawCounts& LastFrameMeshDraws() const { return meshDraws; }

private:
    struct Program {
        GLuint id = 0;
        bool failed = false;  // did not link; not tried again
        std::unordered_map<std::string, GLint> locations;
        GLint operator[](const char* name);
    };
    struct GpuMesh {
        std::weak_ptr<const Mesh> owner;
        uint64_t meshId = 0;
        uint64_t version = 0;
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0;
        size_t vertexCount = 0;
        Vector3 boundsCenter{0.0f};  // a sphere around the vertices, in the mesh's space
        float boundsRadius = 0.0f;
    };
    struct GpuTexture {
        std::weak_ptr<const Texture> owner;
        uint64_t version = 0;
        GLuint id = 0;
    };
    struct DrawItem {
        MeshRenderer* renderer;  // valid within this frame only
        GpuMesh* gpu;            // the mesh it draws this frame (its own or a detail level)
        float distance;
    };
    // One mesh renderer in the instance buffer: model matrix, normal matrix, base colour,
    // "_SwimmingPower" and "_UseWater" (the mesh shader's attributes 4 to 12).
    struct InstanceLayout {
        float model[16];
        float normal[9];
        float color[4];
        float swimAndWater[2];
    };
    // Renderers of one mesh with one texture, shading and winding, drawn in one instanced
    // call; their poses, colours and values sit in the instance buffer from `first` on.
    struct MeshBatch {
        GpuMesh* gpu;
        GLuint texture;
        int kind;
        bool doubleSided;
        bool mirrored;
        size_t first = 0;
        size_t count = 0;
        bool SameDraw(const MeshBatch& other) const {
            return gpu == other.gpu && texture == other.texture && kind == other.kind &&
                   doubleSided == other.doubleSided && mirrored == other.mirrored;
        }
    };
    // A buffer the frame refills (instances, billboards, the overlay): a few of them used in
    // turn, each keeping its storage and growing only when a frame needs more, so no frame
    // re-creates one and none writes into a buffer the driver may still be reading.
    struct StreamBuffer {
        static constexpr int Turns = 4;
        GLuint ids[Turns] = {};
        size_t capacity[Turns] = {};
        int turn = 0;
    };
    struct SceneLists {  // this frame's drawables, gathered once for all cameras
        std::vector<MeshRenderer*> meshes;
        std::vector<LineRenderer*> lines;
        std::vector<ParticleSystem*> particles;
    };

    GlRenderer() = default;
    bool Init(const DisplayOptions& options, std::string* error);
    bool BuildPrograms(std::string* error);
    Program* MeshProgram(int index, std::string* error);  // null when it does not link
    bool CreateFramebuffer(std::string* error);
    void DestroyFramebuffer();

    void RenderCamera(Camera& camera, const SceneLists& lists);
    void DrawSky(Camera& camera, const RenderSettings& settings);
    void SetFrameUniforms(Program& program, Camera& camera, const RenderSettings& settings);
    // Adds the renderer's instance to the batch that draws it: for `onlyTheLast` the last
    // batch if it draws the same way, else any that does; a new batch when none does.
    void AddInstance(MeshRenderer& renderer, GpuMesh& gpu, std::vector<MeshBatch>& batches,
                     std::vector<std::vector<InstanceLayout>>& members, bool onlyTheLast);
    void DrawBatch(const MeshBatch& batch, GLuint instanceBuffer);
    // Binds the next buffer of the stream to `target` and fills it with `bytes` of `data`.
    GLuint FillStream(StreamBuffer& stream, GLenum target, const void* data, size_t bytes);
    void DrawBillboards(Camera& camera, const SceneLists& lists);
    // The UI on top of the scene; a camera pass in the list renders that camera in between.
    void DrawOverlay(const DrawList2D& overlay, const SceneLists& lists);
    void BeginOverlay();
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

    // The mesh programs, one per kind (lit, unlit, water, lit on both sides), with and
    // without a texture, with and without fog; each linked when first drawn.
    static constexpr int MeshKinds = 4;
    static constexpr int MeshProgramIndex(int kind, bool textured, bool fog) {
        return kind * 4 + (textured ? 2 : 0) + (fog ? 1 : 0);
    }
    std::array<Program, MeshKinds * 4> meshPrograms;
    // The camera being drawn, and which mesh programs have its uniforms.
    struct FramePrograms {
        Camera* camera = nullptr;
        const RenderSettings* settings = nullptr;
        int current = -1;  // the program in use, -1 for another one
        std::array<bool, MeshKinds * 4> uniformsSet{};
    } framePrograms;
    Program skyProgram, billboardProgram;
    Program flatOverlayProgram, texturedOverlayProgram;  // 2D quads of flat colour, of a texture
    GLuint skyVao = 0, skyVbo = 0;
    GLuint streamVao = 0;  // billboards
    StreamBuffer billboardStream;
    GLuint overlayVao = 0;
    StreamBuffer overlayVertexStream, overlayIndexStream;
    StreamBuffer instanceStream;
    std::vector<InstanceLayout> instances;  // this camera's mesh instances, batch after batch
    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::unordered_map<uint64_t, GpuTexture> textures;
    uint64_t framesRendered = 0;  // RenderFrame calls
    MeshDrawCounts meshDraws;     // counted by DrawBatch, reset by RenderFrame
    // Fences after the frames the driver may still be drawing, oldest first. A software
    // driver bins the next frames while it rasterises, up to dozens of them, each holding
    // its vertices and commands: the frame loop waits once more than FramesInFlight are
    // queued, which keeps that memory to a couple of frames. One frame rasterised while the
    // next is binned keeps the rasteriser threads as busy as two did, with a frame's binned
    // triangles less held.
    static constexpr size_t FramesInFlight = 1;
    std::deque<GLsync> frameFences;
};

}  // namespace engine
