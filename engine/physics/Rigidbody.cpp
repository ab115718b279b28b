/*
 * Holds the motion settings of a physics object and passes them to its Bullet body. Setters store
 * a value and, if `body_` is set, usually write it there too; the velocity getters read the body
 * first and fall back on the stored copy. Mass and kinematic changes instead go through Rebuild,
 * which marks the colliders dirty and leaves the building to PhysicsWorld. ApplyTo then puts the
 * stored values on the new body, so a value that must outlive a rebuild has to be in its member by
 * then.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

std::string_view EnumName(RigidbodyInterpolation v) {
    switch (v) {
        case RigidbodyInterpolation::None:
            return "None";
        case RigidbodyInterpolation::Interpolate:
            return "Interpolate";
        case RigidbodyInterpolation::Extrapolate:
            return "Extrapolate";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "None";
}

namespace {
// Gate for vectors on their way to Bullet: one NaN component in a velocity would spread to the
// body's transform at the next step. The caller must return on false, before it stores anything.
bool Finite(glm::vec3 v, const char* what, const Component& c) {
    if (math::IsFinite(v)) return true;
    log::Warn("Rigidbody on '{}': non-finite {} refused", c.gameObject().name(), what);
    return false;
}
}  // namespace

// Does nothing while disabled, because OnEnable calls it again and the stored settings are picked
// up then.
void Rigidbody::Rebuild() {
    if (!isActiveAndEnabled()) return;
    PhysicsWorld& w = PhysicsOf(*this);
    for (Collider* c : gameObject().GetComponents<Collider>())
        w.MarkDirty(*c);
}

void Rigidbody::OnEnable() {
    Rebuild();
}

void Rigidbody::OnDisable() {
    // The live velocities exist only in the body, so they are copied out before it goes; enabling
    // again then resumes the old motion through ApplyTo.
    if (body_) {
        velocity_ = bt::V(body_->getLinearVelocity());
        angularVelocity_ = bt::V(body_->getAngularVelocity());
    }
    // The colliders become plain static or kinematic ones at the next build.
    if (PhysicsWorld* w = scene().FindSystem<PhysicsWorld>())
        for (Collider* c : gameObject().GetComponents<Collider>())
            w->MarkDirty(*c);
}

// Bullet's addRigidBody gives a dynamic body the world's gravity, so the zero gravity set here
// lasts only if the body is already in the world when this runs.
void Rigidbody::ApplyTo(btRigidBody& b) const {
    b.setLinearVelocity(bt::V(velocity_));
    b.setAngularVelocity(bt::V(angularVelocity_));
    b.setDamping(drag_, angularDrag_);
    b.setAngularFactor(freezeRotation_ ? 0.0f : 1.0f);
    if (!useGravity_) b.setGravity(btVector3(0, 0, 0));
    // A Sleep() made before the body existed takes effect here.
    if (sleepRequested_ && !kinematic_) b.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::SetMass(float m) {
    // Bullet reads a mass of 0 as a static body, and AddForce divides by `mass_`. NaN needs the
    // isfinite test because `m <= 0` is false for it.
    if (!std::isfinite(m) || m <= 0.0f) {
        log::Warn("Rigidbody on '{}': mass {} refused", gameObject().name(), m);
        return;
    }
    mass_ = m;
    Rebuild();
}

void Rigidbody::SetKinematic(bool on) {
    // An unchanged value must not cost a rebuild.
    if (on == kinematic_) return;
    // `velocity_` may be out of date while a body exists, so it is refreshed before the rebuild
    // reads it.
    if (body_) velocity_ = bt::V(body_->getLinearVelocity());
    kinematic_ = on;
    Rebuild();
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity_ = on;
    if (body_) {
        body_->setGravity(on ? bt::V(PhysicsOf(*this).gravity()) : btVector3(0, 0, 0));
        // A sleeping body would not notice the new gravity and would keep hanging in the air.
        body_->activate(true);
    }
}

void Rigidbody::SetFreezeRotation(bool on) {
    freezeRotation_ = on;
    if (body_) {
        body_->setAngularFactor(on ? 0.0f : 1.0f);
        // A zero angular factor only blocks new torque; spin the body already has would go on, so
        // it is cleared.
        if (on) body_->setAngularVelocity(btVector3(0, 0, 0));
    }
}

// Bullet damping is the share of velocity lost per second: 0.05 leaves about 95% after one second,
// and a drag of 3 is stored as 1. If either argument is not finite, both are ignored.
void Rigidbody::SetDrag(float linear, float angular) {
    if (!std::isfinite(linear) || !std::isfinite(angular)) return;
    drag_ = std::clamp(linear, 0.0f, 1.0f);
    angularDrag_ = std::clamp(angular, 0.0f, 1.0f);
    if (body_) body_->setDamping(drag_, angularDrag_);
}

glm::vec3 Rigidbody::velocity() const {
    return body_ ? bt::V(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(glm::vec3 v) {
    if (!Finite(v, "velocity", *this)) return;
    // Stored even when a body exists, so the value is there for ApplyTo if the body is rebuilt.
    velocity_ = v;
    if (body_) {
        body_->setLinearVelocity(bt::V(v));
        body_->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    return body_ ? bt::V(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(glm::vec3 w) {
    if (!Finite(w, "angular velocity", *this)) return;
    angularVelocity_ = w;
    if (body_) {
        body_->setAngularVelocity(bt::V(w));
        body_->activate(true);
    }
}

// Kinematic bodies ignore forces. When no body exists yet, the world is flushed first so that a
// pending one can be built and take the force in this same call.
void Rigidbody::AddForce(glm::vec3 f, ForceMode mode) {
    if (!Finite(f, "force", *this) || kinematic_) return;
    if (!body_ && isActiveAndEnabled()) PhysicsOf(*this).Flush();
    if (!body_) {
        // No collider yet: only the instant kinds can be kept.
        if (mode == ForceMode::VelocityChange) velocity_ += f;
        // Same result as Bullet's impulse: 10 on a mass of 2 adds 5 to the velocity. Force and
        // Acceleration act over a step, so without a body they are dropped.
        if (mode == ForceMode::Impulse) velocity_ += f / mass_;
        return;
    }
    // Bullet does not integrate a sleeping body, so the force would have no effect without this.
    body_->activate(true);
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(bt::V(f));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass again: an acceleration of 3 on a mass of 2 is passed as a
            // force of 6 and comes out as 3.
            body_->applyCentralForce(bt::V(f * mass_));
            break;
        case ForceMode::Impulse:
            body_->applyCentralImpulse(bt::V(f));
            break;
        case ForceMode::VelocityChange:
            body_->setLinearVelocity(body_->getLinearVelocity() + bt::V(f));
            break;
    }
}

// Works like AddForce, except that without a body the torque is dropped in every mode.
void Rigidbody::AddTorque(glm::vec3 t, ForceMode mode) {
    if (!Finite(t, "torque", *this) || kinematic_) return;
    if (!body_ && isActiveAndEnabled()) PhysicsOf(*this).Flush();
    if (!body_) return;
    body_->activate(true);
    switch (mode) {
        case ForceMode::Force:
            body_->applyTorque(bt::V(t));
            break;
        case ForceMode::Acceleration:
            body_->applyTorque(bt::V(t * mass_));
            break;
        case ForceMode::Impulse:
            body_->applyTorqueImpulse(bt::V(t));
            break;
        case ForceMode::VelocityChange:
            body_->setAngularVelocity(body_->getAngularVelocity() + bt::V(t));
            break;
    }
}

void Rigidbody::Sleep() {
    sleepRequested_ = true;
    // Cleared so that a body made later, or woken later, does not resume its old motion.
    velocity_ = angularVelocity_ = glm::vec3(0.0f);
    if (body_ && !kinematic_) {
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
        body_->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    // Otherwise ApplyTo would put the next rebuilt body back to sleep.
    sleepRequested_ = false;
    if (body_) body_->activate(true);
}

// With a body, Bullet's own state counts, so this is also true when the body came to rest by
// itself without Sleep().
bool Rigidbody::IsSleeping() const {
    if (!body_) return sleepRequested_;
    return !kinematic_ && !body_->isActive();
}

void Rigidbody::Inspect(Inspector& in) const {
    in.Field("mass", mass_);
    in.Field("isKinematic", kinematic_);
    in.Field("useGravity", useGravity_);
    in.Field("freezeRotation", freezeRotation_);
    // Read through the getters, so the live values are shown rather than the stored copies.
    in.Field("velocity", velocity());
    in.Field("angularVelocity", angularVelocity());
    in.Field("interpolation", interpolation);
    in.Field("sleeping", IsSleeping());
}

}  // namespace eng
