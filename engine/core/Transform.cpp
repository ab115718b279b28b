/*
 * Stores a local pose and derives world values from it through the chain of parents. Local setters
 * raise version_ and mark the subtree dirty, and localToWorld rebuilds the cached matrix at the
 * next read; world setters first convert into the parent's space. World rotation and scale are
 * multiplied up from the local values without the cache, while point conversions go through the
 * matrix.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace eng {

void Transform::MarkDirty() {
    // Raised even when the matrix is already dirty, so a reader comparing version() notices a
    // second write too.
    ++version_;
    MarkWorldDirty();
}

void Transform::MarkWorldDirty() {
    // A dirty transform's whole subtree is dirty already: a world matrix is only ever computed
    // after its parent's, so no transform is clean below a dirty one. An animator writing every
    // bone top down thus walks each subtree once, not once per bone above it.
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_)
        c->MarkWorldDirty();
}

// Summing up the chain lets a parent's change show in its descendants without writing to them.
// Counters of 3 here, 5 in the parent and 2 in the root give 10; moving the root gives 11.
unsigned Transform::version() const {
    unsigned v = version_;
    for (const Transform* t = parent_; t; t = t->parent_)
        v += t->version_;
    return v;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose has to be read before the links change, since it depends on the old parent.
    const glm::vec3 wp = position();
    const glm::quat wr = rotation();
    const glm::vec3 ws = lossyScale();
    // If this sum is 10 and the new parent's is 4, version_ becomes 7 below and the new sum reads
    // 11.
    const unsigned before = version();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // Divides by the parent's size and puts its sign back: world 6 under -2 gives -3, and -3
        // times -2 is 6 again. A zero parent axis yields 0 instead of a division by zero.
        localScale_ = ws / glm::max(glm::abs(ps), glm::vec3(1e-6f)) * glm::sign(ps);
        localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * wr : wr;
        localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
    }
    // Under another parent the sum of counters starts from another base: set this one so the
    // sum moves on by one, and no reader can take the new place for one it has seen.
    version_ = before + 1u - (parent_ ? parent_->version() : 0u);
    MarkWorldDirty();
    // The owner is told last, once links, pose and version are final.
    owner_.OnHierarchyChanged();
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->owner_.name() == childName) return c;
    return nullptr;
}

void Transform::SetLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(glm::quat q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(glm::vec3 s) {
    localScale_ = s;
    MarkDirty();
}
void Transform::SetLocalPose(glm::vec3 p, glm::quat q, glm::vec3 s) {
    // Normalized before the comparison because the stored rotation is; an unnormalized input would
    // otherwise look like a change each time.
    q = glm::normalize(q);
    // Bones the clips hold still are written again every frame: that is no change.
    if (p == localPosition_ && q == localRotation_ && s == localScale_) return;
    localPosition_ = p;
    localRotation_ = q;
    localScale_ = s;
    MarkDirty();
}
glm::vec3 Transform::localEulerAngles() const {
    return math::EulerAngles(localRotation_);
}
void Transform::SetLocalEulerAngles(glm::vec3 d) {
    SetLocalRotation(math::Euler(d));
}

const glm::mat4& Transform::localToWorld() const {
    if (dirty_) {
        // Scale applies first, then rotation, then translation: with scale 2, no rotation and
        // position (5,0,0), the point (1,0,0) lands at (7,0,0).
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                          glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
        // The recursion cleans the parent first, which is the rule MarkWorldDirty's early return
        // relies on.
        world_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

glm::vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return glm::vec3(localToWorld()[3]);
}

glm::quat Transform::rotation() const {
    glm::quat q = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_)
        q = t->localRotation_ * q;
    return q;
}

// A per-axis product that ignores rotations between levels, so it is exact only while the scaled
// axes stay aligned.
glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_)
        s *= t->localScale_;
    return s;
}

void Transform::SetPosition(glm::vec3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkDirty();
}

void Transform::SetRotation(glm::quat q) {
    q = glm::normalize(q);
    // Undoes the parent's world rotation, so that rotation() multiplies back to q.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
    MarkDirty();
}

void Transform::SetPositionAndRotation(glm::vec3 p, glm::quat q) {
    SetPosition(p);
    SetRotation(q);
}

glm::vec3 Transform::eulerAngles() const {
    return math::EulerAngles(rotation());
}
void Transform::SetEulerAngles(glm::vec3 d) {
    SetRotation(math::Euler(d));
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

void Transform::Rotate(glm::vec3 eulerDegrees) {
    // Multiplying on the right turns about the transform's own axes, not the parent's.
    SetLocalRotation(localRotation_ * math::Euler(eulerDegrees));
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
    const glm::vec3 d = target - position();
    // A target closer than about 1e-6 gives no usable direction, so the rotation stays as it is.
    if (glm::dot(d, d) < 1e-12f) return;
    SetRotation(math::LookRotation(d, worldUp));
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}
// Inverts the matrix on each call and needs a non-zero scale all the way up the chain.
glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1.0f));
}
// Rotation only: scale and position have no effect, so the length is kept.
glm::vec3 Transform::TransformDirection(glm::vec3 local) const {
    return rotation() * local;
}
glm::vec3 Transform::InverseTransformDirection(glm::vec3 world) const {
    return glm::inverse(rotation()) * world;
}

}  // namespace eng
