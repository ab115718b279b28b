/*
 * Builds three small rigs in memory as GlbModel values and hands them to WriteGlb for the file
 * bytes. Each builder adds its joint nodes first, parents ahead of children, then refers to them
 * by index in skins and by name in animation tracks. AddBox gives the bar and the humanoid their
 * skinned geometry; the arm has joints and clips but no mesh. The clips mix keys written by hand
 * with curves that Rotation samples at even steps.
 */
#include "tools/animfixture/RigFixtures.h"

#include <cmath>
#include <functional>

#include <glm/gtc/quaternion.hpp>

namespace vornet::fixtures {

using namespace eng::anim;

namespace {

constexpr float kPi = 3.14159265f;

glm::quat AxisAngle(float degrees, glm::vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}
// Reorders for the track values, which hold x, y, z, w, while glm's quaternion constructor takes w
// first: the identity glm::quat(1, 0, 0, 0) becomes {0, 0, 0, 1}.
glm::vec4 Q(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}

// `at` is relative to the parent, and the parent must already be in the model, since its index is
// the value an earlier call returned. HumanoidModel relies on that order when it adds up
// positions.
int AddNode(GlbModel& m, const char* name, int parent, glm::vec3 at) {
    GlbNode n;
    n.name = name;
    n.parent = parent;
    n.rest.translation = at;
    m.nodes.push_back(n);
    return static_cast<int>(m.nodes.size() - 1);
}

// A box from `from` to `to` (bind space) of the given thickness, every vertex following `bone`.
void AddBox(eng::anim::GlbMesh& mesh, glm::vec3 from, glm::vec3 to, float thick, int bone) {
    const glm::vec3 axis = to - from;
    // The two ends must differ, or this normalises a zero vector.
    const glm::vec3 dir = glm::normalize(axis);
    // The helper axis switches to X for a nearly vertical box, because Y would be almost parallel
    // to dir and the cross product would vanish. For dir (0, 1, 0) this gives side (0, 0, 1) and
    // up (1, 0, 0).
    const glm::vec3 side = glm::normalize(
        glm::cross(std::abs(dir.y) > 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0), dir));
    const glm::vec3 up = glm::cross(dir, side);
    const glm::vec3 h = side * thick * 0.5f, v = up * thick * 0.5f;
    // Six faces, four corners each, wound so that cross(b - a, c - a) points outward.
    const glm::vec3 c[8] = {from - h - v, from + h - v, from + h + v, from - h + v,
                            to - h - v,   to + h - v,   to + h + v,   to - h + v};
    const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                             {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}};
    for (const auto& f : faces) {
        // Corners are not shared between faces, so that each face keeps its own flat normal: a box
        // adds 24 vertices and 36 indices. The base is read before the face's vertices go in.
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        const glm::vec3 n = glm::normalize(glm::cross(c[f[1]] - c[f[0]], c[f[2]] - c[f[0]]));
        for (int k = 0; k < 4; ++k) {
            eng::Vertex vert;
            vert.position = c[f[k]];
            vert.normal = n;
            vert.uv = {k == 1 || k == 2 ? 1.0f : 0.0f, k >= 2 ? 1.0f : 0.0f};
            mesh.vertices.push_back(vert);
            // The number is a position in the skin's joint list, not a node index, and must fit in
            // 8 bits. The full weight sits in the first slot, so the box moves rigidly.
            mesh.joints.push_back({static_cast<std::uint8_t>(bone), 0, 0, 0});
            mesh.weights.emplace_back(1, 0, 0, 0);
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            mesh.indices.push_back(base + i);
    }
}

// A looping rotation track sampled from a function of the phase 0..1 at `keys` + 1 keys.
RawTrack Rotation(const char* joint, float duration, int keys,
                  const std::function<glm::quat(float)>& f) {
    // Both ends of the phase range get a key, so a loop closes without a jump only if f gives the
    // same pose at 0 and 1. With 16 keys over 0.6 s, key 4 has phase 0.25 and lands at 0.15 s.
    // `keys` must be above zero.
    RawTrack t;
    t.joint = joint;
    t.path = TrackPath::Rotation;
    for (int k = 0; k <= keys; ++k) {
        const float phase = float(k) / float(keys);
        t.times.push_back(phase * duration);
        t.values.push_back(Q(f(phase)));
    }
    return t;
}

}  // namespace

GlbModel ArmModel() {
    GlbModel m;
    const int upper = AddNode(m, "UpperArm", -1, {0, 0, 0});
    const int lower = AddNode(m, "LowerArm", upper, {1, 0, 0});
    const int hand = AddNode(m, "Hand", lower, {1, 0, 0});
    m.nodes[hand].extras = {{"grip", {{"radius", 0.04}}}};
    RawClip rest{"Rest", 1.0f, {}, {}};
    RawTrack hold;
    hold.joint = "UpperArm";
    hold.path = TrackPath::Rotation;
    hold.times = {0.0f, 1.0f};
    hold.values = {Q(glm::quat(1, 0, 0, 0)), Q(glm::quat(1, 0, 0, 0))};
    rest.tracks.push_back(hold);
    rest.events.push_back({0.5f, "RestTick", 7});
    RawClip raise{"Raise", 2.0f, {}, {}};
    RawTrack r;
    r.joint = "UpperArm";
    r.path = TrackPath::Rotation;
    r.times = {0.0f, 1.0f, 2.0f};
    r.values = {Q(glm::quat(1, 0, 0, 0)), Q(AxisAngle(45, {0, 0, 1})), Q(AxisAngle(90, {0, 0, 1}))};
    RawTrack step;
    step.joint = "LowerArm";
    step.path = TrackPath::Translation;
    // A step track holds its first value up to the second key, so the forearm jumps by 0.5 in Y at
    // 1 s with no positions in between, while the rotation beside it blends from key to key.
    step.interpolation = Interpolation::Step;
    step.times = {0.0f, 1.0f};
    step.values = {{1, 0, 0, 0}, {1, 0.5f, 0, 0}};
    raise.tracks = {r, step};
    raise.events.push_back({1.5f, "Hit", std::string("strong")});
    m.clips = {rest, raise};
    return m;
}

GlbModel BarModel() {
    GlbModel m;
    const int root = AddNode(m, "Root", -1, {0, 0, 0});
    const int tip = AddNode(m, "Tip", root, {0, 1, 0});
    GlbMesh mesh;
    mesh.name = "Bar";
    mesh.material = 0;
    // The last argument counts within BarSkin's joints {root, tip}: 0 is Root and 1 is Tip.
    // Changing the order of that list would bind the boxes to the wrong bones.
    AddBox(mesh, {0, 0, 0}, {0, 1, 0}, 0.2f, 0);
    AddBox(mesh, {0, 1, 0}, {0, 2, 0}, 0.2f, 1);
    m.meshes.push_back(mesh);
    m.materials.push_back({"Paint", {0.8f, 0.2f, 0.1f, 1.0f}, 0.01f});
    m.skins.push_back({"BarSkin", {root, tip}, {}});
    // The mesh node goes in after the joints, so root and tip keep the indices 0 and 1.
    GlbNode body;
    body.name = "Body";
    body.mesh = 0;
    body.skin = 0;
    m.nodes.push_back(body);
    RawClip bend{"Bend", 1.0f, {}, {}};
    // Two intervals give the phases 0, 0.5 and 1, hence 0, 45 and 90 degrees. The end pose differs
    // from the start, so this clip jumps if it is looped.
    bend.tracks.push_back(Rotation("Tip", 1.0f, 2, [](float phase) {
        return AxisAngle(90.0f * phase, {0, 0, 1});
    }));
    m.clips = {bend};
    return m;
}

GlbModel HumanoidModel() {
    GlbModel m;
    const int hips = AddNode(m, "Hips", -1, {0, 0.95f, 0});
    const int spine = AddNode(m, "Spine", hips, {0, 0.1f, 0});
    const int chest = AddNode(m, "Chest", spine, {0, 0.2f, 0});
    const int neck = AddNode(m, "Neck", chest, {0, 0.22f, 0});
    AddNode(m, "Head", neck, {0, 0.1f, 0});
    for (int side = 0; side < 2; ++side) {
        const float s = side == 0 ? -1.0f : 1.0f;  // left is -X
        const bool left = side == 0;
        const int sh =
            AddNode(m, left ? "LeftShoulder" : "RightShoulder", chest, {s * 0.08f, 0.17f, 0});
        const int ua = AddNode(m, left ? "LeftUpperArm" : "RightUpperArm", sh, {s * 0.12f, 0, 0});
        const int la = AddNode(m, left ? "LeftLowerArm" : "RightLowerArm", ua, {0, -0.28f, 0});
        AddNode(m, left ? "LeftHand" : "RightHand", la, {0, -0.25f, 0});
        const int ul =
            AddNode(m, left ? "LeftUpperLeg" : "RightUpperLeg", hips, {s * 0.1f, -0.05f, 0});
        const int ll = AddNode(m, left ? "LeftLowerLeg" : "RightLowerLeg", ul, {0, -0.42f, 0});
        const int ft = AddNode(m, left ? "LeftFoot" : "RightFoot", ll, {0, -0.4f, 0});
        AddNode(m, left ? "LeftToes" : "RightToes", ft, {0, -0.06f, 0.12f});
    }
    static const char* kTail[] = {"Tail0", "Tail1", "Tail2", "Tail3",
                                  "Tail4", "Tail5", "Tail6", "Tail7"};
    int parent = hips;
    for (int i = 0; i < 8; ++i)
        parent = AddNode(m, kTail[i], parent,
                         i == 0 ? glm::vec3(0, 0, -0.12f) : glm::vec3(0, -0.015f, -0.07f));

    m.materials = {{"Body", {0.25f, 0.45f, 0.85f, 1}, 0.015f},
                   {"Skin", {0.95f, 0.8f, 0.68f, 1}, 0.01f},
                   {"Tail", {0.9f, 0.55f, 0.2f, 1}, 0.0f}};
    // Bind-space joint positions, for the boxes.
    std::vector<glm::vec3> world(m.nodes.size());
    // One pass is enough because a parent's index is lower than its child's, and adding
    // translations is enough because no joint has a rest rotation. Head comes out at 0.95 + 0.1 +
    // 0.2 + 0.22 + 0.1 = 1.57 m.
    for (std::size_t i = 0; i < m.nodes.size(); ++i)
        world[i] = (m.nodes[i].parent >= 0 ? world[m.nodes[i].parent] : glm::vec3(0)) +
                   m.nodes[i].rest.translation;
    GlbMesh body{"HumanoidBody", {}, {}, {}, {}, 0};
    GlbMesh skin{"HumanoidSkin", {}, {}, {}, {}, 1};
    GlbMesh tail{"HumanoidTail", {}, {}, {}, {}, 2};
    GlbSkin rig{"Humanoid", {}, {}};
    // Lists the joints in node order, which makes a joint number equal to its node index; the
    // boxes below pass int(i) on that basis. It has to run before the mesh nodes are appended, or
    // they would become joints too.
    for (std::size_t i = 0; i < m.nodes.size(); ++i)
        rig.joints.push_back(int(i));
    for (std::size_t i = 0; i < m.nodes.size(); ++i) {
        const std::string& n = m.nodes[i].name;
        int child = -1;
        // Takes the child with the lowest index where a bone has several: Spine for Hips, and
        // Neck, not a shoulder, for Chest. A bone's box then runs towards that child.
        for (std::size_t c = 0; c < m.nodes.size(); ++c)
            if (m.nodes[c].parent == int(i)) {
                child = int(c);
                break;
            }
        // Head and hands have no child to reach for, so their boxes get a fixed length. Tail7 and
        // the toes, also without a child, get no box, and the shoulders are left out by name.
        if (n == "Head") {
            AddBox(skin, world[i], world[i] + glm::vec3(0, 0.24f, 0), 0.2f, int(i));
        } else if (n.find("Hand") != std::string::npos) {
            AddBox(skin, world[i], world[i] + glm::vec3(0, -0.12f, 0), 0.07f, int(i));
        } else if (n.rfind("Tail", 0) == 0) {
            if (child >= 0) AddBox(tail, world[i], world[child], 0.05f, int(i));
        } else if (n.find("Shoulder") == std::string::npos && child >= 0) {
            const float thick = n == "Hips" || n == "Spine" || n == "Chest" ? 0.3f : 0.1f;
            // Spine starts only 0.1 m above Hips, so this box is extended 0.08 m downward to cover
            // the pelvis, from 0.87 to 1.05 m.
            if (n == "Hips") {
                AddBox(body, world[i] + glm::vec3(0, -0.08f, 0), world[i] + glm::vec3(0, 0.1f, 0),
                       thick, int(i));
            } else {
                AddBox(body, world[i], world[child], thick, int(i));
            }
        }
    }
    for (GlbMesh* mesh : {&body, &skin, &tail}) {
        // The mesh count is read before the push, so it is the index the mesh is about to get. The
        // name is copied here, before the mesh is moved from. Skin 0 is the one pushed after the
        // loop.
        m.nodes.push_back({mesh->name, -1, {}, int(m.meshes.size()), 0, nullptr});
        m.meshes.push_back(std::move(*mesh));
    }
    m.skins.push_back(rig);

    // Adds one gait cycle to a clip. The right side runs half a cycle behind the left, and each
    // arm swings against the leg on its own side. The clip's duration must be set beforehand, as
    // key and event times are scaled by it.
    auto legs = [](RawClip& c, float swing, float knee, float arm, float bob) {
        const float d = c.duration;
        for (int side = 0; side < 2; ++side) {
            const float off = side == 0 ? 0.0f : 0.5f;
            const bool left = side == 0;
            c.tracks.push_back(
                Rotation(left ? "LeftUpperLeg" : "RightUpperLeg", d, 16, [=](float p) {
                    return AxisAngle(swing * std::sin(2 * kPi * (p + off)), {1, 0, 0});
                }));
            c.tracks.push_back(
                Rotation(left ? "LeftLowerLeg" : "RightLowerLeg", d, 16, [=](float p) {
                    // Clamping at zero lets the knee bend one way only. For the left leg the bend
                    // is full at phase 0, gone by 0.25 and starts again after 0.75.
                    return AxisAngle(knee * std::max(0.0f, std::sin(2 * kPi * (p + off + 0.25f))),
                                     {1, 0, 0});
                }));
            c.tracks.push_back(
                Rotation(left ? "LeftUpperArm" : "RightUpperArm", d, 16, [=](float p) {
                    return AxisAngle(-arm * std::sin(2 * kPi * (p + off)), {1, 0, 0});
                }));
        }
        RawTrack hip;
        hip.joint = "Hips";
        hip.path = TrackPath::Translation;
        for (int k = 0; k <= 16; ++k) {
            const float p = k / 16.0f;
            hip.times.push_back(p * d);
            // Keys replace the joint's rest translation, so the rest height of 0.95 is repeated
            // here and must match the Hips node. The absolute value dips the hips twice a cycle,
            // at the two foot falls: to 0.925 m in Walk.
            hip.values.emplace_back(0, 0.95f - bob * std::abs(std::sin(2 * kPi * p)), 0, 0);
        }
        c.tracks.push_back(hip);
        c.events.push_back({0.25f * d, "FootStep", 1});
        c.events.push_back({0.75f * d, "FootStep", 0});
    };
    // Swinging the upper leg by +X degrees moves the foot backward, so a foot falls when its
    // leg is furthest forward: phase 0.75 for the left leg, 0.25 for the right.
    RawClip idle{"Idle", 2.0f, {}, {}};
    idle.tracks.push_back(Rotation("Chest", 2.0f, 8, [](float p) {
        return AxisAngle(2.0f * std::sin(2 * kPi * p), {1, 0, 0});
    }));
    idle.tracks.push_back(Rotation("Head", 2.0f, 8, [](float p) {
        return AxisAngle(4.0f * std::sin(2 * kPi * p), {0, 1, 0});
    }));
    RawClip walk{"Walk", 1.0f, {}, {}};
    legs(walk, 25, 40, 18, 0.025f);
    RawClip run{"Run", 0.6f, {}, {}};
    legs(run, 45, 80, 40, 0.06f);
    RawClip wave{"Wave", 1.2f, {}, {}};
    // A constant pose: the arm, which hangs along -Y at rest, is turned to point up and outward,
    // about (0.5, 0.87, 0). The forearm track below does the waving.
    wave.tracks.push_back(Rotation("RightUpperArm", 1.2f, 12, [](float) {
        return AxisAngle(150, {0, 0, 1});
    }));
    wave.tracks.push_back(Rotation("RightLowerArm", 1.2f, 12, [](float p) {
        // Swings twice per clip. The 12 intervals miss the exact peaks of the sine, so the largest
        // keyed angle is about 21.7 degrees, not 25.
        return AxisAngle(25.0f * std::sin(2 * kPi * 2 * p), {0, 0, 1});
    }));
    m.clips = {idle, walk, run, wave};
    return m;
}

std::string BarGlb() {
    return WriteGlb(BarModel());
}

std::string ArmGlb() {
    return WriteGlb(ArmModel());
}
std::string HumanoidGlb() {
    return WriteGlb(HumanoidModel());
}

}  // namespace vornet::fixtures
