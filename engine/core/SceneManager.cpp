/*
 * Maps scene names to builder functions and holds at most one requested load, which the engine
 * side reads through pending() and drops with ClearPending(); nothing is built here.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"

namespace eng {

void SceneManager::Register(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::Has(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

const SceneManager::Builder* SceneManager::Find(std::string_view name) const {
    auto it = builders_.find(name);
    // Map nodes do not move, so the pointer stays valid when other names are registered later.
    return it == builders_.end() ? nullptr : &it->second;
}

bool SceneManager::LoadScene(std::string_view name) {
    if (!Has(name)) {
        log::Error("no scene named '{}'", name);
        return false;
    }
    // Overwrites a request still pending, so the last one wins; a null op means there is no
    // progress to report.
    pending_ = Pending{std::string(name), nullptr};
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = std::string(name);
    if (!Has(name)) {
        log::Error("no scene named '{}'", name);
        return op;  // never completes, as there is nothing to load
    }
    pending_ = Pending{std::string(name), op};
    return op;
}

}  // namespace eng
