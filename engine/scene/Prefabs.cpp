/*
 * Keeps one map from resource path to factory for the whole program; registering fills it, and
 * instantiating finds the path's factory and runs it under the given parent.
 */
#include "engine/scene/Prefabs.h"

#include "engine/core/Log.h"

namespace engine {

std::map<std::string, Prefabs::Factory>& Prefabs::Table() {
    static std::map<std::string, Factory> table;  // the resource table of templates
    return table;
}

void Prefabs::Register(const std::string& path, Factory factory) {
    // A second registration under the same path replaces the first.
    Table()[path] = std::move(factory);
}

bool Prefabs::Exists(const std::string& path) {
    return Table().count(path) > 0;
}

GameObject* Prefabs::Instantiate(const std::string& path, Transform* parent) {
    auto it = Table().find(path);
    if (it == Table().end()) {
        Log::Error("no prefab at resource path \"" + path + "\"");
        return nullptr;
    }
    return it->second(parent);
}

void Prefabs::Clear() {
    Table().clear();
}

}  // namespace engine
