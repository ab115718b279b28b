/*
 * Keeps a collider's settings and its membership in the scene's physics world. Enabling registers
 * it and disabling unregisters it; in between, a setter that changes a value only flags the
 * collider through MarkDirty and leaves the rebuilding to the world. While world_ is null the flag
 * call does nothing and the value is just stored.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <atomic>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {
// Ids only order events; uniqueness across scenes is all that matters.
std::atomic<std::uint32_t> g_nextColliderId{1};
}  // namespace

Collider::Collider() : id_(g_nextColliderId++) {}
Collider::~Collider() = default;

void Collider::SetTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    MarkDirty();
}

void Collider::SetLevelContacts(bool on) {
    if (levelContacts_ == on) return;
    levelContacts_ = on;
    MarkDirty();  // rebuilt, its pairs are filtered afresh
}

void Collider::SetCenter(glm::vec3 c) {
    if (c == center_) return;
    center_ = c;
    MarkDirty();
}

void Collider::MarkDirty() {
    if (world_) world_->MarkDirty(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // A disabled Rigidbody counts as none.
    Rigidbody* rb = GetComponent<Rigidbody>();
    return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

int Collider::layer() const {
    return gameObject().layer();
}

// Scale stays out of the matrix because MakeShape receives it separately. Only the centre is
// scaled here: a centre of (0, 1, 0) under scale 2 sits 2 units along the object's own y axis.
glm::mat4 Collider::ShapeToWorld() const {
    const Transform& t = transform();
    glm::mat4 m = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::translate(m, center_ * t.lossyScale());
}

void Collider::OnEnable() {
    PhysicsOf(*this).Register(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Unregister(*this);
}

void Collider::Inspect(Inspector& in) const {
    in.Field("enabled", enabled());
    in.Field("isTrigger", isTrigger_);
    in.Field("levelContacts", levelContacts_);
    in.Field("center", center_);
    in.Field("layer", layer());
}

}  // namespace eng
