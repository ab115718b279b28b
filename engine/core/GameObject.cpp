/*
 * Owns an object's components and drives their Awake, OnEnable and OnDisable hooks as its active
 * state changes. An object is active in the hierarchy when its own flag and its parent's state are
 * both on. SetActive and OnHierarchyChanged recompute that from the parent, and PropagateActive
 * carries a change down the tree.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace eng {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        log::Warn("layer {} of '{}' is outside 0..31", layer, name_);
        layer = layer < 0 ? 0 : 31;
    }
    layer_ = layer;
}

bool GameObject::IsDying(const Component& c) {
    return c.destroying_;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    scene_->Register(raw);
    // On an inactive object Awake waits until PropagateActive first activates it.
    if (activeInHierarchy_ && !destroying_) {
        raw->awoken_ = true;
        raw->Awake();
        // Checked again because Awake may have disabled the component or deactivated the object.
        if (raw->enabled_ && activeInHierarchy_ && !raw->destroying_) raw->OnEnable();
    }
}

void GameObject::RemoveComponent(Component* c) {
    std::erase_if(components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // A root has no parent and counts as having an active one.
    const Transform* p = transform_.parent();
    PropagateActive(p ? p->gameObject().activeInHierarchy_ : true);
}

void GameObject::OnHierarchyChanged() {
    const Transform* p = transform_.parent();
    PropagateActive(p ? p->gameObject().activeInHierarchy_ : true);
}

void GameObject::PropagateActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Ends the descent where nothing changes: a child switched off itself stays inactive whatever
    // its parent does, and so does its subtree.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) scene_->startsMayRun_ = true;
    // Index loops: a hook may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroying_) continue;
        if (now) {
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (c->enabled_ && activeInHierarchy_) c->OnEnable();
        } else {
            if (c->enabled_ && c->awoken_) c->OnDisable();
            // A deactivated object's routines stop, as its behaviour is switched off.
            scene_->scheduler().StopRoutines(c);
        }
    }
    const auto children = transform_.children();
    // Passes the current member, not `now`, since a hook above may have switched this object
    // again.
    for (Transform* ch : children)
        ch->gameObject().PropagateActive(activeInHierarchy_);
}

// Depth first, without testing this object itself: a match below the first child wins over a
// second child of the same name. Skipping an inactive child skips its whole subtree.
GameObject* GameObject::FindDeep(std::string_view name, bool includeInactive) const {
    for (Transform* ch : transform_.children()) {
        GameObject& g = ch->gameObject();
        if (!includeInactive && !g.activeSelf()) continue;
        if (g.name() == name) return &g;
        if (GameObject* found = g.FindDeep(name, includeInactive)) return found;
    }
    return nullptr;
}

}  // namespace eng
