#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/DebugLines.h"

class btCollisionObject;
class btCollisionShape;
class btMotionState;

namespace eng {

class PhysicsWorld;
class Rigidbody;

// A collision shape on a GameObject, living in its scene's PhysicsWorld while it is active and
// enabled. Its layer is its object's layer. Without a Rigidbody on the same object it is a
// static collider until game code first moves its transform, after which it follows the
// transform as a kinematic one. A solid collider on an object with an enabled Rigidbody is that
// body's shape (the first such collider; further ones follow the transform).
class Collider : public Component {
  public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool on);
    glm::vec3 center() const { return center_; }
    void SetCenter(glm::vec3 c);
    // Whether this solid collider, while it is not a dynamic body, meets the fixed solids (the
    // level's static colliders). Off, the physics step never tests the two against each other:
    // no collision events and no narrow-phase cost between them. Triggers still see it and
    // queries still find it. For characters that something else (the navigation mesh) keeps out
    // of the walls, and whose contacts with them nothing reads.
    bool levelContacts() const { return levelContacts_; }
    void SetLevelContacts(bool on);

    Rigidbody* attachedRigidbody() const;
    int layer() const;
    // A number unique within the process, used to order events deterministically.
    std::uint32_t id() const { return id_; }
    // True once the world has built this collider's body (it is enabled and was synced).
    bool inWorld() const { return object_ != nullptr; }

    // Outline of the shape as it sits in the world now.
    virtual void DebugDraw(DebugLines& out, glm::vec4 colour) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& in) const override;

  protected:
    // The shape at the object's world scale, centred on the collider's centre.
    virtual std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const = 0;
    // Concave shapes can only be static or kinematic.
    virtual bool canBeDynamic() const { return true; }
    // Called by shape setters: the world rebuilds the body before its next step or query.
    void MarkDirty();
    // World pose of the shape's centre.
    glm::mat4 ShapeToWorld() const;

  private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btMotionState> motion_;
    std::unique_ptr<btCollisionObject> object_;
    glm::vec3 builtScale_{1.0f};
    glm::vec3 builtCenter_{0.0f};
    unsigned syncedVersion_ = 0;
    std::uint32_t id_;
    bool isTrigger_ = false;
    bool levelContacts_ = true;
    bool dirty_ = true;
    bool moving_ = false;       // has been moved by game code, so it is kinematic
    bool isBodyShape_ = false;  // is the shape of its object's Rigidbody
    glm::vec3 center_{0.0f};
};

}  // namespace eng
