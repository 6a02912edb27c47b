#pragma once
// Named physics layers 0..31 and the collision matrix between them.
//
// A GameObject's `layer` field picks one of the 32 layers. Every pair of layers collides
// unless IgnoreLayerCollision turned the pair off; the matrix is symmetric. The current
// physics world owns the table; LayerMask's shorthands read the table of that world.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int Count = 32;

    Layers();  // the built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"

    // Names.
    void SetLayerName(int layer, std::string name);   // out-of-range layers are ignored with a warning
    int NameToLayer(std::string_view name) const;     // -1 when no layer has that name
    const std::string& LayerToName(int layer) const;  // "" for an unnamed or out-of-range layer
    // Bits of the named layers; unknown names add nothing.
    uint32_t GetMask(std::initializer_list<std::string_view> names) const;

    // Collision matrix.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    bool Collide(int a, int b) const { return (rows[Clamp(a)] >> Clamp(b)) & 1u; }
    uint32_t CollisionMask(int layer) const {
        return rows[Clamp(layer)];
    }  // layers that collide with `layer`
    // Moves on each time the matrix changes, so the world knows to refilter its objects.
    uint64_t Revision() const { return revision; }

    static bool IsValid(int layer) { return layer >= 0 && layer < Count; }
    static int Clamp(int layer) { return IsValid(layer) ? layer : 0; }

private:
    std::array<std::string, Count> names;
    std::array<uint32_t, Count> rows;  // bit b of rows[a]: layers a and b collide
    uint64_t revision = 0;
};

// Layer bit masks, as the game code writes them: LayerMask::GetMask("Fish", "Container").
struct LayerMask {
    uint32_t value = 0;

    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static uint32_t GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
};

}  // namespace engine
