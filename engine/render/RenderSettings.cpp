/*
 * Turns the scene's look settings into what shading needs: three ambient colours and the share of
 * fog at a distance. Both queries read the fields afresh on each call, so a changed setting counts
 * at once. Reset assigns defaults into the one process-wide instance, so references from Active
 * stay valid and see the new values.
 */
#include "engine/render/RenderSettings.h"

#include <cmath>

namespace engine {
namespace {
// Alpha stays as it is; intensity changes brightness only.
Color Scaled(const Color& c, float k) {
    return Color(c.r * k, c.g * k, c.b * k, c.a);
}
}  // namespace

std::shared_ptr<SkyMaterial> SkyMaterial::Create(std::string name, const Color& top, const Color& horizon,
                                                 const Color& bottom, float exponent) {
    auto sky = std::make_shared<SkyMaterial>();
    sky->name = std::move(name);
    sky->topColor = top, sky->horizonColor = horizon, sky->bottomColor = bottom;
    sky->exponent = exponent;
    return sky;
}

void RenderSettings::AmbientColors(Color& sky, Color& equator, Color& ground) const {
    switch (ambientMode) {
        case AmbientMode::Skybox:
            if (skybox) {
                // A sky is much brighter than the light it spreads on a surface, and its tint
                // only colours that light a little, so warm paint stays warm under a blue sky.
                auto fromSky = [](const Color& c) {
                    // Maps a channel from 0..1 onto 0.34..0.50: the default top colour's red 0.25
                    // gives 0.38, its blue 0.95 gives 0.492.
                    return Color(0.34f + 0.16f * c.r, 0.34f + 0.16f * c.g, 0.34f + 0.16f * c.b, 1.0f);
                };
                sky = fromSky(skybox->topColor);
                equator = fromSky(skybox->horizonColor);
                ground = fromSky(skybox->bottomColor);
                break;
            }
            // Skybox mode without a sky uses the three trilight colours.
            [[fallthrough]];
        case AmbientMode::Trilight:
            sky = ambientSkyColor, equator = ambientEquatorColor, ground = ambientGroundColor;
            break;
        case AmbientMode::Flat:
            sky = equator = ground = ambientSkyColor;
            break;
    }
    sky = Scaled(sky, ambientIntensity);
    equator = Scaled(equator, ambientIntensity);
    ground = Scaled(ground, ambientIntensity);
}

float RenderSettings::FogAmount(float distance) const {
    if (!fog) return 0.0f;
    float visible = 1.0f;
    switch (fogMode) {
        case FogMode::Linear: {
            float span = fogEndDistance - fogStartDistance;
            // With no span the fog is a hard edge instead of a division by zero. From 30 to 150,
            // distance 60 leaves 90 / 120 = 0.75 visible, so fog is 0.25.
            visible = span <= 0.0f ? (distance >= fogEndDistance ? 0.0f : 1.0f)
                                   : (fogEndDistance - distance) / span;
            break;
        }
        case FogMode::Exponential:
            visible = std::exp(-fogDensity * distance);
            break;
        case FogMode::ExponentialSquared: {
            float d = fogDensity * distance;
            // Density 0.01 at distance 100 gives d = 1 and about 0.37 visible; nearer than that,
            // squaring thins the fog compared with Exponential.
            visible = std::exp(-d * d);
            break;
        }
    }
    // Linear leaves 0..1 outside its range (distance 0 gives 1.25 with the defaults), hence the
    // clamp.
    return 1.0f - Mathf::Clamp01(visible);
}

RenderSettings& RenderSettings::Active() {
    static RenderSettings settings;  // the running scene's settings; one scene at a time
    return settings;
}

void RenderSettings::Reset() {
    Active() = RenderSettings();
}

}  // namespace engine
