/*
 * Builds the low-poly props of the town in code, along with the boxes that stand for them in
 * collisions. PropParts fills one MeshBuilder per material, and Part turns each into a mesh with
 * its colour and light role. Box and Prism both come down to Quad, which settles winding and
 * normal. Sign boards bypass the builder because their corners carry text, and the collider table
 * repeats the props' sizes by hand.
 */
#include "src/world/PropMeshes.h"

#include <cmath>
#include <numbers>

namespace vornet::world {

// Corners may go round either way: b and d change places when the normal comes out against
// `outward`, so only the sign of that dot product counts. A swap also trades the texture
// coordinates of those two corners.
void MeshBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward) {
    glm::vec3 n = glm::cross(c - a, d - b);  // the diagonals: robust when an edge is a point
    if (glm::dot(n, outward) < 0.0f) {
        std::swap(b, d);
        n = -n;
    }
    const float len = glm::length(n);
    // The length is twice the quad's area; a quad without area gets an up normal instead of a
    // division by zero.
    n = len > 1e-9f ? n / len : glm::vec3(0, 1, 0);
    // Read before the four vertices are added, since indices count from those already stored.
    // Quads share no vertices, so each face keeps its own normal and looks flat.
    const auto base = std::uint32_t(v_.size());
    const glm::vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const glm::vec3 p[4] = {a, b, c, d};
    for (int k = 0; k < 4; ++k)
        v_.push_back({p[k], n, uv[k]});
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
        i_.push_back(base + k);
}

// Needs lo below hi on each axis: the outward directions are fixed, so a reversed pair would turn
// faces inward. Corner order within a face is left to Quad to correct.
void MeshBuilder::Box(glm::vec3 lo, glm::vec3 hi) {
    auto at = [&](int x, int y, int z) {
        return glm::vec3(x ? hi.x : lo.x, y ? hi.y : lo.y, z ? hi.z : lo.z);
    };
    Quad(at(0, 1, 0), at(0, 1, 1), at(1, 1, 1), at(1, 1, 0), {0, 1, 0});
    Quad(at(0, 0, 0), at(1, 0, 0), at(1, 0, 1), at(0, 0, 1), {0, -1, 0});
    Quad(at(0, 0, 0), at(0, 1, 0), at(1, 1, 0), at(1, 0, 0), {0, 0, -1});
    Quad(at(1, 0, 1), at(1, 1, 1), at(0, 1, 1), at(0, 0, 1), {0, 0, 1});
    Quad(at(0, 0, 1), at(0, 1, 1), at(0, 1, 0), at(0, 0, 0), {-1, 0, 0});
    Quad(at(1, 0, 0), at(1, 1, 0), at(1, 1, 1), at(1, 0, 1), {1, 0, 0});
}

// Needs at least three sides: with two, d0 and d1 are opposite and their sum has no direction to
// normalize.
void MeshBuilder::Prism(glm::vec3 base, float r, float h, int sides, float topScale) {
    const float step = 2.0f * std::numbers::pi_v<float> / float(sides);
    const glm::vec3 top = base + glm::vec3(0, h, 0);
    for (int k = 0; k < sides; ++k) {
        const float a0 = step * float(k), a1 = step * float(k + 1);
        const glm::vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
        const glm::vec3 mid = glm::normalize(d0 + d1);
        // The outward hint leans up by the radius lost per unit of height: the lower tree crown
        // loses 1.7 * 0.45 = 0.765 over 1.9, about 0.4. With topScale 0 the two upper corners meet
        // at the tip.
        Quad(base + d0 * r, top + d0 * r * topScale, top + d1 * r * topScale, base + d1 * r,
             mid + glm::vec3(0, r * (1.0f - topScale) / std::max(h, 1e-3f), 0));
        // Two corners coincide, which makes the quad a triangle from the centre to the rim; a cone
        // has no cap to draw.
        if (topScale > 0.0f)
            Quad(top, top, top + d0 * r * topScale, top + d1 * r * topScale, {0, 1, 0});
    }
}

eng::MeshPtr MeshBuilder::Done(std::string name) {
    return std::make_shared<eng::Mesh>(std::move(name), std::move(v_), std::move(i_));
}

namespace {

constexpr glm::vec3 kPaint[] = {
    {0.85f, 0.85f, 0.86f}, {0.20f, 0.32f, 0.60f}, {0.70f, 0.18f, 0.16f}};

// Uses up `b` through Done, so a builder serves one part. Lamp glows and light pools cast no
// shadow; plain and glowing parts do, unless PropParts turns it off afterwards.
PropPart Part(std::string material, glm::vec3 colour, MeshBuilder& b, std::string name,
              PartRole role = PartRole::Plain, bool outline = true) {
    return {std::move(material),
            colour,
            b.Done(std::move(name)),
            role,
            outline,
            role == PartRole::Plain || role == PartRole::Glow};
}

}  // namespace

std::vector<PropPart> PropParts(std::string_view kind, int variant) {
    std::vector<PropPart> out;
    if (kind == "tree") {
        MeshBuilder trunk, crown;
        trunk.Prism({0, 0, 0}, 0.2f, 2.4f, 6, 0.7f);
        // The trunk ends at 2.4, inside the lower crown (1.7 to 3.6), and the upper cone starts at
        // 3.3, so the pieces overlap without gaps.
        crown.Prism({0, 1.7f, 0}, 1.7f, 1.9f, 7, 0.55f);
        crown.Prism({0, 3.3f, 0}, 1.3f, 1.9f, 7, 0.0f);
        out.push_back(Part("PropTrunk", {0.42f, 0.30f, 0.20f}, trunk, "Tree trunk"));
        out.push_back(Part("PropLeaves", {0.30f, 0.55f, 0.28f}, crown, "Tree crown"));
    } else if (kind == "hedge") {
        MeshBuilder b;
        b.Box({-0.5f, 0, -0.5f}, {0.5f, 1.0f, 0.5f});
        out.push_back(Part("PropHedge", {0.24f, 0.45f, 0.24f}, b, "Hedge", PartRole::Plain, false));
    } else if (kind == "bench") {
        MeshBuilder b;
        b.Box({-0.9f, 0.42f, -0.22f}, {0.9f, 0.48f, 0.22f});
        b.Box({-0.9f, 0.55f, -0.26f}, {0.9f, 0.85f, -0.2f});
        for (float x : {-0.75f, 0.75f})
            b.Box({x - 0.05f, 0, -0.2f}, {x + 0.05f, 0.42f, 0.2f});
        out.push_back(Part("PropBench", {0.55f, 0.38f, 0.24f}, b, "Bench"));
    } else if (kind == "lamp") {
        MeshBuilder pole, glow, pool;
        pole.Prism({0, 0, 0}, 0.08f, 4.6f, 6, 0.8f);
        pole.Box({-0.05f, 4.5f, 0}, {0.05f, 4.6f, 0.95f});
        pole.Box({-0.22f, 4.42f, 0.6f}, {0.22f, 4.55f, 1.1f});
        glow.Box({-0.18f, 4.3f, 0.64f}, {0.18f, 4.42f, 1.06f});
        // The pool follows kLampHead.z, but the head and glow boxes are centred on the same 0.85
        // by hand (0.6 to 1.1 and 0.64 to 1.06), so a moved lamp head needs all of them changed.
        pool.Prism({0, 0.08f, kLampHead.z}, 3.6f, 0.01f, 12, 1.0f);
        out.push_back(Part("PropLampPole", {0.28f, 0.30f, 0.33f}, pole, "Lamp pole"));
        out.push_back(Part("PropLampGlow", {0.95f, 0.92f, 0.80f}, glow, "Lamp glow",
                           PartRole::LampGlow, false));
        out.push_back(Part("PropLampPool", {1.0f, 0.82f, 0.50f}, pool, "Lamp pool",
                           PartRole::LightPool, false));
    } else if (kind == "vending") {
        MeshBuilder body, front;
        body.Box({-0.5f, 0, -0.4f}, {0.5f, 1.85f, 0.4f});
        front.Box({-0.4f, 0.9f, 0.38f}, {0.4f, 1.7f, 0.44f});
        front.Box({-0.3f, 0.2f, 0.38f}, {0.3f, 0.45f, 0.44f});
        out.push_back(Part("PropVending", {0.85f, 0.18f, 0.16f}, body, "Vending machine"));
        out.push_back(Part("PropVendingFront", {0.85f, 0.92f, 0.95f}, front,
                           "Vending machine front", PartRole::Glow, false));
    } else if (kind == "bike_rack") {
        MeshBuilder b;
        b.Box({-1.0f, 0, -0.04f}, {1.0f, 0.06f, 0.04f});
        for (int k = 0; k < 5; ++k) {
            const float x = -0.8f + 0.4f * float(k);
            b.Box({x - 0.03f, 0, -0.35f}, {x + 0.03f, 0.7f, -0.29f});
            b.Box({x - 0.03f, 0, 0.29f}, {x + 0.03f, 0.7f, 0.35f});
            b.Box({x - 0.03f, 0.64f, -0.35f}, {x + 0.03f, 0.7f, 0.35f});
        }
        out.push_back(
            Part("PropMetal", {0.60f, 0.62f, 0.65f}, b, "Bicycle rack", PartRole::Plain, false));
    } else if (kind == "car") {
        MeshBuilder body, cabin, tyres;
        body.Box({-0.85f, 0.3f, -2.1f}, {0.85f, 0.95f, 2.1f});
        cabin.Box({-0.75f, 0.95f, -1.1f}, {0.75f, 1.5f, 0.9f});
        // Low corners of the tyres: x runs -0.8 to -0.5 and 0.5 to 0.8, inside the body's 0.85,
        // and the body hides their upper half.
        for (float x : {-0.8f, 0.5f})
            for (float z : {-1.4f, 1.1f})
                tyres.Box({x, 0, z}, {x + 0.3f, 0.6f, z + 0.6f});
        // A negative remainder stays negative in C++, so 3 is added: -1 gives 2. The result must
        // stay within kPaint, and it goes into the material name because parts of one name share a
        // material.
        const int v = ((variant % 3) + 3) % 3;
        out.push_back(Part("PropCarPaint" + std::to_string(v), kPaint[v], body, "Car body"));
        out.push_back(Part("PropCarGlass", {0.25f, 0.32f, 0.40f}, cabin, "Car cabin"));
        out.push_back(
            Part("PropTyre", {0.12f, 0.12f, 0.13f}, tyres, "Car tyres", PartRole::Plain, false));
    } else if (kind == "block") {
        MeshBuilder b;
        b.Box({-0.5f, 0, -0.5f}, {0.5f, 1.0f, 0.5f});
        // Compared with 0, not 1, because a negative odd variant leaves -1.
        const bool dark = variant % 2 != 0;
        out.push_back(Part(dark ? "PropBlockDark" : "PropBlock",
                           dark ? glm::vec3(0.50f, 0.54f, 0.62f) : glm::vec3(0.66f, 0.68f, 0.74f),
                           b, "City block", PartRole::Plain, false));
    } else if (kind == "hill") {
        MeshBuilder b;
        b.Prism({0, 0, 0}, 0.5f, 1.0f, 9, 0.3f);
        out.push_back(Part("PropHill", {0.36f, 0.50f, 0.40f}, b, "Hill", PartRole::Plain, false));
    }
    for (PropPart& p : out)
        if (kind == "block" || kind == "hill") p.castShadows = false;  // beyond every shadow
    return out;
}

// Keeps corners exactly as given, unlike MeshBuilder::Quad, whose swap could turn the text. Each
// face below must therefore already be wound so that cross(b - a, c - a) follows its normal.
eng::MeshPtr SignBoardMesh() {
    std::vector<eng::Vertex> v;
    std::vector<std::uint32_t> idx;
    auto quad = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n, bool front) {
        const auto base = std::uint32_t(v.size());
        // Texture rows go top first and reach GL as they are, so v = 0 is the text's top; seen
        // from the front (looking along -z) the reader's left is +x.
        const glm::vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
        const glm::vec3 p[4] = {a, b, c, d};
        for (int k = 0; k < 4; ++k)
            v.push_back({p[k], n, front ? uv[k] : glm::vec2(0.01f, 0.01f)});
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
            idx.push_back(base + k);
    };
    const float h = 0.5f;
    // +z face: a = bottom (+x), b = top (+x), c = top (-x), d = bottom (-x).
    quad({h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1}, true);
    quad({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1}, false);
    quad({-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0}, false);
    quad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0}, false);
    quad({-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0}, false);
    quad({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0}, false);
    return std::make_shared<eng::Mesh>("Sign board", std::move(v), std::move(idx));
}

std::optional<PropBox> PropCollider(std::string_view kind) {
    // Matches the meshes above, a little inside them where a box is rounder than the part.
    struct Entry {
        std::string_view kind;
        PropBox box;
    };
    // Centre and full size, not half extents. Each centre sits at half the height so the box
    // stands on the ground: the car is 1.5 high with its centre at 0.75. A changed mesh needs its
    // row changed too.
    static constexpr Entry kBoxes[] = {
        {"tree", {{0, 1.2f, 0}, {0.4f, 2.4f, 0.4f}}},
        {"hedge", {{0, 0.5f, 0}, {1.0f, 1.0f, 1.0f}}},
        {"bench", {{0, 0.43f, -0.02f}, {1.8f, 0.86f, 0.5f}}},
        {"lamp", {{0, 2.3f, 0}, {0.16f, 4.6f, 0.16f}}},
        {"vending", {{0, 0.925f, 0}, {1.0f, 1.85f, 0.8f}}},
        {"bike_rack", {{0, 0.35f, 0}, {2.0f, 0.7f, 0.7f}}},
        {"car", {{0, 0.75f, 0}, {1.7f, 1.5f, 4.2f}}},
    };
    for (const Entry& e : kBoxes)
        if (e.kind == kind) return e.box;
    return std::nullopt;
}

}  // namespace vornet::world
