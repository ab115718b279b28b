/*
 * Simulates a chain of bones as particles that trail the animated pose. Start collects the chain;
 * each Step then reads the animated rotations, runs fixed-size simulation steps and turns the
 * bones towards the particles. Because input and output share the same transforms, base_ keeps
 * what the animation wanted and written_ what was last set here. Step must therefore run after the
 * animation has written its rotations for the frame.
 */
#include "engine/anim/SpringBone.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Inspector.h"

namespace eng::anim {

namespace {

// Shortest rotation between two directions, both of which must be unit length.
glm::quat RotationBetween(glm::vec3 from, glm::vec3 to) {
    const float d = glm::dot(from, to);
    if (d > 0.999999f) return glm::quat(1, 0, 0, 0);
    // For opposite directions the cross product vanishes, so this makes a half turn about some
    // perpendicular axis; Y stands in when `from` lies along X.
    if (d < -0.99999f) {
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), from);
        if (glm::length(axis) < 1e-4f) axis = glm::cross(glm::vec3(0, 1, 0), from);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const glm::vec3 c = glm::cross(from, to);
    // (1 + cos, cross) normalises to the half-angle quaternion: at 90 degrees it is (1, c) /
    // sqrt(2), whose w is cos 45.
    return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

glm::mat4 Trs(glm::vec3 t, glm::quat r, glm::vec3 s) {
    glm::mat4 m = glm::mat4_cast(r);
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = glm::vec4(t, 1.0f);
    return m;
}

// Normalising the columns strips the scale, which quat_cast cannot handle.
glm::quat RotationOf(const glm::mat4& m) {
    return glm::normalize(
        glm::quat_cast(glm::mat3(glm::normalize(glm::vec3(m[0])), glm::normalize(glm::vec3(m[1])),
                                 glm::normalize(glm::vec3(m[2])))));
}

}  // namespace

void SpringBone::Awake() {
    AnimationSystem::Of(engine()).Add(this);
    registered_ = true;
}

void SpringBone::OnDestroy() {
    // Looks the system up again, since it may already be gone when the component is destroyed.
    if (registered_)
        if (auto* sys = engine().GetSystem<AnimationSystem>()) sys->Remove(this);
    registered_ = false;
}

void SpringBone::Start() {
    Collect();
}

// Follows first children only and stores raw pointers, so joints added later are not picked up
// until this runs again.
void SpringBone::Collect() {
    joints_.clear();
    for (Transform* t = &transform(); t && static_cast<int>(joints_.size()) < kMaxJoints;
         t = t->children().empty() ? nullptr : t->children().front())
        joints_.push_back(t);
    const std::size_t n = joints_.size();
    base_.resize(n);
    written_.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        base_[i] = written_[i] = joints_[i]->localRotation();
    animated_.assign(n, glm::vec3(0.0f));
    lengths_.assign(n, 0.0f);
    ReadAnimated();
    // Bone lengths are world distances taken once here, and each simulation step restores them.
    for (std::size_t i = 1; i < n; ++i)
        lengths_[i] = glm::length(animated_[i] - animated_[i - 1]);
    current_ = previous_ = animated_;
}

// The animated pose of the chain: the local rotations the animator last wrote (ours are
// skipped, so a culled character does not feed the spring its own output), composed from the
// root's parent.
void SpringBone::ReadAnimated() {
    for (std::size_t i = 0; i < joints_.size(); ++i) {
        const glm::quat now = joints_[i]->localRotation();
        // An exact comparison: any difference from our last write means that something else has
        // set the rotation since.
        if (now != written_[i]) base_[i] = now;
    }
    glm::mat4 world = joints_[0]->parent() ? joints_[0]->parent()->localToWorld() : glm::mat4(1.0f);
    for (std::size_t i = 0; i < joints_.size(); ++i) {
        world = world * Trs(joints_[i]->localPosition(), base_[i], joints_[i]->localScale());
        animated_[i] = glm::vec3(world[3]);
    }
}

// Turns each bone so that its child lies on the simulated particle.
void SpringBone::Apply() {
    glm::mat4 parent =
        joints_[0]->parent() ? joints_[0]->parent()->localToWorld() : glm::mat4(1.0f);
    // The last joint has no child to aim at, so its rotation is left alone.
    for (std::size_t i = 0; i + 1 < joints_.size(); ++i) {
        Transform& t = *joints_[i];
        const glm::mat4 world = parent * Trs(t.localPosition(), base_[i], t.localScale());
        const glm::vec3 origin(world[3]);
        const glm::vec3 childAnim(world * glm::vec4(joints_[i + 1]->localPosition(), 1.0f));
        const glm::vec3 a = childAnim - origin, b = current_[i + 1] - origin;
        glm::quat local = base_[i];
        // A bone too short to have a direction keeps its animated rotation.
        if (glm::length(a) > 1e-6f && glm::length(b) > 1e-6f) {
            const glm::quat worldRot =
                RotationBetween(glm::normalize(a), glm::normalize(b)) * RotationOf(world);
            local = glm::normalize(glm::inverse(RotationOf(parent)) * worldRot);
        }
        t.SetLocalRotation(local);
        // Reads the value back, so that the exact comparison in ReadAnimated matches what the
        // transform really holds.
        written_[i] = t.localRotation();
        // The next bone hangs from the turned one, not from the animated one.
        parent = parent * Trs(t.localPosition(), local, t.localScale());
    }
}

void SpringBone::Step(float dt) {
    if (!isActiveAndEnabled() || joints_.size() < 2 || !std::isfinite(dt)) return;
    ReadAnimated();
    if (!simulate) {
        // Hands the animated rotations back once, on the first step after simulation is switched
        // off.
        if (wasSimulating_)
            for (std::size_t i = 0; i < joints_.size(); ++i) {
                joints_[i]->SetLocalRotation(base_[i]);
                written_[i] = joints_[i]->localRotation();
            }
        // Keeps the particles on the animation without velocity, so switching simulation back on
        // starts without a jump.
        current_ = previous_ = animated_;
        wasSimulating_ = false;
        return;
    }
    wasSimulating_ = true;
    spheres_.clear();
    capsules_.clear();
    for (const auto& h : colliders)
        if (const SpringCollider* c = h.get(); c && c->isActiveAndEnabled()) {
            if (c->shape == SpringCollider::Shape::Sphere)
                spheres_.push_back(c->WorldSphere());
            else
                capsules_.push_back(c->WorldCapsule());
        }
    const float h = 1.0f / std::clamp(rate, 1.0f, 1000.0f);
    // The remainder carries over: at rate 60, a 0.04 s frame runs two steps and leaves about
    // 0.0067 s.
    accumulator_ = std::min(accumulator_ + dt, 4 * h);  // a long frame costs at most 4 steps
    SpringChainJob job{animated_, lengths_, current_, previous_, spheres_, capsules_,
                       stiffness, drag,     gravity,  radius,    h};
    for (; accumulator_ >= h; accumulator_ -= h)
        job.Run();
    // Runs even when no step was due, because the animator may have overwritten the bones this
    // frame.
    Apply();
}

void SpringBone::Inspect(Inspector& in) const {
    in.Field("simulate", simulate);
    in.Field("joints", jointCount());
    in.Field("stiffness", stiffness);
    in.Field("drag", drag);
    in.Field("tip", current_.empty() ? glm::vec3(0.0f) : current_.back());
}

}  // namespace eng::anim
