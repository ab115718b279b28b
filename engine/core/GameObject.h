/*
 * Declares the scene node that owns its components and offers typed lookup on itself, its
 * descendants and its ancestors. Adding a component passes through Attach, which sets the owner,
 * registers it with the scene and runs its first hooks if the object is active. Lookups match by
 * dynamic_cast, so asking for a base class or interface also works, and they skip components
 * already marked for destruction. Returned pointers are borrowed and end with the component.
 */
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace eng {

class Scene;
class Component;

// A named, tagged node of a scene with a Transform and components. Owned by its Scene.
class GameObject : public Object {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer);  // 0..31; others are clamped with a warning

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    bool isDestroying() const { return destroying_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    // On an active object Awake and OnEnable have already run when this returns, so values set
    // through the returned pointer come too late for them; pass what they need as constructor
    // arguments.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        // With several matches the one attached first wins.
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDying(*c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDying(*c)) out.push_back(t);
        return out;
    }
    // Depth first, starting with this object.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // Tests the cached state, so an object under an inactive ancestor yields nothing even if
        // its own switch is on.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* ch : transform_.children())
            if (T* t = ch->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // Appends to out without clearing it, which the recursion relies on; a caller reusing a vector
    // must empty it first. The order is this object, then its children depth first.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>())
            out.push_back(t);
        for (Transform* ch : transform_.children())
            ch->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        // Starts at this object itself and, unlike the search downwards, ignores whether objects
        // are active.
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Depth-first search of the descendants (not this object) by name.
    GameObject* FindDeep(std::string_view name, bool includeInactive = true) const;

    // Called by Transform when the parent changes.
    void OnHierarchyChanged();

  private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> c);
    static bool IsDying(const Component& c);
    void PropagateActive(bool parentActive);
    // Deletes c at once, without calling its hooks.
    void RemoveComponent(Component* c);

    // Not owned; the constructor takes a reference, so it starts out non-null.
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    // The object's own switch, kept while an ancestor is inactive so that the earlier state
    // returns with the ancestor.
    bool activeSelf_ = true;
    // Cached result of activeSelf_ and the parent's value. Write it only through PropagateActive,
    // or hooks and children fall out of step.
    bool activeInHierarchy_ = true;
    // While set, Attach still stores and registers a new component but runs none of its hooks.
    bool destroying_ = false;
    Transform transform_;
    // Declared after transform_ and so destroyed before it: component destructors can still reach
    // the object's transform.
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng

// Defined here rather than in Component.h, because the body needs the complete GameObject, which
// is only forward declared there.
template <class T>
T* eng::Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
