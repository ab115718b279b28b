#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {

class GameObject;
class Scene;

struct PoolOptions {
    int amount = 2;           // instances added each time the pool has to grow
    bool allowGrowth = true;  // false: a spawn with none free reuses the oldest live instance
    int limit = -1;           // most instances the pool may hold; -1 is no limit
};

namespace detail {
struct PoolState;
}

// Ready-made instances of one template. Spawn takes a free one (growing the pool when all are
// in use, so a spawn always yields an instance), places it, activates it and calls OnSpawn on
// every component of its hierarchy; Despawn deactivates it for the next spawn. Instances live
// in the pool's scene as inactive root objects while they wait.
class ObjectPool {
  public:
    ObjectPool() = default;
    ObjectPool(Scene& scene, std::string prefab, int ready, PoolOptions options = {});

    bool valid() const { return state_ != nullptr; }
    std::string prefab() const;
    GameObject* Spawn(glm::vec3 position, glm::quat rotation = {1, 0, 0, 0});
    // False (with a warning) when the object is not one of this pool's.
    bool Despawn(GameObject* obj);
    // Returns an instance to whichever pool made it; false for objects of no pool.
    static bool DespawnToOwner(GameObject* obj);

    int size() const;  // instances alive, in use or not
    int inUse() const;
    int available() const { return size() - inUse(); }

  private:
    std::shared_ptr<detail::PoolState> state_;
};

// Added to every pooled instance so that it can return itself (particles ending, a text fading).
class PooledObject final : public Component {
  public:
    bool ReturnToPool();
    bool spawned() const { return spawned_; }

  private:
    friend struct detail::PoolState;
    friend class ObjectPool;
    std::weak_ptr<detail::PoolState> pool_;
    bool spawned_ = false;
};

}  // namespace eng
