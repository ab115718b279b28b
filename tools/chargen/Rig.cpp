/*
 * Builds two fixed skeletons, a human and a cat, once during static initialisation and hands them
 * out by const reference, so callers share the same bones. Each builder appends bones with
 * model-space rest positions and resolves the parent by name at that moment, which makes the order
 * of the add calls matter. Find and Local then serve readers of a rig, turning a name into an
 * index and an index into an offset from the parent.
 */
#include "tools/chargen/Rig.h"

namespace chargen {

// Linear scan for an exact match; with duplicate names the first bone wins.
int Rig::Find(const std::string& name) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return int(i);
    return -1;
}

// With no rest rotations, subtracting model positions is enough: LeftLowerArm at x 0.42 under
// LeftUpperArm at 0.17 gives 0.25. The index must be valid, so catch a -1 from Find first.
glm::vec3 Rig::Local(int bone) const {
    const Bone& b = bones[std::size_t(bone)];
    return b.parent < 0 ? b.pos : b.pos - bones[std::size_t(b.parent)].pos;
}

namespace {

Rig MakeHuman() {
    Rig r;
    auto add = [&r](const char* name, const char* parent, glm::vec3 p) {
        // The parent must already be in the list: a misspelt or later name gives -1, and the bone
        // becomes a root.
        r.bones.push_back({name, parent ? r.Find(parent) : -1, p});
    };
    add("Root", nullptr, {0, 0, 0});
    add("Hips", "Root", {0, 0.90f, 0});
    add("Spine", "Hips", {0, 1.00f, 0});
    add("Chest", "Spine", {0, 1.13f, 0});
    add("Neck", "Chest", {0, 1.30f, 0});
    add("Head", "Neck", {0, 1.37f, 0});
    add("LeftEye", "Head", {0.045f, 1.46f, 0.10f});
    add("RightEye", "Head", {-0.045f, 1.46f, 0.10f});
    for (int s = 0; s < 2; ++s) {
        const float x = s == 0 ? 1.0f : -1.0f;
        const std::string side = s == 0 ? "Left" : "Right";
        auto n = [&side](const char* part) { return side + part; };
        add(n("Shoulder").c_str(), "Chest", {0.04f * x, 1.28f, 0});
        add(n("UpperArm").c_str(), n("Shoulder").c_str(), {0.17f * x, 1.27f, 0});
        add(n("LowerArm").c_str(), n("UpperArm").c_str(), {0.42f * x, 1.27f, 0});
        add(n("Hand").c_str(), n("LowerArm").c_str(), {0.64f * x, 1.27f, 0});
        add(n("Thumb").c_str(), n("Hand").c_str(), {0.67f * x, 1.26f, 0.035f});
        add(n("Fingers").c_str(), n("Hand").c_str(), {0.71f * x, 1.27f, 0.0f});
        add(n("UpperLeg").c_str(), "Hips", {0.09f * x, 0.86f, 0});
        add(n("LowerLeg").c_str(), n("UpperLeg").c_str(), {0.09f * x, 0.48f, 0});
        add(n("Foot").c_str(), n("LowerLeg").c_str(), {0.09f * x, 0.08f, 0});
        add(n("Toes").c_str(), n("Foot").c_str(), {0.09f * x, 0.025f, 0.11f});
    }
    // Where the parts hang: hair, glasses and hats at the head, body items at the chest or hip.
    add("TransHead", "Head", {0, 1.37f, 0});
    add("TransBody", "Chest", {0, 1.18f, 0});
    add("TransHip", "Hips", {0, 0.90f, 0});
    return r;
}

Rig MakeCat() {
    Rig r;
    auto add = [&r](const char* name, const char* parent, glm::vec3 p) {
        r.bones.push_back({name, parent ? r.Find(parent) : -1, p});
    };
    add("Root", nullptr, {0, 0, 0});
    add("Hips", "Root", {0, 0.20f, -0.12f});
    add("Spine", "Hips", {0, 0.21f, 0.02f});
    add("Chest", "Spine", {0, 0.22f, 0.12f});
    add("Neck", "Chest", {0, 0.27f, 0.17f});
    add("Head", "Neck", {0, 0.31f, 0.20f});
    add("Tail1", "Hips", {0, 0.23f, -0.18f});
    add("Tail2", "Tail1", {0, 0.30f, -0.24f});
    add("Tail3", "Tail2", {0, 0.38f, -0.27f});
    const char* legs[4][3] = {{"LeftFrontLeg", "LeftFrontPaw", "Chest"},
                              {"RightFrontLeg", "RightFrontPaw", "Chest"},
                              {"LeftBackLeg", "LeftBackPaw", "Hips"},
                              {"RightBackLeg", "RightBackPaw", "Hips"}};
    // Even rows are left (+X) and the first two are front, so row 2, LeftBackLeg, gets x 0.05 and
    // z -0.12.
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 == 0) ? 0.05f : -0.05f;
        const float z = i < 2 ? 0.12f : -0.12f;
        add(legs[i][0], legs[i][2], {x, 0.18f, z});
        add(legs[i][1], legs[i][0], {x, 0.02f, z});
    }
    add("TransHead", "Head", {0, 0.31f, 0.20f});
    return r;
}

const Rig kHuman = MakeHuman();
const Rig kCat = MakeCat();

}  // namespace

const Rig& HumanRig() {
    return kHuman;
}
const Rig& CatRig() {
    return kCat;
}

}  // namespace chargen
