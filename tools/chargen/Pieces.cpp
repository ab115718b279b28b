/*
 * Builds hair styles and accessories as separate glTF pieces made of tubes, boxes and ellipsoids.
 * Both builders fill one PieceWriter: rigid shapes go straight into its kit on joint 0, while
 * hanging parts go through AddChain, which can give each segment its own joint. Finish then turns
 * the joint lists into nodes, writes the mesh, adds a skin or hangs the mesh rigidly under the
 * root, and hands the document over. Points are measured from the piece's root, with +Z in front
 * and +Y up; Finish receives the root's own place.
 */
#include "tools/chargen/Pieces.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "tools/chargen/MeshKit.h"

namespace chargen {
namespace {

constexpr float kPi = 3.1415927f;
constexpr float kDeg = kPi / 180.0f;

// A chain of bones under a piece's root: points in the root's space, each a joint.
struct Chain {
    // Two neighbouring points bound a segment, so four points give three segments and up to three
    // joints; the last point is only an end. Fewer than two points draw nothing.
    std::vector<glm::vec3> points;
    float radius0 = 0.03f, radius1 = 0.01f;
    float squash = 1.0f;
};

// Holds one piece while it is built. The three joint lists run in parallel and must grow together;
// Finish moves the document out, so a writer is used once.
struct PieceWriter {
    Gltf g;
    MeshKit kit;
    std::vector<glm::vec3> jointPos{glm::vec3(0)};  // joint 0 is the root
    std::vector<int> jointParent{-1};
    std::vector<Json> jointExtras{Json()};

    // Adds the chain's bones (when bones is true) and its tube segments.
    void AddChain(int mat, const Chain& c, bool bones, const Json& extras) {
        // Each chain starts again from the root, so several chains in one piece hang side by side,
        // not end to end.
        int parent = 0;
        for (std::size_t i = 0; i + 1 < c.points.size(); ++i) {
            int joint = 0;
            if (bones) {
                jointPos.push_back(c.points[i]);
                jointParent.push_back(parent);
                // Only the chain's first bone carries the settings; the ones after it get null,
                // which Finish leaves out.
                jointExtras.push_back(i == 0 ? extras : Json());
                joint = int(jointPos.size()) - 1;
                parent = joint;
            }
            kit.SetJoint(joint);
            // Radii change evenly by point number, not by distance. The cape's four points, going
            // from 0.17 to 0.23, get 0.17, 0.19, 0.21 and 0.23.
            const float t0 = float(i) / float(c.points.size() - 1);
            const float t1 = float(i + 1) / float(c.points.size() - 1);
            const float r0 = c.radius0 + (c.radius1 - c.radius0) * t0;
            const float r1 = c.radius0 + (c.radius1 - c.radius0) * t1;
            kit.Tube(mat, c.points[i], c.points[i + 1], r0, r1, 6, c.squash);
            // The ball fills the bend between two segments. It belongs to the upper one but is
            // centred on the next joint's pivot, so it still meets the lower segment when that
            // turns. The chain's end has no bend and gets none.
            if (i + 2 < c.points.size()) kit.Sphere(mat, c.points[i + 1], r1);
        }
        // Shapes added after a chain belong to the root again; the balls at the start of the tails
        // rely on this.
        kit.SetJoint(0);
    }

    Gltf Finish(const std::string& name, glm::vec3 t, glm::quat r, bool skinned,
                const std::vector<Json>& colliders = {}) {
        // glTF stores a quaternion as x, y, z, w, while glm's constructor takes w first.
        const int root = g.AddNode(Json{
            {"name", name}, {"translation", {t.x, t.y, t.z}}, {"rotation", {r.x, r.y, r.z, r.w}}});
        std::vector<int> nodes{root};
        // AddChain stores a parent before its children, so the parent's node exists by the time it
        // is looked up.
        for (std::size_t j = 1; j < jointPos.size(); ++j) {
            // Stored positions are in the root's space, but glTF wants them relative to the
            // parent. For the cape's second bone, (0, -0.05, -0.13) minus (0, 0.12, -0.11) gives
            // (0, -0.17, -0.02).
            const glm::vec3 local = jointPos[j] - jointPos[std::size_t(jointParent[j])];
            Json n{{"name", name + "_Bone" + std::to_string(j)},
                   {"translation", {local.x, local.y, local.z}}};
            if (!jointExtras[j].is_null()) n["extras"] = jointExtras[j];
            nodes.push_back(g.AddNode(std::move(n)));
            g.AddChild(nodes[std::size_t(jointParent[j])], nodes.back());
        }
        const int mesh = kit.Write(g, name + "_Mesh", skinned);
        Json meshNode{{"name", name + "_Mesh"}, {"mesh", mesh}};
        if (skinned) {
            // The bones rest unrotated, so moving a vertex into a joint's space only subtracts the
            // joint's position. The matrices follow the order of nodes, as glTF pairs them by
            // index. The root's own placement stays out, since the vertices are already in its
            // space.
            std::vector<glm::mat4> ibm;
            for (const glm::vec3& p : jointPos)
                ibm.push_back(glm::translate(glm::mat4(1.0f), -p));
            meshNode["skin"] = g.AddSkin(Json{
                {"joints", nodes}, {"skeleton", root}, {"inverseBindMatrices", g.AddMat4(ibm)}});
        }
        // A skinned mesh follows its joints, not its node, so glTF wants its node at the
        // scene's top, after the piece (which stays the first root: the piece itself).
        const int meshIndex = g.AddNode(std::move(meshNode));
        if (!skinned) g.AddChild(root, meshIndex);
        for (const Json& c : colliders)
            g.AddChild(root, g.AddNode(c));
        g.SetSceneRoots(skinned ? std::vector<int>{root, meshIndex} : std::vector<int>{root});
        return std::move(g);
    }
};

const Json kHairSpring = {
    {"springBone", {{"stiffness", 0.12}, {"drag", 0.2}, {"gravity", 0.3}, {"hitRadius", 0.02}}}};

}  // namespace

// Draws the fixed shell and fringe first, then the hanging parts, around the head's centre. With
// springBones off the same shapes are made, all on the root, so both variants look alike at rest.
Gltf BuildHair(const HairStyle& h, const std::string& name, bool springBones, bool male) {
    PieceWriter w;
    // The hair colour replaces this colour at run time; it shows when nothing sets one.
    const int hair = w.kit.Material({"Hair", {0.25f, 0.17f, 0.12f, 1.0f}});
    const float v = h.volume;
    // These radii serve the whole shell. Its back half, longitude 90 to 270 degrees, runs from +X
    // round to -X and reaches down to latitude -55: 0.146 * sin(-55) is about 0.12 below the
    // centre at volume 1.
    const glm::vec3 r = glm::vec3(0.128f, 0.146f, 0.132f) * v;
    // Cap: the back and sides reach down, the front stops at the hairline.
    w.kit.Ellipsoid(hair, {0, 0, -0.004f}, r, 8, 5, -55 * kDeg, 90 * kDeg, 90 * kDeg, 270 * kDeg);
    // The front half starts at latitude 28 degrees, about 0.069 above the centre at volume 1,
    // which leaves the face open.
    w.kit.Ellipsoid(hair, {0, 0, -0.004f}, r, 8, 3, 28 * kDeg, 90 * kDeg, -90 * kDeg, 90 * kDeg);
    // Narrow strips at the temples cover the step between the low back and the high front. Being 1
    // percent larger, they lie outside the front shell where they overlap it, instead of competing
    // with it for the same depth.
    for (int s = -1; s <= 1; s += 2)
        w.kit.Ellipsoid(hair, {0, 0, -0.004f}, r * 1.01f, 2, 4, -25 * kDeg, 40 * kDeg,
                        float(s) * 62 * kDeg, float(s) * 90 * kDeg);
    // Fringe over the forehead, parted in the middle for split bangs.
    for (int i = -2; i <= 2; ++i) {
        if (h.bangsSplit && i == 0) continue;
        const float x = float(i) * 0.036f * v;
        // The fringe ends above the eyes (eye level is just above the head's centre).
        const float drop = h.spiky ? 0.02f : 0.04f + 0.01f * float(2 - std::abs(i));
        // Before turning, the top stays at 0.128 and the bottom falls at 0.108 - drop: the middle
        // strand of a smooth style has drop 0.06 and ends at 0.048, an outermost one has 0.04 and
        // ends at 0.068. The right-hand rotation applies first and brings the lower edge forward;
        // the left-hand one fans the strands outward.
        w.kit.Box(
            hair, {x, 0.118f - drop * 0.5f, 0.112f * v}, {0.022f, drop * 0.5f + 0.01f, 0.014f},
            glm::angleAxis(float(i) * (h.bangsSplit ? 9.0f : 5.0f) * kDeg, glm::vec3(0, 0, 1)) *
                glm::angleAxis(-12 * kDeg, glm::vec3(1, 0, 0)));
    }
    if (h.spiky)
        for (int i = 0; i < 6; ++i) {
            const float a = float(i) * 60 * kDeg;
            const glm::vec3 base(std::sin(a) * 0.07f, 0.11f, std::cos(a) * 0.06f - 0.02f);
            w.kit.Tube(hair, base, base * 1.3f + glm::vec3(0, 0.05f, -0.02f), 0.035f, 0.004f, 4);
        }
    if (h.bun) w.kit.Sphere(hair, {0, 0.1f, -0.12f * v}, 0.065f);
    if (h.sideLocks)
        for (int s = -1; s <= 1; s += 2) {
            Chain c{{{float(s) * 0.115f * v, 0.0f, 0.06f},
                     {float(s) * 0.12f * v, -0.09f, 0.055f},
                     {float(s) * 0.118f * v, -0.17f, 0.05f}},
                    0.022f,
                    0.012f,
                    0.6f};
            w.AddChain(hair, c, springBones, kHairSpring);
        }
    if (h.length > 0.0f) {
        // Back hair: a flat, wide chain down the back of the head.
        const float L = h.length;
        // At length 0.4 the points lie at y -0.02, -0.22, -0.40 and -0.53. The links are nearly
        // vertical, so Tube applies the squash to depth: at volume 1 the top has radius 0.115
        // sideways but about 0.037 front to back.
        Chain c{{{0, -0.02f, -0.1f * v},
                 {0, -0.1f - L * 0.3f, -0.12f * v},
                 {0, -0.12f - L * 0.7f, -0.125f * v},
                 {0, -0.13f - L, -0.12f * v}},
                0.115f * v,
                0.085f * v,
                0.32f};
        w.AddChain(hair, c, springBones, kHairSpring);
    }
    // Tails come on top of the back hair when the length is above zero. The added 0.22 keeps a
    // tail hanging even at length 0, where the ponytail ends at y = -0.26.
    if (h.tails == 1) {
        const float L = 0.22f + h.length;
        Chain c{{{0, 0.06f, -0.13f * v},
                 {0, -0.02f, -0.19f},
                 {0, -0.02f - L * 0.5f, -0.2f},
                 {0, -0.04f - L, -0.17f}},
                0.04f,
                0.015f};
        w.kit.Sphere(hair, {0, 0.06f, -0.135f * v}, 0.03f);
        w.AddChain(hair, c, springBones, kHairSpring);
    } else if (h.tails == 2) {
        const float L = 0.22f + h.length;
        for (int s = -1; s <= 1; s += 2) {
            // The side's sign is in every sideways offset, so the two tails mirror each other. At
            // volume 1 the +X one runs through x = 0.12, 0.18, 0.19 and 0.17.
            const float x = float(s) * 0.12f * v;
            Chain c{{{x, 0.07f, -0.05f},
                     {x + float(s) * 0.06f, 0.0f, -0.07f},
                     {x + float(s) * 0.07f, -L * 0.5f, -0.07f},
                     {x + float(s) * 0.05f, -L, -0.06f}},
                    0.035f,
                    0.012f};
            w.kit.Sphere(hair, {x, 0.07f, -0.05f}, 0.025f);
            w.AddChain(hair, c, springBones, kHairSpring);
        }
    }
    (void)male;
    // The head's centre above the head bone: the same for both variants of a style.
    // Styles with nothing that swings are rigid in both variants.
    return w.Finish(name, {0, 0.115f, 0.005f}, glm::quat(1, 0, 0, 0),
                    springBones && w.jointPos.size() > 1);
}

bool AccessoryIsNone(int no) {
    return no == 0 || no == 8 || no == 21;
}

// The number picks a range, which sets the piece's place, its colours and its shapes. The colour
// tables are indexed from the range's first number, so a range and its table must grow together.
Gltf BuildAccessory(int no) {
    PieceWriter w;
    auto mat = [&](const char* n, glm::vec3 c, float a = 1.0f) {
        return w.kit.Material({n, glm::vec4(c, a)});
    };
    const glm::quat id(1, 0, 0, 0);
    const std::string name = "Acc_" + std::string(no < 10 ? "0" : "") + std::to_string(no);
    glm::vec3 at(0);  // the piece's place under its bone
    std::vector<Json> colliders;
    // Set by the cape and the scarf; it turns on both the skin and the colliders.
    bool cloth = false;
    if (no >= 1 && no <= 7) {
        // Glasses at eye height in front of the face.
        at = {0, 0.09f, 0.125f};
        const glm::vec3 frameC[] = {
            {0.1f, 0.1f, 0.1f},  {0.1f, 0.1f, 0.1f},  {0.55f, 0.35f, 0.2f}, {0.05f, 0.05f, 0.05f},
            {0.7f, 0.7f, 0.75f}, {0.8f, 0.1f, 0.15f}, {0.2f, 0.3f, 0.7f}};
        const int frame = mat("Frame", frameC[no - 1]);
        const bool shades = no == 4;
        const int lens = mat("Lens", shades ? glm::vec3(0.05f) : glm::vec3(0.8f, 0.9f, 1.0f),
                             shades ? 0.9f : 0.35f);
        for (int s = -1; s <= 1; s += 2) {
            const float x = float(s) * 0.045f;
            if (no == 1 || no == 6) {
                w.kit.Tube(frame, {x, 0, -0.004f}, {x, 0, 0.004f}, 0.032f, 0.032f, 10, 1.0f);
            } else if (no == 7) {  // goggles
                w.kit.Tube(frame, {x, 0, -0.01f}, {x, 0, 0.012f}, 0.036f, 0.038f, 8, 1.0f);
            } else {
                const float hy = no == 3 ? 0.012f : 0.022f;
                w.kit.Box(frame, {x, no == 3 ? -0.008f : 0.0f, 0}, {0.035f, hy, 0.004f});
            }
            w.kit.Box(lens, {x, 0, 0.006f}, {0.028f, 0.018f, 0.002f});
            w.kit.Box(frame, {float(s) * 0.1f, 0.005f, -0.06f}, {0.004f, 0.004f, 0.065f});
        }
        w.kit.Box(frame, {0, 0.008f, 0}, {0.012f, 0.004f, 0.004f});
        if (no == 7)
            w.kit.Tube(frame, {-0.125f, 0.0f, -0.05f}, {0.125f, 0.0f, -0.05f}, 0.012f, 0.012f, 4);
    } else if (no >= 9 && no <= 20) {
        // This is the same offset BuildHair uses, so hats and hair share one centre and their
        // sizes compare directly.
        at = {0, 0.115f, 0.005f};  // the head's centre
        const glm::vec3 c[] = {{0.85f, 0.15f, 0.15f}, {0.2f, 0.2f, 0.5f},   {0.92f, 0.82f, 0.5f},
                               {0.35f, 0.6f, 0.4f},   {0.95f, 0.4f, 0.6f},  {0.15f, 0.15f, 0.15f},
                               {0.1f, 0.1f, 0.12f},   {0.95f, 0.85f, 0.2f}, {0.97f, 0.97f, 0.97f},
                               {0.95f, 0.55f, 0.7f},  {0.95f, 0.78f, 0.2f}, {0.25f, 0.25f, 0.3f}};
        const int m = mat("Hat", c[no - 9]);
        // The trim is used by the beanie and the helmet; for the other hats it has no shape and
        // Write leaves it out.
        const int m2 = mat("HatTrim", glm::vec3(0.97f));
        switch (no) {
            case 9:  // baseball cap
                w.kit.Ellipsoid(m, {0, 0.02f, 0}, {0.14f, 0.14f, 0.145f}, 8, 3, 0, 90 * kDeg);
                w.kit.Box(m, {0, 0.03f, 0.16f}, {0.09f, 0.008f, 0.06f},
                          glm::angleAxis(-8 * kDeg, glm::vec3(1, 0, 0)));
                break;
            case 10:  // beret
                w.kit.Ellipsoid(m, {0.02f, 0.1f, -0.01f}, {0.15f, 0.05f, 0.15f}, 10, 4);
                break;
            case 11:  // straw hat
                w.kit.Tube(m, {0, 0.08f, 0}, {0, 0.16f, 0}, 0.13f, 0.12f, 10);
                w.kit.Tube(m, {0, 0.075f, 0}, {0, 0.085f, 0}, 0.26f, 0.26f, 12);
                // The band has the crown's ten sides and a slightly larger radius, so its faces
                // run just outside the crown's.
                w.kit.Tube(mat("Band", {0.8f, 0.2f, 0.2f}), {0, 0.085f, 0}, {0, 0.105f, 0}, 0.132f,
                           0.13f, 10);
                break;
            case 12:  // beanie
                w.kit.Ellipsoid(m, {0, 0.03f, 0}, {0.14f, 0.15f, 0.145f}, 8, 4, 0, 90 * kDeg);
                w.kit.Sphere(m2, {0, 0.19f, 0}, 0.03f);
                break;
            case 13:  // ribbon bow
                for (int s = -1; s <= 1; s += 2)
                    w.kit.Box(m, {float(s) * 0.05f, 0.13f, -0.06f}, {0.045f, 0.03f, 0.012f},
                              glm::angleAxis(float(s) * 15 * kDeg, glm::vec3(0, 0, 1)));
                w.kit.Box(m, {0, 0.13f, -0.06f}, {0.015f, 0.02f, 0.015f});
                break;
            case 14:  // cat ears
            case 17:  // rabbit ears
                w.kit.Tube(m, {-0.13f, 0.05f, 0}, {0.13f, 0.05f, 0}, 0.01f, 0.01f, 4);
                for (int s = -1; s <= 1; s += 2) {
                    const float h = no == 17 ? 0.16f : 0.06f;
                    w.kit.Tube(m, {float(s) * 0.07f, 0.12f, 0},
                               {float(s) * 0.08f, 0.12f + h, -0.01f}, no == 17 ? 0.025f : 0.035f,
                               0.005f, 4);
                }
                break;
            case 15:  // top hat
                w.kit.Tube(m, {0, 0.1f, 0}, {0, 0.26f, 0}, 0.1f, 0.1f, 10);
                w.kit.Tube(m, {0, 0.095f, 0}, {0, 0.105f, 0}, 0.17f, 0.17f, 10);
                break;
            case 16:  // helmet
                w.kit.Ellipsoid(m, {0, 0.0f, -0.005f}, {0.15f, 0.16f, 0.155f}, 10, 4, -10 * kDeg,
                                90 * kDeg);
                w.kit.Box(m2, {0, 0.0f, 0.15f}, {0.1f, 0.03f, 0.01f});
                break;
            case 18:  // flower clip
                // The petals circle in the YZ plane because the clip sits on the side of the head,
                // facing +X.
                for (int i = 0; i < 5; ++i) {
                    const float a = float(i) * 72 * kDeg;
                    w.kit.Sphere(m,
                                 {0.11f, 0.09f + std::sin(a) * 0.02f, 0.04f + std::cos(a) * 0.02f},
                                 0.016f);
                }
                w.kit.Sphere(mat("Centre", {0.95f, 0.85f, 0.2f}), {0.12f, 0.09f, 0.04f}, 0.012f);
                break;
            case 19:  // crown
                w.kit.Tube(m, {0, 0.12f, 0}, {0, 0.16f, 0}, 0.07f, 0.075f, 8, 1.0f, false, false);
                for (int i = 0; i < 5; ++i) {
                    const float a = float(i) * 72 * kDeg;
                    w.kit.Tube(m, {std::sin(a) * 0.07f, 0.16f, std::cos(a) * 0.07f},
                               {std::sin(a) * 0.07f, 0.2f, std::cos(a) * 0.07f}, 0.012f, 0.002f, 4);
                }
                break;
            default:  // 20 headphones
                w.kit.Tube(m, {-0.135f, 0.0f, 0}, {-0.13f, 0.12f, 0}, 0.012f, 0.012f, 4);
                w.kit.Tube(m, {-0.13f, 0.12f, 0}, {0.13f, 0.12f, 0}, 0.012f, 0.012f, 4);
                w.kit.Tube(m, {0.13f, 0.12f, 0}, {0.135f, 0.0f, 0}, 0.012f, 0.012f, 4);
                for (int s = -1; s <= 1; s += 2)
                    w.kit.Tube(m, {float(s) * 0.125f, -0.02f, 0}, {float(s) * 0.15f, -0.02f, 0},
                               0.04f, 0.04f, 8);
                break;
        }
    } else if (no >= 22 && no <= 27) {
        const glm::vec3 c[] = {{0.6f, 0.35f, 0.2f},  {0.2f, 0.4f, 0.8f},  {0.7f, 0.1f, 0.15f},
                               {0.85f, 0.15f, 0.2f}, {0.45f, 0.3f, 0.2f}, {0.95f, 0.9f, 0.85f}};
        const int m = mat("Item", c[no - 22]);
        at = no == 26 ? glm::vec3(0, 0, 0) : glm::vec3(0, 0, 0);
        switch (no) {
            case 22:  // school bag on the back
                w.kit.Box(m, {0, 0.0f, -0.14f}, {0.12f, 0.14f, 0.05f});
                for (int s = -1; s <= 1; s += 2)
                    w.kit.Box(m, {float(s) * 0.08f, 0.05f, -0.02f}, {0.012f, 0.15f, 0.1f});
                break;
            case 23:  // shoulder satchel across the body
                w.kit.Box(m, {-0.16f, -0.2f, 0.04f}, {0.03f, 0.09f, 0.1f});
                // Turning the strap 40 degrees lowers its -X end to about (-0.15, -0.13), inside
                // the bag, whose top is at y = -0.11.
                w.kit.Box(m, {0, 0.0f, 0.08f}, {0.2f, 0.012f, 0.008f},
                          glm::angleAxis(40 * kDeg, glm::vec3(0, 0, 1)));
                break;
            case 24: {  // cape: cloth down the back
                cloth = true;
                w.kit.Box(m, {0, 0.13f, -0.06f}, {0.16f, 0.02f, 0.06f});
                // The chain starts inside the collar box, which stays on the root, so the cloth
                // hangs from a fixed part.
                Chain ch{{{0, 0.12f, -0.11f},
                          {0, -0.05f, -0.13f},
                          {0, -0.3f, -0.14f},
                          {0, -0.58f, -0.15f}},
                         0.17f,
                         0.23f,
                         0.12f};
                w.AddChain(
                    m, ch, true,
                    Json{{"cloth", {{"stiffness", 0.06}, {"drag", 0.25}, {"gravity", 1.0}}}});
                break;
            }
            case 25:  // big bow on the chest
                for (int s = -1; s <= 1; s += 2)
                    w.kit.Box(m, {float(s) * 0.05f, 0.06f, 0.1f}, {0.045f, 0.03f, 0.012f},
                              glm::angleAxis(float(s) * 15 * kDeg, glm::vec3(0, 0, 1)));
                w.kit.Box(m, {0, 0.06f, 0.1f}, {0.015f, 0.02f, 0.015f});
                break;
            case 26:  // pouch at the hip
                w.kit.Box(m, {0.15f, -0.02f, 0.06f}, {0.035f, 0.05f, 0.05f});
                w.kit.Tube(m, {0, 0.03f, 0}, {0, 0.05f, 0}, 0.15f, 0.15f, 10, 0.72f, false, false);
                break;
            default: {  // 27 long scarf, the ends hang as cloth
                cloth = true;
                w.kit.Tube(m, {0, 0.14f, 0}, {0, 0.2f, 0}, 0.08f, 0.075f, 8, 0.9f, false, false);
                Chain ch{{{0.05f, 0.15f, 0.07f},
                          {0.06f, 0.0f, 0.1f},
                          {0.06f, -0.15f, 0.11f},
                          {0.06f, -0.3f, 0.11f}},
                         0.035f,
                         0.035f,
                         0.3f};
                w.AddChain(m, ch, true,
                           Json{{"cloth", {{"stiffness", 0.1}, {"drag", 0.25}, {"gravity", 1.0}}}});
                break;
            }
        }
        // These nodes become children of the root, so they are placed in the piece's own space.
        // For the other items the list stays empty.
        if (cloth) {
            // Shapes the cloth slides over: the chest and both upper arms, the hips.
            colliders.push_back(
                Json{{"name", "Collider_Chest"},
                     {"translation", {0, 0.0, 0}},
                     {"extras", {{"collider", {{"shape", "sphere"}, {"radius", 0.15}}}}}});
            colliders.push_back(
                Json{{"name", "Collider_Hips"},
                     {"translation", {0, -0.3, 0}},
                     {"extras",
                      {{"collider", {{"shape", "capsule"}, {"radius", 0.14}, {"height", 0.3}}}}}});
            // Facing +Z with Y up puts the character's left at +X.
            for (int s = -1; s <= 1; s += 2)
                colliders.push_back(Json{
                    {"name", s < 0 ? "Collider_RightArm" : "Collider_LeftArm"},
                    {"translation", {float(s) * 0.2, 0.08, 0}},
                    {"extras",
                     {{"collider", {{"shape", "capsule"}, {"radius", 0.05}, {"height", 0.25}}}}}});
        }
    }
    return w.Finish(name, at, id, cloth, colliders);
}

}  // namespace chargen
