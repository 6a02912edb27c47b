#pragma once
// Object templates by resource path ("Prefabs/Fish/Fish_01"). A template is a factory
// that builds the object under a parent; game code registers its templates at start-up
// (from the prefab descriptions in the assets folder or from code).

#include <functional>
#include <map>
#include <string>

namespace engine {

class GameObject;
class Transform;

class Prefabs {
public:
    using Factory = std::function<GameObject*(Transform* parent)>;

    static void Register(const std::string& path, Factory factory);
    static bool Exists(const std::string& path);
    // Builds a new instance; null (with a logged error naming the path) if no template has that path.
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
    static void Clear();

private:
    static std::map<std::string, Factory>& Table();
};

}  // namespace engine
