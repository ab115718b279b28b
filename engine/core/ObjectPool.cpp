/*
 * Keeps ready-made instances of one template and hands them out again instead of building and
 * destroying them. ObjectPool is a thin front on a shared PoolState, and a PooledObject tag on
 * each instance points weakly back to that state, so an instance can be returned through the pool
 * or by itself. Spawn prunes dead handles, looks for a free instance, grows if allowed and
 * otherwise recycles the one that has been live longest. The scene can destroy instances at any
 * moment, which is why they are held by Handle.
 */
#include "engine/core/ObjectPool.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {

namespace detail {

// Must be owned by a shared_ptr, because Grow hands weak_from_this() to each tag. The scene is a
// plain pointer and has to be valid whenever Grow runs.
struct PoolState : std::enable_shared_from_this<PoolState> {
    Scene* scene = nullptr;
    std::string prefab;
    PoolOptions options;
    std::vector<Handle<GameObject>> instances;  // oldest first
    std::vector<Handle<GameObject>> live;       // spawned, in spawn order

    // Has to run before Free, which dereferences its handles unchecked, and before the lists are
    // counted.
    void Prune() {
        std::erase_if(instances,
                      [](const Handle<GameObject>& h) { return !h || h->isDestroying(); });
        std::erase_if(live, [](const Handle<GameObject>& h) { return !h || h->isDestroying(); });
    }
    // True if at least one instance was added, even if fewer than n. With limit 5, four held and n
    // = 2, it adds one and returns true; the next call returns false.
    bool Grow(int n) {
        bool any = false;
        for (int i = 0; i < n; ++i) {
            if (options.limit >= 0 && int(instances.size()) >= options.limit) break;
            GameObject* g = scene->engine().prefabs().Instantiate(*scene, prefab);
            if (!g) return any;  // Instantiate has logged the unknown template
            auto* tag = g->GetComponent<PooledObject>();
            if (!tag) tag = g->AddComponent<PooledObject>();
            // Weak, so that waiting instances do not keep the state alive once the last ObjectPool
            // sharing it is gone.
            tag->pool_ = weak_from_this();
            tag->spawned_ = false;
            g->SetActive(false);
            instances.emplace_back(g);
            any = true;
        }
        return any;
    }
    GameObject* Free() {
        for (auto& h : instances)
            if (!h->GetComponent<PooledObject>()->spawned_) return h.get();
        return nullptr;
    }
    // False only for an object this pool did not make. Returning an instance that is already back
    // changes nothing and still counts as success.
    bool Despawn(GameObject* obj) {
        auto* tag = obj->GetComponent<PooledObject>();
        if (!tag || tag->pool_.lock().get() != this) return false;
        if (tag->spawned_) {
            // Cleared before the deactivation, so a callback that returns the object again finds
            // nothing left to do.
            tag->spawned_ = false;
            std::erase_if(live, [obj](const Handle<GameObject>& h) { return h.get() == obj; });
            obj->SetActive(false);
        }
        return true;
    }
};

}  // namespace detail

namespace {
void CallOnSpawn(GameObject& g) {
    // Copy first: an OnSpawn may add components or children.
    std::vector<Component*> comps;
    for (auto& c : g.components())
        comps.push_back(c.get());
    for (Component* c : comps)
        c->OnSpawn();
    // Read after this object's own OnSpawn calls, so children they added are visited too. Parents
    // are called before their children.
    std::vector<Transform*> children = g.transform().children();
    for (Transform* ch : children)
        CallOnSpawn(ch->gameObject());
}
}  // namespace

ObjectPool::ObjectPool(Scene& scene, std::string prefab, int ready, PoolOptions options)
    : state_(std::make_shared<detail::PoolState>()) {
    state_->scene = &scene;
    state_->prefab = std::move(prefab);
    // Growing by zero would add nothing, and allowGrowth would then have no effect.
    if (options.amount < 1) options.amount = 1;
    state_->options = options;
    if (ready < 0) {
        log::Warn("pool '{}': {} ready instances refused, making none", state_->prefab, ready);
        ready = 0;
    }
    // The limit applies here too: 10 ready with a limit of 4 makes 4.
    state_->Grow(ready);
}

std::string ObjectPool::prefab() const {
    return state_ ? state_->prefab : std::string();
}

GameObject* ObjectPool::Spawn(glm::vec3 position, glm::quat rotation) {
    if (!state_) return nullptr;
    detail::PoolState& s = *state_;
    s.Prune();
    GameObject* g = s.Free();
    if (!g && s.options.allowGrowth && s.Grow(s.options.amount)) g = s.Free();
    if (!g && !s.live.empty()) {
        g = s.live.front().get();  // the pool is full: the oldest instance starts over
        // Takes it off the front of the live list and deactivates it; below it joins the back as
        // the newest.
        s.Despawn(g);
    }
    if (!g) {
        log::Warn("pool '{}': no instance to spawn", s.prefab);
        return nullptr;
    }
    auto* tag = g->GetComponent<PooledObject>();
    tag->spawned_ = true;
    s.live.emplace_back(g);
    // Placed while still inactive, so whatever activation and OnSpawn run already sees the new
    // position.
    g->transform().SetPositionAndRotation(position, rotation);
    g->SetActive(true);
    CallOnSpawn(*g);
    return g;
}

bool ObjectPool::Despawn(GameObject* obj) {
    if (!state_ || !obj) return false;
    if (state_->Despawn(obj)) return true;
    log::Warn("pool '{}': '{}' is not one of its instances", state_->prefab, obj->name());
    return false;
}

bool ObjectPool::DespawnToOwner(GameObject* obj) {
    if (!obj) return false;
    auto* tag = obj->GetComponent<PooledObject>();
    return tag && tag->ReturnToPool();
}

int ObjectPool::size() const {
    if (!state_) return 0;
    state_->Prune();
    return int(state_->instances.size());
}

int ObjectPool::inUse() const {
    if (!state_) return 0;
    state_->Prune();
    return int(state_->live.size());
}

bool PooledObject::ReturnToPool() {
    // The locked pointer also keeps the state alive until Despawn has returned.
    auto pool = pool_.lock();
    if (!pool) {
        log::Warn("'{}': its pool is gone", gameObject().name());
        return false;
    }
    return pool->Despawn(&gameObject());
}

}  // namespace eng
