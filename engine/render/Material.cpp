/*
 * Looks up named shader values, for single materials and for the whole process; a lookup returns
 * an empty optional for an unset name, and the getters turn that into their own default.
 */
#include "engine/render/Material.h"

namespace engine {
namespace {
struct GlobalValues {
    MaterialValues values;
    GlobalValues() { Reset(); }
    void Reset() {
        // Clearing comes first, since it drops every name, including those the game added; the two
        // water colours are then put back.
        values.Clear();
        // A fresh stage's water until the game sets its own colours.
        values.SetColor("_WaterGradientTopColor", Color(0.0f, 0.3098f, 1.0f, 1.0f));
        values.SetColor("_WaterGradientBotColor", Color(0.0117f, 0.5921f, 1.0f, 1.0f));
    }
};
GlobalValues& Globals() {
    // Built on first use, so the defaults are in place before any global is read or written.
    static GlobalValues globals;  // the shader globals of the process, like the GPU's own
    return globals;
}
}  // namespace

std::optional<float> MaterialValues::FindFloat(const std::string& name) const {
    // Uses find rather than operator[], which would insert a zero and make an unset name look set.
    // MeshRenderer relies on the difference to fall back to its material.
    auto it = floats.find(name);
    if (it == floats.end()) return std::nullopt;
    return it->second;
}

std::optional<Color> MaterialValues::FindColor(const std::string& name) const {
    auto it = colors.find(name);
    if (it == colors.end()) return std::nullopt;
    return it->second;
}

Color Material::GetColor(const std::string& property) const {
    // The base colour lives in its own field, so this name is answered from there and not from the
    // map.
    if (property == "_Color") return color;
    return values.FindColor(property).value_or(Color(0, 0, 0, 0));
}

std::shared_ptr<Material> Material::Create(MaterialKind kind, const Color& color) {
    auto material = std::make_shared<Material>();
    material->kind = kind;
    material->color = color;
    return material;
}

void Shader::SetGlobalColor(const std::string& name, const Color& value) {
    Globals().values.SetColor(name, value);
}
Color Shader::GetGlobalColor(const std::string& name) {
    // An unset global reads as opaque black, whereas an unset material colour has alpha 0.
    return Globals().values.FindColor(name).value_or(Color(0, 0, 0, 1));
}
void Shader::SetGlobalFloat(const std::string& name, float value) {
    Globals().values.SetFloat(name, value);
}
float Shader::GetGlobalFloat(const std::string& name) {
    return Globals().values.FindFloat(name).value_or(0.0f);
}
void Shader::ResetGlobals() {
    Globals().Reset();
}

}  // namespace engine
