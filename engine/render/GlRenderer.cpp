// GlRenderer: context and framebuffer set-up, resource caches, then the frame: cameras in
// depth order (sky, opaque meshes, transparent meshes back to front, lines and particles),
// then the 2D overlay.
#include "engine/render/GlRenderer.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/GlShaders.h"
#include "engine/render/LevelOfDetail.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Interleaved layout of the mesh vertex buffers, 12 floats or 48 bytes a vertex. Upload describes
// it to GL as attributes 0 to 3 through offsetof, so a field added here needs an attribute there
// and in the shader.
struct MeshVertex {
    float position[3];
    float normal[3];
    float color[4];
    float uv[2];
};

// Lines and particles share this layout. Positions are already in world space, because
// DrawBillboards works out the corners on the CPU.
struct BillboardVertex {
    float position[3];
    float color[4];
    float uv[2];
};

// Attributes 0 to 3 belong to MeshVertex, so the ones that step per instance begin right after
// them.
constexpr GLuint FirstInstanceAttribute = 4;
// They take locations 4 to 12, within the 16 that GL 3.3 guarantees. DrawBatch must point each of
// them, since Upload enables them all.
constexpr GLuint InstanceAttributes = 9;  // 4 model columns, 3 normal columns, colour, values

// The video subsystem and the GL driver are loaded once and kept for the life of the
// process: unloading the driver between renderers (tests make several) costs a reload and
// leaves the driver's own allocations behind for the leak checker.
constexpr int kMinimumWindowSide = 160;  // smaller, the HUD's text cannot be read

// The first call that succeeds decides for the whole process: later calls return at once, whatever
// they pass for `offscreen`. A failed call leaves `ready` false, so the next renderer tries again.
bool EnsureVideo(bool offscreen, std::string* error) {
    static bool ready = false;  // process-wide: SDL's video state is process-wide too
    if (ready) return true;
    // A driver named in the environment wins over the off-screen one. The hint has to be set
    // before the subsystem starts, which is when SDL picks its driver.
    if (offscreen && !SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        if (error) *error = std::string("cannot load the GL driver: ") + SDL_GetError();
        // SDL counts the starts of a subsystem, so the one above is taken back to keep the count
        // even for a later try.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    ready = true;
    return true;
}

// Returns 0 when the shader does not compile, with the shader already deleted, so the caller has
// nothing to release.
GLuint Compile(GlApi& gl, GLenum type, const char* body, const std::string& defines, std::string* error) {
    GLuint shader = gl.CreateShader(type);
    // GL joins the strings in this order. The version line must come first, as GLSL allows no
    // other statement before it, and the defines must precede the body that tests them. Null
    // lengths mean that each string ends at its zero byte.
    const char* sources[3] = {GlShaders::VersionLine, defines.c_str(), body};
    gl.ShaderSource(shader, 3, sources, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
        if (error) *error = std::string("shader does not compile: ") + log;
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

// Compiles both stages with the same defines and joins them. Every failing path deletes what was
// made so far and returns 0.
GLuint Link(GlApi& gl, const char* vertex, const char* fragment, const std::string& defines,
            std::string* error) {
    GLuint vs = Compile(gl, GL_VERTEX_SHADER, vertex, defines, error);
    if (!vs) return 0;
    GLuint fs = Compile(gl, GL_FRAGMENT_SHADER, fragment, defines, error);
    if (!fs) {
        gl.DeleteShader(vs);
        return 0;
    }
    GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, fs);
    gl.LinkProgram(program);
    // A shader attached to a program is only marked for deletion here and goes away with the
    // program, so there is no shader left to track afterwards.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl.GetProgramInfoLog(program, sizeof log, nullptr, log);
        if (error) *error = std::string("shaders do not link: ") + log;
        gl.DeleteProgram(program);
        return 0;
    }
    return program;
}

void SetColor4(GlApi& gl, GLint location, const Color& c) {
    gl.Uniform4f(location, c.r, c.g, c.b, c.a);
}
void SetColor3(GlApi& gl, GLint location, const Color& c) {
    gl.Uniform3f(location, c.r, c.g, c.b);
}

// GL records the buffer bound to GL_ARRAY_BUFFER at the time of this call into the bound vertex
// array. Both must therefore be bound first, and the call repeated when the data moves to another
// buffer. The offset is in bytes from the start of that buffer, although GL takes it as a pointer.
void VertexAttribute(GlApi& gl, GLuint index, GLint size, GLenum type, bool normalized, size_t stride,
                     size_t offset) {
    gl.EnableVertexAttribArray(index);
    gl.VertexAttribPointer(index, size, type, normalized ? GL_TRUE : GL_FALSE, static_cast<GLsizei>(stride),
                           reinterpret_cast<const void*>(offset));
}

}  // namespace

// Only names looked up when the program was built are found. Others give -1, which GL ignores in
// uniform calls, so a uniform left out of the lists in BuildPrograms or MeshProgram is silently
// never set.
GLint GlRenderer::Program::operator[](const char* name) {
    auto it = locations.find(name);
    if (it != locations.end()) return it->second;
    return -1;
}

std::unique_ptr<GlRenderer> GlRenderer::Create(const DisplayOptions& options, std::string* error) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    std::string why;
    // When Init stops half way, leaving this scope runs the destructor, which has to cope with
    // whatever was not made yet.
    if (!renderer->Init(options, &why)) {
        if (error) *error = "cannot create a GL 3.3 context: " + why;
        return nullptr;
    }
    return renderer;
}

// The order matters: video system, context attributes, window, context, entry points, then GL
// objects. Each step needs the one before it, and a false return leaves the cleaning up to the
// destructor.
bool GlRenderer::Init(const DisplayOptions& options, std::string* error) {
    bool offscreen = options.mode != DisplayMode::Window;
    if (!EnsureVideo(offscreen, error)) return false;
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        kWebGl ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kWebGl ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The phone size keeps the shape asked for and stays as it is, while the frame size follows
    // the window. Both are at least 1, because the aspect ratio divides by the height.
    frameWidth = phoneWidth = std::max(1, options.width);
    frameHeight = phoneHeight = std::max(1, options.height);
    int windowWidth = frameWidth, windowHeight = frameHeight;
    if (!offscreen) FitWindowToDesktop(windowWidth, windowHeight);
    Uint32 flags = SDL_WINDOW_OPENGL | (offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    if (options.startHidden) flags |= SDL_WINDOW_HIDDEN;
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              windowWidth, windowHeight, flags);
    if (!window) {
        if (error) *error = std::string("no window: ") + SDL_GetError();
        return false;
    }
    // Off screen there are no bars, so the area is the whole frame.
    windowArea = Letterbox{0, 0, frameWidth, frameHeight};
    if (!offscreen) {
        // The smaller of the two is taken so that the minimum never exceeds the size the window
        // was just created with.
        SDL_SetWindowMinimumSize(window, std::min(kMinimumWindowSide, windowWidth),
                                 std::min(kMinimumWindowSide, windowHeight));
        // The window manager may have given another size than the one asked for, so the real one
        // is read back before the frame is fitted into it.
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        windowArea = Letterbox::Fit(windowWidth, windowHeight, phoneWidth, phoneHeight);
        frameWidth = windowArea.width;
        frameHeight = windowArea.height;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        if (error) *error = SDL_GetError();
        return false;
    }
    visibleWindow = !offscreen;
    // One swap per screen refresh. An off-screen renderer never swaps and so is not held to the
    // refresh rate.
    if (visibleWindow) SDL_GL_SetSwapInterval(1);
    if (!gl.Load(error)) return false;
    driver = std::string(reinterpret_cast<const char*>(gl.GetString(GL_RENDERER))) + " | " +
             reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
    if (!BuildPrograms(error) || !CreateFramebuffer(error)) return false;

    // The sky's full-screen triangle.
    const float sky[6] = {-1, -1, 3, -1, -1, 3};
    // The corners (-1, -1), (3, -1) and (-1, 3) reach past the view. The long edge runs along x +
    // y = 2 and just touches the view's top right corner (1, 1), so a single triangle covers every
    // pixel without a diagonal seam.
    gl.GenVertexArrays(1, &skyVao);
    gl.GenBuffers(1, &skyVbo);
    gl.BindVertexArray(skyVao);
    gl.BindBuffer(GL_ARRAY_BUFFER, skyVbo);
    gl.BufferData(GL_ARRAY_BUFFER, sizeof sky, sky, GL_STATIC_DRAW);
    VertexAttribute(gl, 0, 2, GL_FLOAT, false, sizeof(float) * 2, 0);

    // The streamed vertex arrays point at whichever buffer of their stream a frame fills.
    gl.GenVertexArrays(1, &streamVao);
    // The overlay needs an array of its own because its index buffer binding is stored in it; the
    // billboards draw without indices.
    gl.GenVertexArrays(1, &overlayVao);
    for (StreamBuffer* stream :
         {&billboardStream, &overlayVertexStream, &overlayIndexStream, &instanceStream})
        gl.GenBuffers(StreamBuffer::Turns, stream->ids);
    gl.BindVertexArray(0);

    // Tells the rest of the engine the size of the frame, without the bars, which Resize keeps up
    // to date afterwards.
    Screen::SetSize(frameWidth, frameHeight);
    if (float displayDpi = 0.0f; !offscreen && SDL_GetDisplayDPI(0, &displayDpi, nullptr, nullptr) == 0)
        Screen::SetDpi(displayDpi);
    Log::Info("Renderer: " + driver + (offscreen ? " (off-screen)" : " (window)"));
    return true;
}

// GL objects go first, while their context is current, then the context, then the window it was
// made for. Also runs after a failed Init, so each stage tests whether it was reached.
GlRenderer::~GlRenderer() {
    if (context) {
        SDL_GL_MakeCurrent(window, context);
        if (gl.DeleteSync)
            for (GLsync fence : frameFences) gl.DeleteSync(fence);
        // Entry points start null. If this one was never loaded, the deletes are skipped and the
        // objects go with the context below.
        if (gl.DeleteBuffers) {
            for (auto& [id, mesh] : meshes) {
                gl.DeleteVertexArrays(1, &mesh.vao);
                gl.DeleteBuffers(1, &mesh.vbo);
                gl.DeleteBuffers(1, &mesh.ebo);
            }
            for (auto& [id, texture] : textures) gl.DeleteTextures(1, &texture.id);
            for (GLuint* vao : {&skyVao, &streamVao, &overlayVao})
                if (*vao) gl.DeleteVertexArrays(1, vao);
            if (skyVbo) gl.DeleteBuffers(1, &skyVbo);
            for (StreamBuffer* stream :
                 {&billboardStream, &overlayVertexStream, &overlayIndexStream, &instanceStream})
                if (stream->ids[0]) gl.DeleteBuffers(StreamBuffer::Turns, stream->ids);
            for (Program* p : {&skyProgram, &billboardProgram, &flatOverlayProgram, &texturedOverlayProgram})
                if (p->id) gl.DeleteProgram(p->id);
            for (Program& p : meshPrograms)
                if (p.id) gl.DeleteProgram(p.id);
            DestroyFramebuffer();
        }
        SDL_GL_DeleteContext(context);
    }
    if (window) SDL_DestroyWindow(window);
}

// Links the programs that have a single form and looks up their uniforms once, so that drawing
// does no lookup in the driver. The two overlay programs come from the same source and differ only
// in the TEXTURED define.
bool GlRenderer::BuildPrograms(std::string* error) {
    struct ProgramRecipe {
        Program* program;
        const char* vertex;
        const char* fragment;
        std::vector<const char*> uniforms;
        const char* defines = "";
    };
    std::vector<ProgramRecipe> recipes = {
        {&skyProgram,
         GlShaders::SkyVertex,
         GlShaders::SkyFragment,
         {"uInverseViewProj", "uTopColor", "uHorizonColor", "uBottomColor", "uExponent"}},
        {&billboardProgram,
         GlShaders::BillboardVertex,
         GlShaders::BillboardFragment,
         {"uViewProj", "uRound"}},
        {&flatOverlayProgram,
         GlShaders::OverlayVertex,
         GlShaders::OverlayFragment,
         {"uScreenSize"},
         "#define TEXTURED 0\n"},
        {&texturedOverlayProgram,
         GlShaders::OverlayVertex,
         GlShaders::OverlayFragment,
         {"uScreenSize", "uTexture"},
         "#define TEXTURED 1\n"},
    };
    // On a failure the programs linked so far keep their ids, and the destructor deletes them.
    for (ProgramRecipe& recipe : recipes) {
        recipe.program->id = Link(gl, recipe.vertex, recipe.fragment, recipe.defines, error);
        if (!recipe.program->id) return false;
        for (const char* name : recipe.uniforms)
            recipe.program->locations[name] = gl.GetUniformLocation(recipe.program->id, name);
    }
    // One way of drawing a mesh now, so a shader fault shows at start-up; the others when first drawn.
    return MeshProgram(MeshProgramIndex(0, false, false), error) != nullptr;
}

// Builds a variant the first time it is asked for and hands out the same one afterwards. Null
// means that it could not be built.
GlRenderer::Program* GlRenderer::MeshProgram(int index, std::string* error) {
    Program& program = meshPrograms[static_cast<size_t>(index)];
    if (program.id) return &program;
    // A failure is remembered; otherwise each draw call of each frame would compile the same
    // broken shader and log it again.
    if (program.failed) return nullptr;
    // Undoes the packing of the index as kind * 4 + textured * 2 + fog: index 7 gives kind 1 (7 /
    // 4), textured (7 / 2 = 3, odd) and fog (7 is odd). MeshProgramIndex has to pack in the same
    // way.
    const int kind = index / 4;
    const bool textured = (index / 2) % 2 == 1, fog = index % 2 == 1;
    std::string defines = "#define KIND " + std::to_string(kind) + "\n#define TEXTURED " +
                          (textured ? "1" : "0") + "\n#define FOG " + (fog ? "1" : "0") + "\n" +
                          GlShaders::MeshCommon;
    std::string why;
    program.id = Link(gl, GlShaders::MeshVertex, GlShaders::MeshFragment, defines, &why);
    if (!program.id) {
        program.failed = true;
        Log::Error("Renderer: the mesh program of kind " + std::to_string(kind) +
                   (textured ? ", textured" : "") + (fog ? ", with fog" : "") + ": " + why);
        if (error) *error = why;
        return nullptr;
    }
    // A variant may not use all of these names. GL then answers -1, and setting such a uniform
    // does nothing, so SetFrameUniforms needs no case for each variant.
    for (const char* name : {"uViewProj", "uTime", "uTexture", "uLightDir", "uLightColor", "uAmbientSky",
                             "uAmbientEquator", "uAmbientGround", "uFogColor", "uFogParams", "uCameraPos",
                             "uViewportRect", "uWaterTop", "uWaterBot"})
        program.locations[name] = gl.GetUniformLocation(program.id, name);
    return &program;
}

// Frames are drawn into this buffer and not into the window's own, so ReadPixels works the same
// with and without a window, and Present can place the picture between bars. Render buffers
// suffice because the picture is only blitted or read back, never sampled. The new frame buffer
// stays bound.
bool GlRenderer::CreateFramebuffer(std::string* error) {
    gl.GenFramebuffers(1, &framebuffer);
    gl.GenRenderbuffers(1, &colorBuffer);
    gl.GenRenderbuffers(1, &depthBuffer);
    gl.BindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, frameWidth, frameHeight);
    gl.BindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, frameWidth, frameHeight);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        if (error)
            *error = "the frame buffer of " + std::to_string(frameWidth) + "x" + std::to_string(frameHeight) +
                     " is not complete";
        return false;
    }
    return true;
}

// The names are set to 0 so that a second call deletes nothing and CreateFramebuffer starts
// afresh.
void GlRenderer::DestroyFramebuffer() {
    if (framebuffer) gl.DeleteFramebuffers(1, &framebuffer);
    if (colorBuffer) gl.DeleteRenderbuffers(1, &colorBuffer);
    if (depthBuffer) gl.DeleteRenderbuffers(1, &depthBuffer);
    framebuffer = colorBuffer = depthBuffer = 0;
}

// The frame buffer is thrown away and made again at the new size. Sizes below 1, as from a
// minimised window, become 1, and an unchanged size costs nothing.
void GlRenderer::Resize(int width, int height) {
    width = std::max(1, width), height = std::max(1, height);
    if (width == frameWidth && height == frameHeight) return;
    SDL_GL_MakeCurrent(window, context);
    DestroyFramebuffer();
    frameWidth = width, frameHeight = height;
    std::string error;
    if (!CreateFramebuffer(&error)) Log::Error("Renderer: " + error);
    Screen::SetSize(frameWidth, frameHeight);
}

// With a visible window the frame keeps the phone's shape inside it; without one there is nothing
// to fit into, and the size is taken as it is.
void GlRenderer::FitToWindow(int windowWidth, int windowHeight) {
    if (!visibleWindow) {
        Resize(windowWidth, windowHeight);
        return;
    }
    // Kept as a member because Present needs the position of the area too, not just its size.
    windowArea = Letterbox::Fit(windowWidth, windowHeight, phoneWidth, phoneHeight);
    Resize(windowArea.width, windowArea.height);
}

Letterbox GlRenderer::WindowArea() const {
    return windowArea;
}

// 0 stands for no visible window; SDL gives no window that id.
uint32_t GlRenderer::windowId() const {
    return visibleWindow && window ? SDL_GetWindowID(window) : 0;
}

// Returns the GPU copy of a mesh, sending it only when it is new or its version has changed. Null
// for a missing mesh or one without vertices or indices. Draw items hold on to the pointer while
// further meshes are uploaded, so `meshes` must be a container that keeps its elements in place as
// it grows.
GlRenderer::GpuMesh* GlRenderer::Upload(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->vertices.empty() || mesh->indices.empty()) return nullptr;
    GpuMesh& gpu = meshes[mesh->id()];
    gpu.meshId = mesh->id();
    if (gpu.vao && gpu.version == mesh->version()) return &gpu;
    // Done once per mesh. A new version refills the same buffers, so the attribute pointers
    // recorded here stay right.
    if (!gpu.vao) {
        gl.GenVertexArrays(1, &gpu.vao);
        gl.GenBuffers(1, &gpu.vbo);
        gl.GenBuffers(1, &gpu.ebo);
        gl.BindVertexArray(gpu.vao);
        gl.BindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        // Recorded in the vertex array, so DrawBatch gets the indices just by binding the array.
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
        VertexAttribute(gl, 0, 3, GL_FLOAT, false, sizeof(MeshVertex), offsetof(MeshVertex, position));
        VertexAttribute(gl, 1, 3, GL_FLOAT, false, sizeof(MeshVertex), offsetof(MeshVertex, normal));
        VertexAttribute(gl, 2, 4, GL_FLOAT, false, sizeof(MeshVertex), offsetof(MeshVertex, color));
        VertexAttribute(gl, 3, 2, GL_FLOAT, false, sizeof(MeshVertex), offsetof(MeshVertex, uv));
        // The instance attributes step once per instance; DrawBatch points them into the
        // instance buffer.
        for (GLuint i = 0; i < InstanceAttributes; ++i) {
            gl.EnableVertexAttribArray(FirstInstanceAttribute + i);
            gl.VertexAttribDivisor(FirstInstanceAttribute + i, 1);
        }
    }
    // Normals, colours and texture coordinates may be shorter than the positions: a vertex without
    // one points up, is white or takes (0, 0).
    std::vector<MeshVertex> vertices(mesh->vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vector3& p = mesh->vertices[i];
        Vector3 n = i < mesh->normals.size() ? mesh->normals[i] : Vec::Up;
        Color c = i < mesh->colors.size() ? mesh->colors[i] : Color(1, 1, 1, 1);
        Vector2 uv = i < mesh->uv.size() ? mesh->uv[i] : Vector2(0.0f);
        vertices[i] = MeshVertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}, {c.r, c.g, c.b, c.a}, {uv.x, uv.y}};
    }
    // Indices past the vertex list would read outside the buffer on the GPU; drop those triangles.
    std::vector<uint32_t> indices;
    // One or two indices left over at the end are ignored: 8 indices give two triangles. With 4
    // vertices, a triangle that names index 4 is dropped whole.
    indices.reserve(mesh->indices.size());
    for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
        uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
        if (a < vertices.size() && b < vertices.size() && c < vertices.size())
            indices.insert(indices.end(), {a, b, c});
    }
    // The array must be bound before the index data is sent, since GL_ELEMENT_ARRAY_BUFFER means
    // the buffer of whichever array is bound.
    gl.BindVertexArray(gpu.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                  vertices.data(), GL_STATIC_DRAW);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                  indices.data(), GL_STATIC_DRAW);
    gpu.owner = mesh;
    gpu.version = mesh->version();
    // Can be 0 when every triangle was dropped; AddInstance leaves such a mesh out.
    gpu.indexCount = static_cast<GLsizei>(indices.size());
    gpu.vertexCount = vertices.size();
    // The bounding sphere used for culling: centred in the box around the vertices and reaching to
    // the farthest of them. Vertices at x = 0 and x = 4 on one line give centre 2 and radius 2.
    Vector3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const Vector3& p : mesh->vertices) low = glm::min(low, p), high = glm::max(high, p);
    gpu.boundsCenter = (low + high) * 0.5f;
    gpu.boundsRadius = 0.0f;
    for (const Vector3& p : mesh->vertices)
        gpu.boundsRadius = std::max(gpu.boundsRadius, glm::length(p - gpu.boundsCenter));
    return &gpu;
}

// Returns the GL name of a texture, sending the pixels when it is new or has changed. 0 means that
// there is nothing to sample, and callers then choose a program without a texture. An upload
// leaves the texture bound to unit 0, so callers bind what they draw with afterwards.
GLuint GlRenderer::Upload(const std::shared_ptr<const Texture>& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return 0;
    GpuTexture& gpu = textures[texture->id()];
    if (gpu.id && gpu.version == texture->version()) return gpu.id;
    if (!gpu.id) gl.GenTextures(1, &gpu.id);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, gpu.id);
    // Rows are packed without gaps. With GL's default of 4, a one-byte texture 3 texels wide would
    // be read as if each row took 4 bytes.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (texture->format() == TextureFormat::Coverage8 && kWebGl) {
        // No swizzle in WebGL: the coverage goes up as the alpha of white texels.
        std::vector<uint8_t> white(texture->pixels().size() * 4, 255);
        // Every byte started as 255, so just the fourth of each texel is replaced.
        for (size_t i = 0; i < texture->pixels().size(); ++i) white[i * 4 + 3] = texture->pixels()[i];
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                      GL_UNSIGNED_BYTE, white.data());
    } else if (texture->format() == TextureFormat::Coverage8) {
        // One byte a texel in the driver too; sampled as white with that alpha, as an RGBA
        // texture of the same coverage would be.
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture->width(), texture->height(), 0, GL_RED,
                      GL_UNSIGNED_BYTE, texture->pixels().data());
        // Red, green and blue read as one, and alpha reads the stored channel. The loop below can
        // add `channel` because the four swizzle parameters have consecutive values.
        const GLint whiteWithAlpha[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        for (int channel = 0; channel < 4; ++channel)
            gl.TexParameteri(GL_TEXTURE_2D, static_cast<GLenum>(GL_TEXTURE_SWIZZLE_R + channel),
                             whiteWithAlpha[channel]);
    } else {
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                      GL_UNSIGNED_BYTE, texture->pixels().data());
    }
    GLint filter = texture->linearFilter() ? GL_LINEAR : GL_NEAREST;
    // Only level 0 is sent. GL's default minifying filter expects mipmaps, and without this line
    // the texture would count as incomplete and not be sampled.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The driver keeps its own copy; a painted texture paints its pixels again if read.
    texture->ReleasePaintedPixels();
    gpu.owner = texture;
    gpu.version = texture->version();
    return gpu.id;
}

// The caches refer to meshes and textures without keeping them alive, so this is where GPU copies
// of vanished ones are freed. Needs the context current, and must not run while draw items still
// point into `meshes`; RenderFrame calls it after all drawing is done.
void GlRenderer::ForgetDeadResources() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.owner.expired()) {
            gl.DeleteVertexArrays(1, &it->second.vao);
            gl.DeleteBuffers(1, &it->second.vbo);
            gl.DeleteBuffers(1, &it->second.ebo);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.owner.expired()) {
            gl.DeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Draws one frame into the frame buffer; Present shows it. The scene's components are collected
// once, and each camera, including those met inside the overlay, picks from the same lists.
void GlRenderer::RenderFrame(Scene& scene, const DrawList2D& overlay) {
    SDL_GL_MakeCurrent(window, context);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.Viewport(0, 0, frameWidth, frameHeight);
    // Clears obey the scissor box and the depth mask, so both are reset first; otherwise state
    // left by an earlier pass could keep parts of the old frame.
    gl.Disable(GL_SCISSOR_TEST);
    gl.DepthMask(GL_TRUE);
    gl.ClearColor(0, 0, 0, 1);
    gl.ClearDepthToFar();
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    meshDraws = MeshDrawCounts{};
    SceneLists lists;
    scene.ForEachLiveComponent([&](Component& component) {
        if (auto* mesh = dynamic_cast<MeshRenderer*>(&component))
            lists.meshes.push_back(mesh);
        else if (auto* line = dynamic_cast<LineRenderer*>(&component))
            lists.lines.push_back(line);
        else if (auto* particles = dynamic_cast<ParticleSystem*>(&component))
            lists.particles.push_back(particles);
    });
    std::vector<Camera*> cameras = Camera::allCameras();
    // A stable sort, so cameras of equal depth keep the creation order that allCameras gives.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* camera : cameras)
        if (!camera->drawnInUI) RenderCamera(*camera, lists);

    DrawOverlay(overlay, lists);
    gl.BindVertexArray(0);
    // Off screen nothing swaps: without a flush a software driver keeps binning frame after
    // frame into one ever larger scene before it rasterises any of it.
    if (!visibleWindow) gl.Flush();
    if (!kWebGl) frameFences.push_back(gl.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    // Holds the CPU back until the GPU has finished the oldest frame, so that no more than
    // FramesInFlight frames are queued. The wait gives up after 10 seconds and the fence is
    // dropped either way, so a stuck driver slows the game but does not stop it for good.
    while (frameFences.size() > FramesInFlight) {
        constexpr GLuint64 kSecond = 1000000000ull;
        gl.ClientWaitSync(frameFences.front(), GL_SYNC_FLUSH_COMMANDS_BIT, 10 * kSecond);
        gl.DeleteSync(frameFences.front());
        frameFences.pop_front();
    }
    // Going through the caches each frame would be wasted work, so it is done on every 120th.
    if (++framesRendered % 120 == 0) ForgetDeadResources();
}

// Draws the scene as one camera sees it: clear, cull, sort, group into instanced batches, then
// draw opaque meshes, sky, transparent meshes and billboards. Called from RenderFrame and in the
// middle of DrawOverlay, so it sets the state it needs and assumes none.
void GlRenderer::RenderCamera(Camera& camera, const SceneLists& lists) {
    const RenderSettings& settings = RenderSettings::Active();
    gl.Viewport(0, 0, frameWidth, frameHeight);
    gl.Disable(GL_SCISSOR_TEST);
    gl.DepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::SolidColor:
        // A sky camera clears to its background colour as well, which is what shows when the
        // settings have no skybox.
        case CameraClearFlags::Skybox: {
            const Color& c = camera.backgroundColor;
            gl.ClearColor(c.r, c.g, c.b, 1.0f);
            gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth:
            gl.Clear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    Vector3 eye = camera.transform().position();
    // The six planes of the view (x, y and z within -w..w), pointing inwards.
    Matrix4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
    std::array<Vector4, 6> planes;
    // glm stores matrices by column, so a row is gathered from the same element of each column.
    Vector4 rowW(viewProj[0][3], viewProj[1][3], viewProj[2][3], viewProj[3][3]);
    for (int axis = 0; axis < 3; ++axis) {
        Vector4 row(viewProj[0][axis], viewProj[1][axis], viewProj[2][axis], viewProj[3][axis]);
        // A point is inside when w + x >= 0 and w - x >= 0, and likewise for y and z, so the sum
        // and the difference of the rows are the two planes of each axis.
        planes[static_cast<size_t>(axis * 2)] = rowW + row;
        planes[static_cast<size_t>(axis * 2 + 1)] = rowW - row;
    }
    // The planes are not normalised, so the radius is scaled by the length of the plane's normal
    // instead. A sphere is rejected only when wholly behind one plane: with a unit normal, a
    // centre 2 behind is kept at radius 3 and dropped at radius 1. A few spheres near the corners
    // pass although they are out of view.
    auto inView = [&](const Vector3& center, float radius) {
        for (const Vector4& plane : planes)
            if (glm::dot(Vector3(plane), center) + plane.w < -radius * glm::length(Vector3(plane)))
                return false;
        return true;
    };
    std::vector<DrawItem> opaque, transparent;
    for (MeshRenderer* renderer : lists.meshes) {
        if (!renderer->mesh || !camera.IsLayerVisible(renderer->gameObject().layer)) continue;
        // The full mesh is uploaded even when a simpler one is drawn later, because its bounds
        // decide culling and detail.
        GpuMesh* gpu = Upload(renderer->mesh);
        if (!gpu) continue;
        Matrix4 model = renderer->transform().localToWorldMatrix();
        Vector3 center = Vector3(model * Vector4(gpu->boundsCenter, 1.0f));
        // The longest axis of the transform stretches the sphere: a scale of (1, 2, 1) doubles the
        // radius, which is too large along the other axes but never too small.
        float scale = std::max(
            {glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))});
        float radius = gpu->boundsRadius * scale;
        // Room for what the vertex shader adds: a fish's sway, the swell of the water.
        if (!inView(center, radius * 1.25f + 0.5f)) continue;
        if (!renderer->detailLevels.empty()) {
            const std::shared_ptr<Mesh>& drawn =
                LevelOfDetail::MeshFor(*renderer, LevelOfDetail::ScreenShare(camera, center, radius));
            // From here on only the mesh to draw changes; centre and radius stay those of the full
            // mesh.
            if (drawn != renderer->mesh) gpu = Upload(drawn);
            if (!gpu) continue;
        }
        // Measured to the object's origin, not to the middle of its bounds, so the origin decides
        // the order of transparent meshes.
        float distance = Vec::Distance(eye, renderer->transform().position());
        // A renderer faded by its own colour counts as transparent even if its material is not.
        bool blended =
            (renderer->material && renderer->material->transparent) || renderer->color().a < 0.999f;
        (blended ? transparent : opaque).push_back({renderer, gpu, distance});
    }
    // The water lies under the rest of the opaque scene: drawn after it, the depth test spares
    // the shading of the water pixels that boats and fish cover, and the picture is the same.
    std::stable_partition(opaque.begin(), opaque.end(), [](const DrawItem& item) {
        return !item.renderer->material || item.renderer->material->kind != MaterialKind::Water;
    });
    // Transparent meshes write no depth, so what lies behind must already be in the picture when
    // they are blended over it.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

    // Opaque renderers that draw the same way share one call (the depth test sorts them out);
    // transparent ones keep their back-to-front order, so only neighbours share.
    std::vector<MeshBatch> opaqueBatches, transparentBatches;
    std::vector<std::vector<InstanceLayout>> opaqueInstances, transparentInstances;
    // Textures are uploaded during this grouping too, so no upload disturbs the bindings once the
    // batches are being drawn.
    for (const DrawItem& item : opaque)
        AddInstance(*item.renderer, *item.gpu, opaqueBatches, opaqueInstances, false);
    for (const DrawItem& item : transparent)
        AddInstance(*item.renderer, *item.gpu, transparentBatches, transparentInstances, true);
    // Strings the members of all batches together so that one buffer serves the camera, and each
    // batch is a run in it: batches of 3 and 2 instances start at 0 and 3.
    instances.clear();
    for (auto [batches, members] :
         {std::pair{&opaqueBatches, &opaqueInstances}, std::pair{&transparentBatches, &transparentInstances}})
        for (size_t b = 0; b < batches->size(); ++b) {
            (*batches)[b].first = instances.size();
            instances.insert(instances.end(), (*members)[b].begin(), (*members)[b].end());
        }
    // Stays 0 when there is nothing to draw; then there are no batches either, so it is never
    // bound.
    GLuint instanceBuffer = 0;
    if (!instances.empty())
        instanceBuffer = FillStream(instanceStream, GL_ARRAY_BUFFER, instances.data(),
                                    instances.size() * sizeof(InstanceLayout));

    gl.Enable(GL_DEPTH_TEST);
    // Less or equal, not less: the sky lies at the far plane, the very value the depth buffer was
    // cleared to.
    gl.DepthFunc(GL_LEQUAL);
    gl.FrontFace(GL_CW);  // front faces wind clockwise in our left-handed space
    gl.CullFace(GL_BACK);
    gl.Disable(GL_BLEND);
    gl.DepthMask(GL_TRUE);
    // Starts with no program chosen and no uniforms marked as set. Uniform values live on in the
    // programs, so without this reset a second camera would draw with the first one's matrices.
    framePrograms = FramePrograms{&camera, &settings, -1, {}};
    for (const MeshBatch& batch : opaqueBatches) DrawBatch(batch, instanceBuffer);
    // The sky after the opaque meshes, at the far plane behind them: it shades only the
    // pixels they left uncovered (at sea the water covers the whole view).
    if (camera.clearFlags == CameraClearFlags::Skybox && settings.skybox) DrawSky(camera, settings);
    gl.Enable(GL_BLEND);
    // Colour blends by source alpha while alpha itself builds up: 0.5 over 0.5 gives 0.5 + 0.5 *
    // 0.5 = 0.75.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still hidden by opaque ones but do not hide each other.
    gl.DepthMask(GL_FALSE);
    framePrograms.current = -1;  // the sky changed the program
    for (const MeshBatch& batch : transparentBatches) DrawBatch(batch, instanceBuffer);
    DrawBillboards(camera, lists);
    // Depth writing goes back on, since later clears would otherwise leave the depth buffer as it
    // is.
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_DEPTH_TEST);
}

// Fills the view with the triangle made in Init. It leaves its own program bound and culling off,
// which is why RenderCamera forgets the current program afterwards and DrawBatch sets culling for
// each batch.
void GlRenderer::DrawSky(Camera& camera, const RenderSettings& settings) {
    const SkyMaterial& sky = *settings.skybox;
    Matrix4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.DepthMask(GL_FALSE);
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_BLEND);
    gl.UseProgram(skyProgram.id);
    gl.UniformMatrix4fv(skyProgram["uInverseViewProj"], 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProj)));
    SetColor4(gl, skyProgram["uTopColor"], sky.topColor);
    SetColor4(gl, skyProgram["uHorizonColor"], sky.horizonColor);
    SetColor4(gl, skyProgram["uBottomColor"], sky.bottomColor);
    gl.Uniform1f(skyProgram["uExponent"], sky.exponent);
    gl.BindVertexArray(skyVao);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
}

// Sets what is the same for all batches of a camera. The uniforms go to the program in use, so `p`
// must have been made current first.
void GlRenderer::SetFrameUniforms(Program& p, Camera& camera, const RenderSettings& settings) {
    Matrix4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
    gl.UniformMatrix4fv(p["uViewProj"], 1, GL_FALSE, glm::value_ptr(viewProj));
    gl.Uniform1f(p["uTime"], Time::time());
    gl.Uniform1i(p["uTexture"], 0);
    // The settings give the direction in which the sunlight travels, and the uniform takes the way
    // back to the sun: (0, -1, 0) becomes (0, 1, 0).
    Vector3 toLight = -Vec::Normalized(settings.sunDirection);
    gl.Uniform3f(p["uLightDir"], toLight.x, toLight.y, toLight.z);
    float k = settings.sunIntensity;
    gl.Uniform3f(p["uLightColor"], settings.sunColor.r * k, settings.sunColor.g * k, settings.sunColor.b * k);
    Color sky, equator, ground;
    settings.AmbientColors(sky, equator, ground);
    SetColor3(gl, p["uAmbientSky"], sky);
    SetColor3(gl, p["uAmbientEquator"], equator);
    SetColor3(gl, p["uAmbientGround"], ground);
    SetColor4(gl, p["uFogColor"], settings.fogColor);
    // The shader receives the mode as a number: 0 for none, 1 for linear, 2 for exponential and 3
    // for what remains.
    float fogMode = !settings.fog                              ? 0.0f
                    : settings.fogMode == FogMode::Linear      ? 1.0f
                    : settings.fogMode == FogMode::Exponential ? 2.0f
                                                               : 3.0f;
    gl.Uniform4f(p["uFogParams"], fogMode, settings.fogStartDistance, settings.fogEndDistance,
                 settings.fogDensity);
    Vector3 eye = camera.transform().position();
    gl.Uniform3f(p["uCameraPos"], eye.x, eye.y, eye.z);
    gl.Uniform4f(p["uViewportRect"], 0.0f, 0.0f, static_cast<float>(frameWidth),
                 static_cast<float>(frameHeight));
    SetColor4(gl, p["uWaterTop"], Shader::GetGlobalColor("_WaterGradientTopColor"));
    SetColor4(gl, p["uWaterBot"], Shader::GetGlobalColor("_WaterGradientBotColor"));
}

// Adds one renderer to a batch that draws the same way, or opens a new one. `batches` and
// `members` run in parallel: members[i] holds the instances of batches[i], and the caller later
// joins them and fills in `first`.
void GlRenderer::AddInstance(MeshRenderer& renderer, GpuMesh& gpu, std::vector<MeshBatch>& batches,
                             std::vector<std::vector<InstanceLayout>>& members, bool onlyTheLast) {
    if (gpu.indexCount == 0) return;
    const Material* material = renderer.material.get();
    MaterialKind kind = material ? material->kind : MaterialKind::Lit;
    Matrix4 model = renderer.transform().localToWorldMatrix();
    MeshBatch wanted{};
    wanted.gpu = &gpu;
    // 0 for no material or no usable texture; it is part of what makes two draws alike and selects
    // the variant without a texture.
    wanted.texture = material ? Upload(material->texture) : 0;
    // Water shows from below as well, so it is never culled. An unlit double-sided material keeps
    // kind 1 below, because with no lighting it needs only the culling turned off.
    wanted.doubleSided = (material && material->doubleSided) || kind == MaterialKind::Water;
    // Lighting both sides of a surface costs a second colour at every vertex.
    wanted.kind = kind == MaterialKind::Unlit   ? 1
                  : kind == MaterialKind::Water ? 2
                  : wanted.doubleSided          ? 3
                                                : 0;
    // A mirrored transform turns the winding around.
    wanted.mirrored = glm::determinant(glm::mat3(model)) < 0.0f;

    InstanceLayout instance{};
    std::memcpy(instance.model, glm::value_ptr(model), sizeof instance.model);
    // Normals take the inverse transpose so that they stay at right angles to a surface scaled
    // unevenly: a scale of 2 along x turns into a factor of 0.5 for the normal's x.
    glm::mat3 normalMatrix = glm::mat3(glm::transpose(glm::inverse(model)));
    std::memcpy(instance.normal, glm::value_ptr(normalMatrix), sizeof instance.normal);
    Color color = renderer.color();
    instance.color[0] = color.r, instance.color[1] = color.g, instance.color[2] = color.b,
    instance.color[3] = color.a;
    // Passed per instance and not as uniforms, so renderers with different values can still share
    // a draw call.
    instance.swimAndWater[0] = renderer.GetFloat("_SwimmingPower");
    instance.swimAndWater[1] = renderer.GetFloat("_UseWater");

    // The size of the list stands for "not found". For draws alike in the order A, B, A, opaque
    // grouping gives two batches, while onlyTheLast gives three and so keeps the order.
    size_t found = batches.size();
    if (onlyTheLast) {
        if (!batches.empty() && batches.back().SameDraw(wanted)) found = batches.size() - 1;
    } else {
        for (size_t b = 0; b < batches.size() && found == batches.size(); ++b)
            if (batches[b].SameDraw(wanted)) found = b;
    }
    if (found == batches.size()) {
        // Both lists grow together, or their indices would no longer match.
        batches.push_back(wanted);
        members.emplace_back();
    }
    ++batches[found].count;
    members[found].push_back(instance);
}

// Draws one run of the instance buffer with a single call. Relies on RenderCamera having set
// framePrograms for this camera and on the buffer being filled already.
void GlRenderer::DrawBatch(const MeshBatch& batch, GLuint instanceBuffer) {
    const int index = MeshProgramIndex(batch.kind, batch.texture != 0, framePrograms.settings->fog);
    if (framePrograms.current != index) {
        Program* program = MeshProgram(index, nullptr);
        if (!program) return;  // logged when it failed
        gl.UseProgram(program->id);
        framePrograms.current = index;
        // Switching back to a program used earlier for this camera finds its uniforms still in
        // place, so they are sent once per program and camera.
        if (!framePrograms.uniformsSet[static_cast<size_t>(index)]) {
            SetFrameUniforms(*program, *framePrograms.camera, *framePrograms.settings);
            framePrograms.uniformsSet[static_cast<size_t>(index)] = true;
        }
    }
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, batch.texture);
    if (batch.doubleSided)
        gl.Disable(GL_CULL_FACE);
    else
        gl.Enable(GL_CULL_FACE);
    // A mirrored model turns its triangles over, so without this its outside would be culled and
    // its inside shown.
    gl.FrontFace(batch.mirrored ? GL_CCW : GL_CW);
    gl.BindVertexArray(batch.gpu->vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // GL 3.3 has no draw call that begins at a given instance, so the attribute pointers are moved
    // instead: a batch whose `first` is 3 starts three InstanceLayouts into the buffer.
    size_t base = batch.first * sizeof(InstanceLayout);
    // A matrix attribute takes one location per column: the model uses 4 to 7, the normal matrix 8
    // to 10, and colour and values follow at 11 and 12.
    for (GLuint column = 0; column < 4; ++column)
        gl.VertexAttribPointer(FirstInstanceAttribute + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceLayout),
                               reinterpret_cast<const void*>(base + offsetof(InstanceLayout, model) +
                                                             column * 4 * sizeof(float)));
    for (GLuint column = 0; column < 3; ++column)
        gl.VertexAttribPointer(FirstInstanceAttribute + 4 + column, 3, GL_FLOAT, GL_FALSE,
                               sizeof(InstanceLayout),
                               reinterpret_cast<const void*>(base + offsetof(InstanceLayout, normal) +
                                                             column * 3 * sizeof(float)));
    gl.VertexAttribPointer(FirstInstanceAttribute + 7, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceLayout),
                           reinterpret_cast<const void*>(base + offsetof(InstanceLayout, color)));
    gl.VertexAttribPointer(FirstInstanceAttribute + 8, 2, GL_FLOAT, GL_FALSE, sizeof(InstanceLayout),
                           reinterpret_cast<const void*>(base + offsetof(InstanceLayout, swimAndWater)));
    gl.DrawElementsInstanced(GL_TRIANGLES, batch.gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                             static_cast<GLsizei>(batch.count));
    ++meshDraws.calls;
    meshDraws.instances += batch.count;
    meshDraws.vertices += batch.gpu->vertexCount * batch.count;
    meshDraws.triangles += static_cast<size_t>(batch.gpu->indexCount / 3) * batch.count;
    meshDraws.instancesByMesh[batch.gpu->meshId] += batch.count;
    gl.FrontFace(GL_CW);
}

// Copies data into the next buffer of the stream and leaves it bound to `target`. Going round
// several buffers avoids writing into one the GPU may still be reading from the draw before. The
// returned id changes from call to call, so attribute pointers must be set again after each fill.
GLuint GlRenderer::FillStream(StreamBuffer& stream, GLenum target, const void* data, size_t bytes) {
    stream.turn = (stream.turn + 1) % StreamBuffer::Turns;
    GLuint id = stream.ids[stream.turn];
    size_t& capacity = stream.capacity[stream.turn];
    gl.BindBuffer(target, id);
    if (bytes > capacity) {
        // Grow by half again, so a frame that needs a little more does not grow it every time.
        capacity = std::max(bytes, capacity + capacity / 2);
        // From a capacity of 1000 bytes, a need of 1100 allocates 1500 and a need of 2000
        // allocates 2000. Null data only reserves the space; the old contents are lost, which is
        // fine as they are about to be replaced.
        gl.BufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) gl.BufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    return id;
}

// Builds the line ribbons and particle quads as world-space triangles and draws them from one
// buffer. Expects blending on and depth writing off, as RenderCamera leaves them after the
// transparent meshes.
void GlRenderer::DrawBillboards(Camera& camera, const SceneLists& lists) {
    Vector3 eye = camera.transform().position();
    Vector3 right = camera.transform().right(), up = camera.transform().up();
    std::vector<BillboardVertex> lineVertices, particleVertices;
    auto push = [](std::vector<BillboardVertex>& out, const Vector3& p, const Color& c, float u, float v) {
        out.push_back(BillboardVertex{{p.x, p.y, p.z}, {c.r, c.g, c.b, c.a}, {u, v}});
    };
    std::vector<LineRenderer::RibbonVertex> ribbon;
    for (LineRenderer* line : lists.lines) {
        if (!camera.IsLayerVisible(line->gameObject().layer)) continue;
        // The list is reused for each line, and clearing it keeps the vertices of the line before
        // from being pushed a second time.
        ribbon.clear();
        line->BuildRibbon(eye, ribbon);
        for (const auto& v : ribbon) push(lineVertices, v.position, v.color, 0.5f, 0.5f);
    }
    std::vector<ParticleSystem::DrawParticle> drawParticles;
    for (ParticleSystem* system : lists.particles) {
        if (!camera.IsLayerVisible(system->gameObject().layer)) continue;
        // All systems go into one list, so particles of different systems are sorted against each
        // other as well.
        system->CollectDrawParticles(drawParticles);
    }
    std::stable_sort(drawParticles.begin(), drawParticles.end(), [&](const auto& a, const auto& b) {
        return Vec::Distance(eye, a.position) > Vec::Distance(eye, b.position);
    });
    for (const auto& particle : drawParticles) {
        // Half the size each way from the centre: a particle of size 2 reaches 1 to each side.
        // Using the camera's own axes keeps the quad parallel to the screen.
        Vector3 r = right * (particle.size * 0.5f), u = up * (particle.size * 0.5f);
        Vector3 bl = particle.position - r - u, tl = particle.position - r + u;
        Vector3 tr = particle.position + r + u, br = particle.position + r - u;
        push(particleVertices, bl, particle.color, 0, 0);
        push(particleVertices, tl, particle.color, 0, 1);
        push(particleVertices, tr, particle.color, 1, 1);
        push(particleVertices, bl, particle.color, 0, 0);
        push(particleVertices, tr, particle.color, 1, 1);
        push(particleVertices, br, particle.color, 1, 0);
    }
    if (lineVertices.empty() && particleVertices.empty()) return;

    Matrix4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
    gl.UseProgram(billboardProgram.id);
    gl.UniformMatrix4fv(billboardProgram["uViewProj"], 1, GL_FALSE, glm::value_ptr(viewProj));
    gl.Disable(GL_CULL_FACE);
    gl.BindVertexArray(streamVao);
    // Lines first, then particles, in one buffer.
    size_t lineCount = lineVertices.size();
    // The count was taken before this append, so it marks where the particles begin: after 12 line
    // vertices they start at vertex 12.
    lineVertices.insert(lineVertices.end(), particleVertices.begin(), particleVertices.end());
    FillStream(billboardStream, GL_ARRAY_BUFFER, lineVertices.data(),
               lineVertices.size() * sizeof(BillboardVertex));
    // Set on each call, because FillStream has moved on to another buffer.
    VertexAttribute(gl, 0, 3, GL_FLOAT, false, sizeof(BillboardVertex), offsetof(BillboardVertex, position));
    VertexAttribute(gl, 1, 4, GL_FLOAT, false, sizeof(BillboardVertex), offsetof(BillboardVertex, color));
    VertexAttribute(gl, 2, 2, GL_FLOAT, false, sizeof(BillboardVertex), offsetof(BillboardVertex, uv));
    if (lineCount > 0) {
        gl.Uniform1i(billboardProgram["uRound"], 0);
        gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lineCount));
    }
    if (!particleVertices.empty()) {
        gl.Uniform1i(billboardProgram["uRound"], 1);
        gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(lineCount),
                      static_cast<GLsizei>(particleVertices.size()));
    }
}

// Sets all the state that overlay drawing needs. DrawOverlay calls it at the start and again after
// each camera pass; binding the overlay's vertex array brings back its vertex pointers and index
// buffer without another upload.
void GlRenderer::BeginOverlay() {
    gl.Viewport(0, 0, frameWidth, frameHeight);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_BLEND);
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (Program* program : {&flatOverlayProgram, &texturedOverlayProgram}) {
        gl.UseProgram(program->id);
        gl.Uniform2f((*program)["uScreenSize"], static_cast<float>(frameWidth),
                     static_cast<float>(frameHeight));
    }
    // Works because the loop ends with the textured program in use; with the order of the loop
    // changed, this would set the uniform on the wrong program.
    gl.Uniform1i(texturedOverlayProgram["uTexture"], 0);
    gl.UseProgram(texturedOverlayProgram.id);
    gl.BindVertexArray(overlayVao);
}

// Uploads the whole list once, then walks its commands in order, each drawing a range of the
// shared indices or handing over to a camera.
void GlRenderer::DrawOverlay(const DrawList2D& overlay, const SceneLists& lists) {
    if (overlay.Commands().empty()) return;
    BeginOverlay();
    // Must match the program BeginOverlay leaves in use, or a needed switch would be skipped
    // below.
    Program* current = &texturedOverlayProgram;
    FillStream(overlayVertexStream, GL_ARRAY_BUFFER, overlay.Vertices().data(),
               overlay.Vertices().size() * sizeof(Vertex2D));
    VertexAttribute(gl, 0, 2, GL_FLOAT, false, sizeof(Vertex2D), offsetof(Vertex2D, x));
    VertexAttribute(gl, 1, 2, GL_FLOAT, false, sizeof(Vertex2D), offsetof(Vertex2D, u));
    // Normalised, so the bytes 0 to 255 arrive in the shader as 0 to 1.
    VertexAttribute(gl, 2, 4, GL_UNSIGNED_BYTE, true, sizeof(Vertex2D), offsetof(Vertex2D, r));
    // The element buffer binding belongs to the vertex array bound above.
    FillStream(overlayIndexStream, GL_ELEMENT_ARRAY_BUFFER, overlay.Indices().data(),
               overlay.Indices().size() * sizeof(uint32_t));
    for (const DrawCommand2D& command : overlay.Commands()) {
        if (command.camera) {
            // The camera may have been switched off since the list was built. The list holds a
            // plain pointer, so the camera itself must still exist.
            if (!command.camera->isActiveAndEnabled()) continue;
            gl.Disable(GL_SCISSOR_TEST);
            RenderCamera(*command.camera, lists);
            BeginOverlay();  // the scene pass left its own programs, buffers and state bound
            current = &texturedOverlayProgram;
            continue;
        }
        if (command.indexCount == 0) continue;
        if (command.clipped) {
            // Pixel edges: a clip from 10.0 to 20.0 covers pixels 10..19.
            int x0 = static_cast<int>(std::lround(command.clip.x));
            int y0 = static_cast<int>(std::lround(command.clip.y));
            int x1 = static_cast<int>(std::lround(command.clip.x + command.clip.width));
            int y1 = static_cast<int>(std::lround(command.clip.y + command.clip.height));
            // A clip that rounds to nothing, such as 10.2 to 10.4, hides its command entirely;
            // drawing it without a scissor box would show all of it.
            if (x1 <= x0 || y1 <= y0) continue;
            gl.Enable(GL_SCISSOR_TEST);
            gl.Scissor(x0, y0, x1 - x0, y1 - y0);
        } else {
            gl.Disable(GL_SCISSOR_TEST);
        }
        GLuint texture = Upload(command.texture);
        gl.ActiveTexture(GL_TEXTURE0);
        gl.BindTexture(GL_TEXTURE_2D, texture);
        Program* wanted = texture ? &texturedOverlayProgram : &flatOverlayProgram;
        if (wanted != current) gl.UseProgram(wanted->id);
        current = wanted;
        // GL wants the start in bytes: first index 6 becomes offset 24.
        gl.DrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<size_t>(command.firstIndex) * sizeof(uint32_t)));
    }
    gl.Disable(GL_SCISSOR_TEST);
    gl.Disable(GL_BLEND);
}

// Reads the last frame back as RGBA with the top row first, from the frame buffer and so without
// the window's bars. On an error it returns false and leaves `rgba` as it was.
bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba) {
    SDL_GL_MakeCurrent(window, context);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    size_t row = static_cast<size_t>(frameWidth) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(frameHeight));
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, frameWidth, frameHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (gl.GetError() != GL_NO_ERROR) return false;
    rgba.resize(bottomUp.size());
    // GL delivers the bottom row first, so the rows are turned over: in a frame 3 high, row 0
    // comes from row 2.
    for (int y = 0; y < frameHeight; ++y)
        std::memcpy(&rgba[static_cast<size_t>(y) * row],
                    &bottomUp[static_cast<size_t>(frameHeight - 1 - y) * row], row);
    // What the player sees is opaque, whatever alpha the blending left behind.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

// Copies the finished frame into the window and swaps. Does nothing without a visible window.
void GlRenderer::Present() {
    if (!visibleWindow) return;
    SDL_GL_MakeCurrent(window, context);
    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    // The bars: whatever the window's shape, the game's frame is shown whole and unstretched.
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl.Viewport(0, 0, drawableWidth, drawableHeight);
    // The blit below obeys the scissor box just as the clear does.
    gl.Disable(GL_SCISSOR_TEST);
    gl.ClearColor(0, 0, 0, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    // The window area counts rows from the top, GL from the bottom.
    const int bottom = drawableHeight - windowArea.y - windowArea.height;
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // In a drawable 1000 high, an area 700 high that starts 100 from the top has its bottom at
    // 1000 - 100 - 700 = 200.
    gl.BlitFramebuffer(0, 0, frameWidth, frameHeight, windowArea.x, bottom, windowArea.x + windowArea.width,
                       bottom + windowArea.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Leaves the off-screen frame bound for both reading and drawing, as the rest of the renderer
    // expects, instead of the window.
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    SDL_GL_SwapWindow(window);
}

}  // namespace engine
