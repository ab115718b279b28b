/*
 * Builds the parents-first joint arrays and answers queries on them. BuildSkeleton checks the raw
 * parents, sorts the joints depth first and renumbers their parent indices. Marking a subtree
 * relies on that order.
 */
#include "engine/anim/Skeleton.h"

#include <fmt/format.h>

namespace eng::anim {

int Skeleton::Find(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

void Skeleton::MarkSubtree(int joint, std::span<float> mask, float value) const {
    // A bad joint or a mask that is too short leaves the mask untouched.
    if (joint < 0 || joint >= jointCount() || mask.size() < names_.size()) return;
    mask[joint] = value;
    // Parents come first, so every descendant follows its ancestor in index order.
    for (int j = joint + 1; j < jointCount(); ++j)
        for (int p = parents_[j]; p >= 0; p = parents_[p])
            if (p == joint) {
                mask[j] = value;
                break;
            }
}

bool BuildSkeleton(const RawSkeleton& raw, Skeleton& out, std::string& error,
                   std::vector<int>* order) {
    const int n = static_cast<int>(raw.joints.size());
    if (n > Skeleton::kMaxJoints) {
        error =
            fmt::format("{} joints, more than the {} a skeleton holds", n, Skeleton::kMaxJoints);
        return false;
    }
    std::vector<std::vector<int>> children(n);
    std::vector<int> roots;
    for (int i = 0; i < n; ++i) {
        const int p = raw.joints[i].parent;
        if (p < -1 || p >= n || p == i) {
            error = fmt::format("joint '{}' has an invalid parent {}", raw.joints[i].name, p);
            return false;
        }
        (p < 0 ? roots : children[p]).push_back(i);
    }
    // Depth first from the roots; joints never reached sit on a cycle.
    std::vector<int> sorted;
    std::vector<int> remap(n, -1);
    // Roots and children are pushed in reverse so that they pop in their original order. Raw
    // parents {1, -1, 1} sort to joints 1, 0, 2 and give the new parents {-1, 0, 0}.
    std::vector<int> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        const int j = stack.back();
        stack.pop_back();
        remap[j] = static_cast<int>(sorted.size());
        sorted.push_back(j);
        for (auto it = children[j].rbegin(); it != children[j].rend(); ++it)
            stack.push_back(*it);
    }
    // A joint on a cycle, or below one, has no path from a root and so was never visited.
    if (static_cast<int>(sorted.size()) != n) {
        error = "the joint parents form a cycle";
        return false;
    }
    Skeleton s;
    for (int j : sorted) {
        s.names_.push_back(raw.joints[j].name);
        const int p = raw.joints[j].parent;
        // The parent was visited earlier, so its new index is known; kMaxJoints keeps it within 16
        // bits.
        s.parents_.push_back(static_cast<std::int16_t>(p < 0 ? -1 : remap[p]));
        s.rest_.push_back(raw.joints[j].rest);
    }
    // `out` and `order` are written only on success.
    out = std::move(s);
    if (order) *order = std::move(sorted);
    return true;
}

}  // namespace eng::anim
