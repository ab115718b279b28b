#pragma once
#include <cstdint>
#include <span>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Pose.h"

// The runtime pose pipeline as small jobs: fill the inputs and output spans (owned by the
// caller, sized once), call Validate() if unsure, then Run(). Jobs own no memory and allocate
// nothing, so one character's evaluation costs no heap traffic and characters can be split
// across threads. Run() returns false (doing nothing) when Validate() would.
//
//   SamplingJob      clip at a time -> local pose (joints the clip lacks keep the rest pose)
//   BlendingJob      two local poses -> their mix, per joint weighted by an optional mask
//   LocalToModelJob  local pose -> model-space matrices
//   TwoBoneIkJob     three model-space joints + target -> corrected local rotations
//   AimJob           one model-space joint + target -> corrected local rotation, in a cone
namespace eng::anim {

class Clip;
class Skeleton;

struct SamplingJob {
    const Clip* clip = nullptr;
    std::span<const std::int16_t> binding;  // BindClip(clip, skeleton)
    std::span<const JointPose> rest;        // the skeleton's rest pose
    float time = 0.0f;                      // seconds, clamped into the clip
    std::span<JointPose> output;            // as many as rest
    // Optional, one per clip track, kept by the caller from one frame to the next (zeros to
    // begin with): the key each track's search ended at last time, so that a clip played
    // forwards finds its keys in a step instead of a search from the first key. Any values
    // give the same pose as no cursors; only the time taken differs.
    std::span<std::uint32_t> cursors{};

    bool Validate() const;
    bool Run() const;
};

struct BlendingJob {
    std::span<const JointPose> a;
    std::span<const JointPose> b;
    float weight = 0.0f;          // 0: a, 1: b
    std::span<const float> mask;  // empty, or per joint 0..1 multiplying weight
    std::span<JointPose> output;  // may alias a

    bool Validate() const;
    bool Run() const;
};

struct LocalToModelJob {
    std::span<const std::int16_t> parents;  // Skeleton::parents(): parents first
    std::span<const JointPose> locals;
    std::span<glm::mat4> models;  // relative to the skeleton's root space

    bool Validate() const;
    bool Run() const;
};

// Bends a chain start -> mid -> end (each the parent of the next) so that end reaches the
// target, keeping the bend in the plane of the current pose (or of `bendHint` when the chain
// is straight). Writes the new local rotations of start, mid and end into `locals`;
// `models` is read, not updated (rerun LocalToModelJob afterwards when later jobs need it).
// Targets too far are reached as far as the chain goes, pointing at them.
struct TwoBoneIkJob {
    int start = -1, mid = -1, end = -1;
    std::span<const std::int16_t> parents;
    std::span<const glm::mat4> models;
    std::span<JointPose> locals;
    glm::vec3 target{0.0f};                   // model space
    glm::quat targetRotation{1.0f, 0, 0, 0};  // model space, for the end joint
    glm::vec3 bendHint{0.0f, 0.0f, 1.0f};     // model-space direction the mid joint bends to
    float positionWeight = 1.0f;              // 0..1; 0 keeps the animated pose
    float rotationWeight = 0.0f;              // 0..1

    bool Validate() const;
    bool Run() const;
};

// Turns one joint so that its `forward` axis (in its own space) points at the target, by at
// most `maxAngleDegrees` from where the animation points it, scaled by weight.
struct AimJob {
    int joint = -1;
    std::span<const std::int16_t> parents;
    std::span<const glm::mat4> models;
    std::span<JointPose> locals;
    glm::vec3 target{0.0f};               // model space
    glm::vec3 forward{0.0f, 0.0f, 1.0f};  // joint space
    float weight = 1.0f;                  // 0..1
    float maxAngleDegrees = 70.0f;

    bool Validate() const;
    bool Run() const;
};

}  // namespace eng::anim
