/*
 * Holds a Rigidbody to another one, or to the world, with a Bullet fixed constraint, and ends the
 * joint when the load passes its limits. Attach creates the constraint and Detach takes it down.
 * Attach gives up while a body is not built yet, and ForgetBody drops the constraint when a body
 * goes away, so one joint may attach several times in its life. Attach refuses once broken_ is
 * set.
 */
#include "engine/physics/FixedJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

struct FixedJoint::Parts {
    std::unique_ptr<btFixedConstraint> constraint;
    // Bullet writes here through a pointer during the step, so this must stay at one address as
    // long as the constraint exists; Parts lives on the heap for that.
    btJointFeedback feedback;
    btRigidBody* a = nullptr;
    btRigidBody* b = nullptr;  // null: fixed to the world
    PhysicsWorld* world = nullptr;
};

FixedJoint::FixedJoint() = default;
FixedJoint::~FixedJoint() {
    Detach();
}

void FixedJoint::SetConnectedBody(Rigidbody* other) {
    Detach();
    connected_ = other;
    // Lets Attach tell a partner that has since been destroyed, leaving connected_ null, from a
    // joint meant for the world.
    hadConnected_ = other != nullptr;
    if (isActiveAndEnabled()) Attach();
}

void FixedJoint::OnEnable() {
    PhysicsOf(*this).Register(*this);
    Attach();
}

void FixedJoint::OnDisable() {
    if (PhysicsWorld* w = scene().FindSystem<PhysicsWorld>()) w->Unregister(*this);
}

bool FixedJoint::Attach() {
    if ((parts_ && parts_->constraint) || broken_ || !isActiveAndEnabled())
        return parts_ != nullptr;
    if (hadConnected_ && !connected_) {
        // The other body is gone: nothing is held any more.
        broken_ = true;
        // broken_ is already set, so a SetConnectedBody call from inside the callback cannot
        // attach again.
        if (onBreak) onBreak(*this);
        scene().Destroy(this);
        return false;
    }
    PhysicsWorld& w = PhysicsOf(*this);
    w.Flush();
    Rigidbody* own = GetComponent<Rigidbody>();
    btRigidBody* a = own ? own->body() : nullptr;
    btRigidBody* b = connected_ ? connected_->body() : nullptr;
    if (!a || (connected_ && !b)) return false;  // bodies not built yet; retried each step
    const btTransform& wa = a->getWorldTransform();
    const btTransform wb = b ? b->getWorldTransform() : btTransform::getIdentity();
    btTransform inA = btTransform::getIdentity();
    // The joint frame is A's own frame, expressed here in B's space. With A at x = 5 and B at x =
    // 3, both unrotated, inB is a shift of 2 along x; without a partner it is A's world pose.
    btTransform inB = wb.inverse() * wa;  // keeps today's relative pose
    parts_ = std::make_unique<Parts>();
    parts_->constraint =
        b ? std::make_unique<btFixedConstraint>(*a, *b, inA, inB)
          : std::make_unique<btFixedConstraint>(*a, btTypedConstraint::getFixedBody(), inA, inB);
    parts_->constraint->setJointFeedback(&parts_->feedback);
    parts_->constraint->enableFeedback(true);
    parts_->a = a;
    parts_->b = b;
    parts_->world = &w;
    // The second argument turns off collisions between the two joined bodies.
    w.bullet().addConstraint(parts_->constraint.get(), true);
    // Bullet would let a slowly dragged body fall asleep and stop following a kinematic
    // partner, which does not share its island.
    a->setActivationState(DISABLE_DEACTIVATION);
    if (b) b->activate(true);
    return true;
}

void FixedJoint::Detach() {
    if (!parts_) return;
    // The constraint has to leave the Bullet world before reset() frees it, or the world would
    // keep a dangling pointer.
    if (parts_->constraint && parts_->world)
        parts_->world->bullet().removeConstraint(parts_->constraint.get());
    // Undoes the DISABLE_DEACTIVATION from Attach. The plain setter is ignored in that state,
    // hence the forced one.
    if (parts_->a) parts_->a->forceActivationState(ACTIVE_TAG);
    parts_.reset();
}

// Call this while the body is still alive, since Detach touches it.
void FixedJoint::ForgetBody(btRigidBody* body) {
    if (parts_ && (parts_->a == body || parts_->b == body)) Detach();  // re-made at next step
}

void FixedJoint::CheckBreak(float /*dt*/) {
    if (!parts_ || broken_) return;
    btJointFeedback& f = parts_->feedback;
    // Bullet reports what the joint applied to each body; the larger side is the load.
    lastForce_ = std::max(f.m_appliedForceBodyA.length(), f.m_appliedForceBodyB.length());
    lastTorque_ = std::max(f.m_appliedTorqueBodyA.length(), f.m_appliedTorqueBodyB.length());
    // Cleared so that a step in which Bullet does not solve this joint reads as no load, not as
    // the previous one.
    f = btJointFeedback();
    // A load equal to its limit still holds; exceeding either limit is enough to break.
    if (lastForce_ <= breakForce && lastTorque_ <= breakTorque) return;
    broken_ = true;
    // This frees what f refers to, so f must not be used below. The constraint is gone before
    // onBreak runs game code.
    Detach();
    if (PhysicsWorld* w = scene().FindSystem<PhysicsWorld>()) w->Unregister(*this);
    if (onBreak) onBreak(*this);
    scene().Destroy(this);
}

void FixedJoint::DebugDraw(DebugLines& out) const {
    if (!parts_) return;
    const btVector3 a = parts_->a->getWorldTransform().getOrigin();
    // A joint to the world has no second body, so its line shrinks to a point at A.
    const btVector3 b = parts_->b ? parts_->b->getWorldTransform().getOrigin() : a;
    out.Add(bt::V(a), bt::V(b), {0.3f, 0.5f, 1.0f, 1.0f});
}

void FixedJoint::Inspect(Inspector& in) const {
    in.Field("connectedBody", connected_.get() ? &connected_->gameObject() : nullptr);
    in.Field("breakForce", breakForce);
    in.Field("breakTorque", breakTorque);
    in.Field("broken", broken_);
}

}  // namespace eng
