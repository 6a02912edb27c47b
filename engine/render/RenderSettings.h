#pragma once
// Scene-wide look: fog, the sky, ambient light and the one directional light (the sun).
// Game code switches skies between scenes ("sky materials"), turns fog on and off and
// picks the ambient mode; the renderer reads the settings each frame.

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

// A vertical gradient sky: `topColor` overhead, `horizonColor` at eye level, `bottomColor`
// straight down. `exponent` shapes the upper blend (higher keeps the horizon colour longer).
struct SkyMaterial {
    std::string name;
    Color topColor{0.25f, 0.55f, 0.95f, 1};
    Color horizonColor{0.75f, 0.90f, 1.0f, 1};
    Color bottomColor{0.45f, 0.70f, 0.95f, 1};
    float exponent = 1.0f;

    static std::shared_ptr<SkyMaterial> Create(std::string name, const Color& top, const Color& horizon,
                                               const Color& bottom, float exponent = 1.0f);
};

enum class FogMode { Linear, Exponential, ExponentialSquared };
enum class AmbientMode {
    Skybox,    // from the sky's colours
    Trilight,  // ambientSkyColor above, ambientEquatorColor at the side, ambientGroundColor below
    Flat,      // ambientSkyColor everywhere
};

struct RenderSettings {
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.6f, 0.8f, 0.95f, 1};
    float fogStartDistance = 30.0f;
    float fogEndDistance = 150.0f;
    float fogDensity = 0.01f;

    std::shared_ptr<SkyMaterial>
        skybox;  // null draws nothing behind a Skybox camera but its background colour

    AmbientMode ambientMode = AmbientMode::Skybox;
    // Ambient plus sun stays near 1 on surfaces facing up, so bright colours keep their hue.
    Color ambientSkyColor{0.44f, 0.48f, 0.55f, 1};
    Color ambientEquatorColor{0.42f, 0.43f, 0.45f, 1};
    Color ambientGroundColor{0.28f, 0.27f, 0.26f, 1};
    float ambientIntensity = 1.0f;

    // The directional light; the direction it shines towards.
    Vector3 sunDirection = Vec::Normalized(Vector3(0.35f, -0.85f, 0.4f));
    Color sunColor{1.0f, 0.97f, 0.92f, 1};
    float sunIntensity = 0.7f;

    // The ambient colours in force (sky, equator, ground), intensity applied.
    void AmbientColors(Color& sky, Color& equator, Color& ground) const;
    // Fog factor 0 (no fog) .. 1 (fog colour) at a view distance; 0 while fog is off.
    float FogAmount(float distance) const;

    // The settings of the running scene.
    static RenderSettings& Active();
    static void Reset();  // defaults, for a fresh scene or test
};

}  // namespace engine
