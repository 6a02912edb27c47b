#pragma once
// How a surface is shaded, and the named shader values that go with it. A Material is
// shared between renderers (hold it by shared_ptr); a renderer overrides single values
// for itself through its own property block (MeshRenderer::SetFloat and friends).

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

enum class MaterialKind {
    Lit,    // one directional light + ambient + fog, vertex colours times the base colour
    Unlit,  // base colour and vertex colours only (still fogged)
    Water,  // gradient from the global water colours with animated waves and sheen
};

// Named float and colour values, looked up by the shaders' property names
// ("_SwimmingPower", "_UseWater", ...).
class MaterialValues {
public:
    void SetFloat(const std::string& name, float value) { floats[name] = value; }
    void SetColor(const std::string& name, const Color& value) { colors[name] = value; }
    std::optional<float> FindFloat(const std::string& name) const;
    std::optional<Color> FindColor(const std::string& name) const;
    bool HasFloat(const std::string& name) const { return floats.count(name) > 0; }
    void Clear() { floats.clear(), colors.clear(); }

private:
    std::map<std::string, float> floats;
    std::map<std::string, Color> colors;
};

class Material {
public:
    std::string name;
    MaterialKind kind = MaterialKind::Lit;
    Color color{1, 1, 1, 1};                 // base colour, multiplied with vertex colours
    std::shared_ptr<const Texture> texture;  // optional, multiplied in
    bool transparent = false;                // alpha-blended, drawn after opaque objects, back to front
    bool doubleSided = false;
    MaterialValues values;

    void SetFloat(const std::string& property, float value) { values.SetFloat(property, value); }
    float GetFloat(const std::string& property) const { return values.FindFloat(property).value_or(0.0f); }
    void SetColor(const std::string& property, const Color& value) { values.SetColor(property, value); }
    Color GetColor(const std::string& property) const;

    static std::shared_ptr<Material> Create(MaterialKind kind, const Color& color = Color(1, 1, 1, 1));
};

// Values every material can read, set by name ("_WaterGradientTopColor").
class Shader {
public:
    static void SetGlobalColor(const std::string& name, const Color& value);
    static Color GetGlobalColor(const std::string& name);  // black when never set
    static void SetGlobalFloat(const std::string& name, float value);
    static float GetGlobalFloat(const std::string& name);  // 0 when never set
    // Back to the defaults (the sea blues of the water gradient).
    static void ResetGlobals();
};

}  // namespace engine
