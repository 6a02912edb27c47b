/*
 * Holds the GLSL text that the renderer's programs are built from: meshes, the sky, billboards and
 * the 2D overlay. The strings have no #version line and test FOG, KIND and TEXTURED without
 * defining them, so both must be put in front before compiling. MeshCommon has no main; its
 * uniforms and functions serve both mesh stages and must precede each. Work is moved from pixels
 * to vertices where it can be: most mesh kinds are lit and fogged per vertex, and only water is
 * shaded per pixel. The two stages of a program must be built with the same switches, or their
 * outputs and inputs no longer match.
 */
#include "engine/render/GlShaders.h"

namespace engine::GlShaders {

// FogAmount returns the share of fog colour: with linear fog from 10 to 30, a distance of 20 gives
// (30 - 20) / 20 = 0.5. The 1e-4 floor avoids dividing by zero when start equals end. Mode 0 is
// not tested and would take the linear path, so switching fog off depends on building with FOG 0.
// WaveSin takes radians; for pi/2 the turn is 0.25, the parabola gives 1 and the refinement leaves
// it at 1. Lighting expects unit vectors, since the height of the normal is itself the blend
// weight between the ambient colours.
const char* const MeshCommon = R"(
precision highp float;
uniform float uTime;
uniform vec3 uCameraPos;
uniform vec4 uFogParams;  // mode (0 off, 1 linear, 2 exp, 3 exp2), start, end, density
uniform vec3 uLightDir;   // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;

vec3 Ambient(vec3 n) {
    float up = n.y;
    return up >= 0.0 ? mix(uAmbientEquator, uAmbientSky, up) : mix(uAmbientEquator, uAmbientGround, -up);
}

vec3 Lighting(vec3 n) {
    return Ambient(n) + uLightColor * max(dot(n, uLightDir), 0.0);
}

// Without branches: a software rasteriser runs every side of a branch for every pixel.
float FogAmount(float d) {
#if FOG
    float linear = (uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-4);
    float x = uFogParams.w * d;
    float exponential = exp(-(uFogParams.x > 2.5 ? x * x : x));
    float visible = uFogParams.x < 1.5 ? linear : exponential;
    return 1.0 - clamp(visible, 0.0, 1.0);
#else
    return 0.0;
#endif
}

// Sine by a parabola refined once (off by at most 0.001): a software rasteriser spends most
// of the exact function's time in its range reduction.
float WaveSin(float x) {
    float turn = x * 0.15915494;
    turn -= floor(turn + 0.5);  // -0.5 .. 0.5 of a turn
    float y = 8.0 * turn - 16.0 * turn * abs(turn);
    return y + 0.225 * (y * abs(y) - y);
}
float WaveCos(float x) {
    return WaveSin(x + 1.5707963);
}
)";

// Attributes 4 to 12 must match the 31 floats of InstanceLayout in order and size. The sway fades
// in along the body: at z = 0.25 and ahead `tail` is 0 and the head stays still, at z = -0.75 it
// is 1, and it stops growing at 1.6. Water ignores the mesh's normals and takes the slope of the
// swell from heights half a unit to either side; the swell reads only x and z, so having raised
// world.y first does not disturb those samples. Kind 1 skips Lighting and keeps its plain colour.
const char* const MeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
// Per instance: every renderer drawn in one call brings its own.
layout(location = 4) in mat4 aModel;         // 4 to 7
layout(location = 8) in mat3 aNormalMatrix;  // 8 to 10
layout(location = 11) in vec4 aBaseColor;
layout(location = 12) in vec2 aSwimAndWater; // "_SwimmingPower", "_UseWater"
uniform mat4 uViewProj;
// Few outputs, as a software rasteriser sets up every one of them for every triangle: the
// vertex colour comes multiplied by the base colour (water takes the base colour alone)
// and lit (two-sided surfaces bring the colour of their back too); the fog of small meshes is taken at
// their vertices, and "_UseWater", the same at every vertex, rides along with it. Only the
// water needs its world position at every pixel.
#if KIND == 2
out vec3 vNormal;
#endif
out vec4 vColor;
#if KIND == 3
out vec3 vBackColor;  // lit from the other side
#endif
#if KIND == 2
out vec3 vWorldPos;
#else
out vec2 vFogAndWater;
#endif
#if TEXTURED
out vec2 vUv;
#endif

// Gentle swell of the sea: two crossing long waves.
float Swell(vec2 p, float t) {
    return sin(p.x * 0.35 + t * 1.3) * 0.07 + cos(p.y * 0.45 + t * 1.05) * 0.07;
}

void main() {
    vec3 local = aPosition;
    // A fish body sways more towards its tail (-z), travelling backwards along the body;
    // nothing else swims (a power of 0).
    float tail = clamp(0.25 - local.z, 0.0, 1.6);
    local.x += WaveSin(uTime * 9.0 - local.z * 5.0) * 0.07 * max(aSwimAndWater.x, 0.0) * tail;
    vec4 world = aModel * vec4(local, 1.0);
#if KIND == 2
    world.y += Swell(world.xz, uTime);
    float e = 0.5;
    float dx = Swell(world.xz + vec2(e, 0.0), uTime) - Swell(world.xz - vec2(e, 0.0), uTime);
    float dz = Swell(world.xz + vec2(0.0, e), uTime) - Swell(world.xz - vec2(0.0, e), uTime);
    vNormal = vec3(-dx / (2.0 * e), 1.0, -dz / (2.0 * e));
    vColor = aBaseColor;
    vWorldPos = world.xyz;
#else
    vColor = aBaseColor * aColor;
#if KIND == 0 || KIND == 3
    vec3 n = normalize(aNormalMatrix * aNormal);
#if KIND == 3
    vBackColor = vColor.rgb * Lighting(-n);
#endif
    vColor.rgb *= Lighting(n);
#endif
    vFogAndWater = vec2(FogAmount(length(uCameraPos - world.xyz)), aSwimAndWater.y);
#endif
#if TEXTURED
    vUv = aUv;
#endif
    gl_Position = uViewProj * world;
}
)";

// Water adds two normals that both point up, so one up vector is subtracted: two flat ones give
// (0, 1, 0) again. Its colour gradient follows the screen, not the world, and uViewportRect must
// therefore be in the pixels of the target being drawn. A glint needs the product of the two
// streak waves to pass 0.72, which keeps it to small patches. Kind 3 picks its colour by
// gl_FrontFacing, so a mirrored model needs its front-face winding switched or the two sides swap
// colours. Fog is mixed in last and changes only rgb, leaving alpha for blending.
const char* const MeshFragment = R"(
#if KIND == 2
in vec3 vNormal;
#endif
in vec4 vColor;
#if KIND == 3
in vec3 vBackColor;
#endif
#if KIND == 2
in vec3 vWorldPos;
#else
in vec2 vFogAndWater;
#endif
#if TEXTURED
in vec2 vUv;
#endif
uniform sampler2D uTexture;
uniform vec4 uFogColor;
uniform vec4 uViewportRect; // x, y, width, height in pixels
uniform vec4 uWaterTop;
uniform vec4 uWaterBot;
layout(location = 0) out vec4 fragColor;

#if KIND == 2
// Small ripples for the water's sheen: a sum of travelling waves in world xz.
vec3 RippleNormal(vec2 p, float t) {
    vec2 g = vec2(0.0);
    g += vec2(0.8, 0.6) * WaveCos(dot(p, vec2(0.8, 0.6)) * 1.7 + t * 1.9) * 0.18;
    g += vec2(-0.5, 0.85) * WaveCos(dot(p, vec2(-0.5, 0.85)) * 2.3 + t * 2.3) * 0.14;
    g += vec2(0.95, -0.3) * WaveCos(dot(p, vec2(0.95, -0.3)) * 3.1 - t * 2.7) * 0.10;
    return normalize(vec3(-g.x, 1.0, -g.y));
}

vec4 Water() {
    // Down the screen from the top colour (far sea) to the bottom colour (near the boat).
    float y = clamp((gl_FragCoord.y - uViewportRect.y) / max(uViewportRect.w, 1.0), 0.0, 1.0);
    vec3 base = mix(uWaterBot.rgb, uWaterTop.rgb, smoothstep(0.0, 1.0, y));
    vec3 n = normalize(normalize(vNormal) + RippleNormal(vWorldPos.xz, uTime) - vec3(0.0, 1.0, 0.0));
    vec3 view = normalize(uCameraPos - vWorldPos);
    vec3 halfway = normalize(view + uLightDir);
    // The 90th power by squaring: 64 + 16 + 8 + 2.
    float x2 = max(dot(n, halfway), 0.0);
    x2 *= x2;
    float x8 = x2 * x2;
    x8 *= x8;
    float x16 = x8 * x8, x64 = x16 * x16;
    x64 *= x64;
    float sheen = x64 * x16 * x8 * x2 * 0.55;
    // Soft bright streaks that drift like light on small waves.
    float streak =
        WaveSin(vWorldPos.x * 0.9 + uTime * 0.8 + WaveSin(vWorldPos.z * 0.6 + uTime * 0.5) * 1.5) *
        WaveSin(vWorldPos.z * 1.1 - uTime * 0.6 + WaveSin(vWorldPos.x * 0.4 - uTime * 0.3) * 1.2);
    float glint = smoothstep(0.72, 0.98, streak) * 0.16;
    float lift = (n.x + n.z) * 0.035;
    vec3 color = base * (1.0 + lift) + vec3(sheen + glint) * uLightColor;
    return vec4(color, uWaterBot.a * vColor.a);
}
#endif

void main() {
#if KIND == 2
    vec4 color = Water();
    float fog = FogAmount(length(uCameraPos - vWorldPos));
#else
    vec4 color = vColor;
#if KIND == 3
    if (!gl_FrontFacing) color.rgb = vBackColor;
#endif
#if TEXTURED
    color *= texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
#endif
    // Seen through the sea: a little of the water's colour, a little darker.
    float w = clamp(vFogAndWater.y, 0.0, 1.0);
    color.rgb = mix(color.rgb, uWaterBot.rgb, 0.15 * w) * (1.0 - 0.05 * w);
    float fog = vFogAndWater.x;
#endif
    color.rgb = mix(color.rgb, uFogColor.rgb, fog);
    fragColor = color;
}
)";

// Subtracting the near point from the far one cancels the camera's position and leaves a pure
// direction. Positions are already in clip space, and z = w puts the sky at depth 1, the far
// plane; a depth test of "less" against a buffer cleared to 1 would reject it.
const char* const SkyVertex = R"(
precision highp float;
layout(location = 0) in vec2 aPosition;
uniform mat4 uInverseViewProj;
// The view ray, unnormalised: from the near plane to the far one. A camera's projection
// makes it linear across the screen, so the corners' rays interpolate to every pixel's.
out vec3 vRay;
void main() {
    vec4 far = uInverseViewProj * vec4(aPosition, 1.0, 1.0);
    vec4 near = uInverseViewProj * vec4(aPosition, -1.0, 1.0);
    vRay = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(aPosition, 1.0, 1.0);
}
)";

// The ray is normalised per pixel because interpolation does not keep its length. With an exponent
// of 0.5, a height of 0.25 is already halfway to the top colour; below the horizon the square root
// gives the same curve. The 0.01 floor keeps pow defined at the horizon, where its base is 0.
const char* const SkyFragment = R"(
precision highp float;
in vec3 vRay;
uniform vec4 uTopColor;
uniform vec4 uHorizonColor;
uniform vec4 uBottomColor;
uniform float uExponent;
layout(location = 0) out vec4 fragColor;
void main() {
    float up = normalize(vRay).y;
    vec3 color = up >= 0.0 ? mix(uHorizonColor.rgb, uTopColor.rgb, pow(up, max(uExponent, 0.01)))
                           : mix(uHorizonColor.rgb, uBottomColor.rgb, sqrt(-up));
    fragColor = vec4(color, 1.0);
}
)";

// There is no model matrix: corners arrive in world space, already turned to face the camera if
// they are meant to.
const char* const BillboardVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Round billboards need uv from 0 to 1 across the quad. Alpha is full up to r = 0.55, half at
// 0.775 and 0 from 1 on, so the corners (r about 1.41) are discarded and write neither colour nor
// depth.
const char* const BillboardFragment = R"(
precision highp float;
in vec4 vColor;
in vec2 vUv;
uniform int uRound;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 color = vColor;
    if (uRound != 0) {
        float r = length(vUv * 2.0 - 1.0);
        color.a *= 1.0 - smoothstep(0.55, 1.0, r);
    }
    if (color.a <= 0.0) discard;
    fragColor = color;
}
)";

// Maps pixels to clip space with y = 0 at the bottom: on a 400 by 200 screen, (100, 50) becomes
// (-0.5, -0.5). All vertices share one depth, so overlapping quads are layered by draw order.
const char* const OverlayVertex = R"(
precision highp float;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The flat build never reads uTexture, so the linker may drop it and report location -1, which
// glUniform calls ignore.
const char* const OverlayFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 color = vColor;
#if TEXTURED
    // Textures are stored top row first; v = 0 names the bottom row.
    color *= texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
#endif
    fragColor = color;
}
)";

}  // namespace engine::GlShaders
