#pragma once
#include <glm/glm.hpp>
#include <string_view>

#include "engine/core/Component.h"

class btRigidBody;

namespace eng {

class Collider;

enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };
std::string_view EnumName(RigidbodyInterpolation v);

enum class ForceMode {
    Force,           // mass x distance / s^2, over the next step
    Acceleration,    // distance / s^2, over the next step, whatever the mass
    Impulse,         // mass x distance / s, at once
    VelocityChange,  // distance / s, at once, whatever the mass
};

// Makes its object's first solid collider a Bullet rigid body. A kinematic body is moved by
// setting the transform; a dynamic one moves its transform after each step. Values set before
// the body exists (or while it is rebuilt) are kept and applied when it is made.
class Rigidbody : public Component {
  public:
    float mass() const { return mass_; }
    void SetMass(float m);
    bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool on);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool on);
    float drag() const { return drag_; }
    void SetDrag(float linear, float angular);

    glm::vec3 velocity() const;
    void SetVelocity(glm::vec3 v);
    glm::vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(glm::vec3 w);
    void AddForce(glm::vec3 f, ForceMode mode = ForceMode::Force);
    void AddTorque(glm::vec3 t, ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // Stored for the renderer's smoothing and for code that saves and restores it (grabbing
    // switches it while an object is held); the physics itself does not read it.
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;

    // The Bullet body, once built (null before the first step or while disabled).
    btRigidBody* body() const { return body_; }
    Collider* shapeCollider() const { return collider_; }

    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& in) const override;

  private:
    friend class PhysicsWorld;
    void Rebuild();
    void ApplyTo(btRigidBody& b) const;

    btRigidBody* body_ = nullptr;
    Collider* collider_ = nullptr;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    bool freezeRotation_ = false;
    bool sleepRequested_ = false;
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
};

}  // namespace eng
