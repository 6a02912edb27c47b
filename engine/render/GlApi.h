/*
 * Keeps one list of GL functions as a macro and expands it into a table of function pointers, so
 * the declaration of a pointer cannot drift from the list. The owner makes a context current,
 * calls Load once, and from then on calls GL through the members of GlApi. The one entry that
 * differs between desktop GL and WebGL is chosen by the preprocessor and slotted into the same
 * list, with a small wrapper so that callers need not know which of the two they have.
 */
#pragma once
// The OpenGL entry points the renderer uses, loaded through SDL_GL_GetProcAddress once a
// context is current. Only what the renderer calls is listed; a missing entry point makes
// Load fail with its name, so a driver without GL 3.3 is reported instead of crashing later.

#include <GL/glcorearb.h>

#include <string>

namespace engine {

// WebGL 2 is OpenGL ES 3.0: it clears depth with a float, has no texture swizzle, and the
// browser paces frames itself (a fence may not be waited on there).
#ifdef __EMSCRIPTEN__
inline constexpr bool kWebGl = true;
// Both the pointer type and the name differ between the platforms, so this entry has a macro of
// its own that REEL_GL_FUNCTIONS expands in its place. The parameter X is handed through, so
// whatever is done to the list is done to this entry too.
#define REEL_GL_CLEAR_DEPTH(X) X(PFNGLCLEARDEPTHFPROC, ClearDepthf)
#else
// Being a constant and not a macro, it can be tested in an ordinary if, whose two branches are
// then compiled on both platforms. Code that names ClearDepth or ClearDepthf cannot do that, since
// only one of them exists in a build.
inline constexpr bool kWebGl = false;
#define REEL_GL_CLEAR_DEPTH(X) X(PFNGLCLEARDEPTHPROC, ClearDepth)
#endif

// X receives the pointer type and the function's name without its gl prefix. A new entry point
// needs just one more line here, and its member follows from that; each line but the last must end
// in a backslash or the list is cut short there.
#define REEL_GL_FUNCTIONS(X)                                       \
    X(PFNGLGETSTRINGPROC, GetString)                               \
    X(PFNGLGETERRORPROC, GetError)                                 \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                           \
    X(PFNGLVIEWPORTPROC, Viewport)                                 \
    X(PFNGLSCISSORPROC, Scissor)                                   \
    X(PFNGLENABLEPROC, Enable)                                     \
    X(PFNGLDISABLEPROC, Disable)                                   \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)               \
    X(PFNGLDEPTHMASKPROC, DepthMask)                               \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                               \
    X(PFNGLCULLFACEPROC, CullFace)                                 \
    X(PFNGLFRONTFACEPROC, FrontFace)                               \
    X(PFNGLCLEARCOLORPROC, ClearColor)                             \
    REEL_GL_CLEAR_DEPTH(X)                                         \
    X(PFNGLCLEARPROC, Clear)                                       \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                           \
    X(PFNGLREADPIXELSPROC, ReadPixels)                             \
    X(PFNGLFINISHPROC, Finish)                                     \
    X(PFNGLFLUSHPROC, Flush)                                       \
    X(PFNGLFENCESYNCPROC, FenceSync)                               \
    X(PFNGLCLIENTWAITSYNCPROC, ClientWaitSync)                     \
    X(PFNGLDELETESYNCPROC, DeleteSync)                             \
    X(PFNGLGENTEXTURESPROC, GenTextures)                           \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                     \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                           \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                             \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                       \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                       \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                             \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                       \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                             \
    X(PFNGLBUFFERDATAPROC, BufferData)                             \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                       \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                   \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)             \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                   \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)   \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray) \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)           \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)           \
    X(PFNGLVERTEXATTRIB4FPROC, VertexAttrib4f)                     \
    X(PFNGLCREATESHADERPROC, CreateShader)                         \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                         \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                       \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                           \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                 \
    X(PFNGLDELETESHADERPROC, DeleteShader)                         \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                       \
    X(PFNGLATTACHSHADERPROC, AttachShader)                         \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                           \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                         \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)               \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                       \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                             \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)             \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                               \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                               \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                               \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                               \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                               \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)                 \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                 \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                         \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)       \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                             \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                   \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)             \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                   \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)   \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)     \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                 \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)           \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                 \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)           \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)

// The pointers start null, so a call made before Load goes through a null pointer. GlRenderer's
// destructor relies on that start value to tell what it may call after a failed set-up.
struct GlApi {
// Turns X(PFNGLCLEARPROC, Clear) into the member "PFNGLCLEARPROC Clear = nullptr;". It is
// undefined again right after use so that it does not spread to the files that include this
// header.
#define REEL_GL_DECLARE(type, name) type name = nullptr;
    REEL_GL_FUNCTIONS(REEL_GL_DECLARE)
#undef REEL_GL_DECLARE

    // Needs a current context. False with the first missing name in `error`.
    bool Load(std::string* error);

    // Sets the value that later depth clears write, where 1 is the far end of the depth range; it
    // clears nothing by itself.
    void ClearDepthToFar() {
#ifdef __EMSCRIPTEN__
        ClearDepthf(1.0f);
#else
        ClearDepth(1.0);
#endif
    }
};

}  // namespace engine
