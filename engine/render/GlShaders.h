#pragma once
// The renderer's shader sources. They are written against GLSL 3.30 core but use only what
// GLSL ES 3.00 has (explicit attribute locations, precision qualifiers, no ES-missing
// built-ins), so a phone build only swaps the version line (VersionLine).

namespace engine::GlShaders {

#ifdef __EMSCRIPTEN__
inline constexpr const char* VersionLine = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* VersionLine = "#version 330 core\n";
#endif

// Meshes: lit, unlit and water surfaces. Each way of drawing is its own program, compiled
// with KIND (0 lit, 1 unlit, 2 water, 3 lit on both sides), TEXTURED and FOG (0 or 1) defined,
// since a software rasteriser runs both sides of a branch on a uniform for every vertex
// and pixel. Meshes are lit at their vertices: their triangles are small on the screen.
extern const char* const MeshCommon;  // put before both mesh shaders, after the defines
extern const char* const MeshVertex;
extern const char* const MeshFragment;
// The gradient sky behind everything, from a full-screen triangle.
extern const char* const SkyVertex;
extern const char* const SkyFragment;
// Camera-facing geometry built on the CPU: line ribbons and particles (uRound softens quads into dots).
extern const char* const BillboardVertex;
extern const char* const BillboardFragment;
// The 2D overlay in screen pixels, compiled with TEXTURED 0 or 1.
extern const char* const OverlayVertex;
extern const char* const OverlayFragment;

}  // namespace engine::GlShaders
