#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <string>

namespace eng {

class GameObject;
class Scene;
class Transform;

// Object templates: a named builder that makes a GameObject hierarchy in a scene.
class Prefabs {
  public:
    using Builder = std::function<GameObject*(Scene&)>;

    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;
    // Builds the template, then places its root. Null (with a warning) for an unknown name.
    GameObject* Instantiate(Scene& scene, std::string_view name, glm::vec3 position = {},
                            glm::quat rotation = {1, 0, 0, 0}, Transform* parent = nullptr) const;

  private:
    std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace eng
