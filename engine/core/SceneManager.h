#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace eng {

class Scene;

// Progress of a scene load started with LoadSceneAsync. The new scene is built on the main
// thread when activation is allowed; until then progress holds at 0.9, as a loading screen
// expects.
struct AsyncOperation {
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool isDone = false;
    std::string sceneName;
};

// Scenes by name, each a builder function that creates the scene's objects.
class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;

    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;
    // Replaces the active scene at the end of this frame. False for an unknown name.
    bool LoadScene(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    const std::string& activeSceneName() const { return activeName_; }

    // Engine side: the load to perform at the end of the frame, if any.
    struct Pending {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
    };
    Pending* pending() { return pending_ ? &*pending_ : nullptr; }
    void ClearPending() { pending_.reset(); }
    const Builder* Find(std::string_view name) const;
    void SetActiveName(std::string n) { activeName_ = std::move(n); }

  private:
    std::map<std::string, Builder, std::less<>> builders_;
    std::optional<Pending> pending_;
    std::string activeName_;
};

}  // namespace eng
