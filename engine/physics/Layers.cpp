/*
 * Holds 32 layer names and 32 bit rows that say which layers collide. Lookups turn names into
 * indices and masks; matrix edits write two mirrored rows and advance a revision, which the
 * physics world compares at its next sync to refilter its objects. The LayerMask shorthands
 * forward to the current world's table.
 */
#include "engine/physics/Layers.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
// LayerToName returns a reference, so its out-of-range answer must outlive the call.
const std::string noName;
}

Layers::Layers() {
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    rows.fill(0xFFFFFFFFu);
}

void Layers::SetLayerName(int layer, std::string name) {
    if (!IsValid(layer)) {
        Log::Warning("physics layer " + std::to_string(layer) + " is out of range 0..31; name '" + name +
                     "' not set");
        return;
    }
    names[layer] = std::move(name);
}

int Layers::NameToLayer(std::string_view name) const {
    if (name.empty()) return -1;
    // When layers share a name, the lowest index wins.
    for (int i = 0; i < Count; ++i)
        if (names[i] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) const {
    return IsValid(layer) ? names[layer] : noName;
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> list) const {
    uint32_t mask = 0;
    for (std::string_view name : list)
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return mask;
}

void Layers::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!IsValid(a) || !IsValid(b)) {
        Log::Warning("IgnoreLayerCollision: layers " + std::to_string(a) + ", " + std::to_string(b) +
                     " must be within 0..31");
        return;
    }
    // Ignoring layers 4 and 5 clears bit 5 of rows[4] and bit 4 of rows[5].
    uint32_t rowA = ignore ? rows[a] & ~(1u << b) : rows[a] | (1u << b);
    uint32_t rowB = ignore ? rows[b] & ~(1u << a) : rows[b] | (1u << a);
    // An unchanged matrix keeps its revision, which spares the world a needless refilter.
    if (rowA == rows[a] && rowB == rows[b]) return;
    rows[a] = rowA;
    rows[b] = rowB;
    ++revision;
}

bool Layers::GetIgnoreLayerCollision(int a, int b) const {
    // Collide would clamp a bad index to layer 0 and answer for that layer instead.
    if (!IsValid(a) || !IsValid(b)) return false;
    return !Collide(a, b);
}

namespace {
// Without a world (tools, early start-up) the shorthands answer from the built-in table.
const Layers builtInLayers;
const Layers& CurrentLayers() {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->layers() : builtInLayers;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    return CurrentLayers().NameToLayer(name);
}
std::string LayerMask::LayerToName(int layer) {
    return CurrentLayers().LayerToName(layer);
}
uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    return CurrentLayers().GetMask(names);
}

}  // namespace engine
