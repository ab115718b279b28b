/*
 * Runs the life cycle of a scene's objects and components: creation, first Start, per-frame hooks,
 * deferred destruction and moves between scenes. Register puts a component in the phase lists and
 * the start queue, RunStarts sets started_, and ForEachRunning calls hooks on started components
 * only. Destroy just flags and queues; FlushDestroyed does the teardown, so pointers met during a
 * phase loop stay valid. Leaving a phase list means nulling a slot rather than shifting the list,
 * and FlushDestroyed closes the gaps and rewrites the stored slot numbers.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Engine.h"

namespace eng {

// The scene and its scheduler keep references into the engine, so the engine has to outlive the
// scene.
Scene::Scene(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), scheduler_(engine.time()) {}

Scene::~Scene() {
    // Objects go first so that their OnDisable/OnDestroy still find the scene's systems.
    for (auto& o : objects_)
        if (!o->transform().parent()) MarkDestroy(o.get());
    // The loop above has queued the whole hierarchy through its roots, so timed requests have
    // nothing to add.
    delayedDestroy_.clear();
    FlushDestroyed();
    // Frees what the flush left behind, such as an object created by an OnDestroy and queued by
    // nobody.
    objects_.clear();
    systems_.clear();
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* g = objects_.back().get();
    if (parent) g->transform().SetParent(parent, false);
    return g;
}

void Scene::Register(Component* c) {
    // The order must match the phase numbers passed by RunFixedUpdate (0), RunUpdate (1) and
    // RunLateUpdate (2).
    const std::array<std::uint8_t, 3> kPhaseBits{Component::kFixedPhase, Component::kUpdatePhase,
                                                 Component::kLatePhase};
    for (std::size_t p = 0; p < phaseLists_.size(); ++p) {
        // A component moved in from another scene may have idle bits set already; it stays out of
        // those lists.
        if (c->idlePhases_ & kPhaseBits[p]) continue;
        c->phaseSlot_[p] = phaseLists_[p].size();
        phaseLists_[p].push_back(c);
    }
    // Components arriving through MoveTo may have started before; queueing them again would run
    // Start twice.
    if (!c->started_) {
        pendingStart_.push_back(c);
        startsMayRun_ = true;
    }
}

void Scene::Unregister(Component* c) {
    for (std::size_t p = 0; p < phaseLists_.size(); ++p) {
        auto& list = phaseLists_[p];
        // phaseSlot_ can be out of date, because ForEachRunning nulls a slot without touching it.
        // Comparing the pointer as well keeps another component's slot from being cleared.
        if (c->phaseSlot_[p] < list.size() && list[c->phaseSlot_[p]] == c) {
            list[c->phaseSlot_[p]] = nullptr;
            hasNullSlots_ = true;
        }
    }
    // During RunStarts (a Start moving its object to another scene) the pass's indices hold.
    if (runningStarts_)
        std::replace(pendingStart_.begin(), pendingStart_.end(), c,
                     static_cast<Component*>(nullptr));
    else
        std::erase(pendingStart_, c);
}

void Scene::Destroy(GameObject* obj, float delay) {
    if (!obj) return;
    if (delay > 0.0f) {
        // With time 10 and a delay of 2.5 the entry falls due at 12.5 and is taken by the first
        // flush at or after that. The handle reads empty if the object dies earlier by another
        // route.
        delayedDestroy_.push_back({Handle<GameObject>(obj), engine_.time().time + delay});
        return;
    }
    MarkDestroy(obj);
}

void Scene::Destroy(Component* c) {
    if (!c || c->destroying_) return;
    // The flag makes a repeated request a no-op, so a component is queued once and gets one
    // OnDestroy.
    c->destroying_ = true;
    componentsToDestroy_.push_back(c);
}

// Flags the whole subtree at once, so phase loops and name or tag searches skip it from now on,
// but queues only the top object, since FlushDestroyed walks down from there.
void Scene::MarkDestroy(GameObject* obj) {
    if (obj->destroying_) return;
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->destroying_ = true;
        for (Transform* ch : g->transform().children())
            stack.push_back(&ch->gameObject());
    }
    toDestroy_.push_back(obj);
}

template <class Fn>
void Scene::ForEachRunning(std::size_t phase, std::uint8_t idleBit, Fn&& fn) {
    // Components added during the loop are not started yet and so are skipped.
    auto& list = phaseLists_[phase];
    // The count is fixed and slots are read by index because a hook may append to this list and
    // move its storage.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->started_ || c->destroying_ || !c->enabled_) continue;
        const GameObject& g = *c->owner_;
        if (!g.activeInHierarchy_ || g.destroying_) continue;
        fn(c);
        // Destruction is deferred, so c is still alive here; it may have moved scenes.
        if ((c->idlePhases_ & idleBit) && list[i] == c) {
            // The idle bit says the hook has nothing to do in this phase, so later frames need not
            // visit it. The slot test above fails if the hook itself unregistered the component.
            list[i] = nullptr;
            hasNullSlots_ = true;
        }
    }
}

void Scene::RunStarts() {
    if (!startsMayRun_) return;
    // Cleared before the pass, so that a Start which registers a component raises it again for the
    // next call.
    startsMayRun_ = false;
    // Compacted in place; an index loop, because a Start may add components (which join the
    // end of the list and are seen in this same pass).
    runningStarts_ = true;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c || c->destroying_ || c->owner_->destroying_) continue;
        if (!c->isActiveAndEnabled()) {
            // kept never exceeds i, so this overwrites only entries already read. A queue of A
            // (inactive), B (ready), C (inactive) ends as A, C with kept at 2.
            pendingStart_[kept++] = c;
            continue;
        }
        // Set before the call: if Start moves its object to another scene, Register there sees a
        // started component and does not queue it again.
        c->started_ = true;
        c->Start();
    }
    pendingStart_.resize(kept);
    runningStarts_ = false;
}

void Scene::RunFixedUpdate() {
    ForEachRunning(0, Component::kFixedPhase, [](Component* c) { c->FixedUpdate(); });
}
void Scene::RunUpdate() {
    ForEachRunning(1, Component::kUpdatePhase, [](Component* c) { c->Update(); });
}
void Scene::RunLateUpdate() {
    ForEachRunning(2, Component::kLatePhase, [](Component* c) { c->LateUpdate(); });
}

void Scene::FlushDestroyed() {
    const double now = engine_.time().time;
    for (auto& d : delayedDestroy_)
        if (d.obj && d.due <= now) MarkDestroy(d.obj.get());
    std::erase_if(delayedDestroy_,
                  [now](const DelayedDestroy& d) { return !d.obj || d.due <= now; });

    // OnDestroy may destroy more; loop until nothing is left.
    while (!toDestroy_.empty() || !componentsToDestroy_.empty()) {
        // The batch is taken out first because an OnDestroy may queue further components; those
        // wait for the next turn of the loop.
        auto comps = std::move(componentsToDestroy_);
        componentsToDestroy_.clear();
        for (Component* c : comps) {
            GameObject* g = c->owner_;
            if (g->destroying_) continue;  // goes with its object below
            if (c->awoken_ && c->enabled_ && g->activeInHierarchy_) c->OnDisable();
            if (c->awoken_) c->OnDestroy();
            Unregister(c);
            g->RemoveComponent(c);
        }

        std::vector<Handle<GameObject>> roots;
        for (GameObject* g : toDestroy_)
            roots.emplace_back(g);
        toDestroy_.clear();
        std::unordered_set<GameObject*> dead;
        for (auto& h : roots) {
            GameObject* root = h.get();
            if (!root || dead.count(root)) continue;
            // The subtree is listed before its hooks run, and the three passes below share that
            // list.
            std::vector<GameObject*> order;  // parents before children
            std::vector<GameObject*> stack{root};
            while (!stack.empty()) {
                GameObject* g = stack.back();
                stack.pop_back();
                order.push_back(g);
                for (Transform* ch : g->transform().children())
                    stack.push_back(&ch->gameObject());
            }
            // OnDisable runs through the whole subtree before the first OnDestroy, so an OnDestroy
            // can still reach its parents and children. Indexing with the size read anew copes
            // with a hook that adds components.
            for (GameObject* g : order)
                for (std::size_t i = 0; i < g->components_.size(); ++i) {
                    Component* c = g->components_[i].get();
                    if (c->awoken_ && c->enabled_ && g->activeInHierarchy_) c->OnDisable();
                }
            for (GameObject* g : order)
                for (std::size_t i = 0; i < g->components_.size(); ++i) {
                    Component* c = g->components_[i].get();
                    if (c->awoken_) c->OnDestroy();
                }
            // Unregistering waits until the hooks are done, and must come before the objects are
            // freed, or the phase lists would keep dangling pointers.
            for (GameObject* g : order) {
                for (auto& c : g->components_)
                    Unregister(c.get());
                dead.insert(g);
            }
            // Only the root can have a surviving parent, whose child list would otherwise point at
            // freed memory.
            if (Transform* p = root->transform().parent()) {
                auto& sib = const_cast<std::vector<Transform*>&>(p->children());
                std::erase(sib, &root->transform());
            }
        }
        // Memory is released after all roots of the batch are handled, so the raw pointers
        // gathered above hold until here.
        if (!dead.empty())
            std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& o) {
                return dead.count(o.get()) > 0;
            });
    }

    // Closing gaps shifts entries, so this must not happen inside ForEachRunning. A list of A,
    // null, B becomes A, B, and B's slot goes from 2 to 1.
    if (hasNullSlots_) {
        for (std::size_t p = 0; p < phaseLists_.size(); ++p) {
            auto& list = phaseLists_[p];
            std::erase(list, nullptr);
            for (std::size_t i = 0; i < list.size(); ++i)
                list[i]->phaseSlot_[p] = i;
        }
        hasNullSlots_ = false;
    }
    // Comes last, when the handles of owners freed above read as empty.
    scheduler_.Prune();
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->transform().parent()) out.push_back(o.get());
    return out;
}

GameObject* Scene::Find(std::string_view name) const {
    for (auto& o : objects_)
        if (o->activeInHierarchy() && !o->isDestroying() && o->name() == name) return o.get();
    return nullptr;
}

GameObject* Scene::FindAny(std::string_view name, bool includeInactive) const {
    for (auto& o : objects_)
        if ((includeInactive || o->activeInHierarchy()) && !o->isDestroying() && o->name() == name)
            return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o->activeInHierarchy() && !o->isDestroying() && o->tag() == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o->activeInHierarchy() && !o->isDestroying() && o->tag() == tag) out.push_back(o.get());
    return out;
}

int Scene::CountWithTag(std::string_view tag) const {
    int n = 0;
    for (auto& o : objects_)
        if (o->activeInHierarchy() && !o->isDestroying() && o->tag() == tag) ++n;
    return n;
}

// Does nothing for an object that has a parent or is already here. The subtree is gathered parents
// first, and ownership then passes object by object; the objects keep their addresses, so pointers
// and handles to them stay good.
void Scene::MoveTo(GameObject* root, Scene& target) {
    if (&target == this || root->transform().parent()) return;
    std::vector<GameObject*> subtree{root};
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (Transform* ch : subtree[i]->transform().children())
            subtree.push_back(&ch->gameObject());
    for (GameObject* g : subtree) {
        auto it = std::find_if(objects_.begin(), objects_.end(),
                               [g](const std::unique_ptr<GameObject>& o) { return o.get() == g; });
        if (it == objects_.end()) continue;
        target.objects_.push_back(std::move(*it));
        objects_.erase(it);
        for (auto& c : g->components_) {
            // Routines and delayed calls stay with the scene that runs them.
            scheduler_.StopRoutines(c.get());
            Unregister(c.get());
            // started_ travels with the component: a started one carries on in the target, and one
            // still waiting joins the target's start queue.
            target.Register(c.get());
        }
        g->scene_ = &target;
    }
}

}  // namespace eng
