#pragma once
#include <functional>
#include <limits>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/DebugLines.h"
#include "engine/core/Object.h"

class btFixedConstraint;
class btRigidBody;

namespace eng {

class Rigidbody;

// Holds its object's Rigidbody fixed relative to `connectedBody` (or to the world when there
// is none) in the pose they have when the joint is made. When the force or torque the joint
// needs in one step goes above its break limit, it breaks: `broken()` turns true, `onBreak`
// runs, the constraint is removed at once and the component is destroyed.
class FixedJoint : public Component {
  public:
    FixedJoint();
    ~FixedJoint() override;

    void SetConnectedBody(Rigidbody* other);
    Rigidbody* connectedBody() const { return connected_.get(); }
    float breakForce = std::numeric_limits<float>::infinity();
    float breakTorque = std::numeric_limits<float>::infinity();
    bool broken() const { return broken_; }
    // Force and torque the joint applied in the last step.
    float currentForce() const { return lastForce_; }
    float currentTorque() const { return lastTorque_; }
    std::function<void(FixedJoint&)> onBreak;

    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& in) const override;

  private:
    friend class PhysicsWorld;
    bool Attach();  // makes the constraint once both bodies exist
    void Detach();
    void CheckBreak(float dt);
    void ForgetBody(btRigidBody* body);  // the body is about to be deleted
    void DebugDraw(DebugLines& out) const;

    Handle<Rigidbody> connected_;
    struct Parts;
    std::unique_ptr<Parts> parts_;
    float lastForce_ = 0.0f;
    float lastTorque_ = 0.0f;
    bool broken_ = false;
    bool hadConnected_ = false;
};

}  // namespace eng
