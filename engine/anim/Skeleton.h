#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Pose.h"

// The joint hierarchy of a model: raw data (editable, any order) goes through BuildSkeleton once
// into the compact runtime form, where parents come before children so that one pass over the
// joints computes model-space transforms.
namespace eng::anim {

struct RawJoint {
    std::string name;
    int parent = -1;  // index into RawSkeleton::joints, -1 for a root
    JointPose rest;
};
struct RawSkeleton {
    std::vector<RawJoint> joints;
};

class Skeleton {
  public:
    // Largest number of joints a skeleton may have (joint indices are 16 bit).
    static constexpr int kMaxJoints = 1024;

    int jointCount() const { return static_cast<int>(names_.size()); }
    std::span<const std::string> names() const { return names_; }
    std::span<const std::int16_t> parents() const { return parents_; }
    std::span<const JointPose> restPose() const { return rest_; }
    // Index of the first joint with that name, or -1.
    int Find(std::string_view name) const;
    // Marks `joint` and every joint below it in `mask` (sized jointCount()) with `value`.
    void MarkSubtree(int joint, std::span<float> mask, float value) const;

  private:
    friend bool BuildSkeleton(const RawSkeleton&, Skeleton&, std::string&, std::vector<int>*);
    std::vector<std::string> names_;
    std::vector<std::int16_t> parents_;
    std::vector<JointPose> rest_;
};

// Orders the joints parents first (keeping sibling order). False with a reason when a parent
// index is out of range, the parents form a cycle, or there are too many joints. `order`, when
// given, receives for each runtime joint the raw index it came from.
bool BuildSkeleton(const RawSkeleton& raw, Skeleton& out, std::string& error,
                   std::vector<int>* order = nullptr);

}  // namespace eng::anim
