/*
 * Gathers simple solids as loose triangles, one list per material, and turns them into a glTF
 * mesh. A caller opens a material, sets a joint and adds shapes; these compute corner points and
 * pass them to Tri, which turns each face outward and stores it with the current joint. mats_ and
 * prims_ run in parallel, so a material index addresses both. MergeIntoPalette can then fold the
 * last materials into one, and Write welds each list into indexed vertices without altering the
 * kit.
 */
#include "tools/chargen/MeshKit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "tools/chargen/Faces.h"

namespace chargen {

int MeshKit::Material(KitMaterial m) {
    mats_.push_back(std::move(m));
    prims_.emplace_back();
    return int(mats_.size()) - 1;
}

// The point inside must lie behind the face's plane, because only the sign of its distance decides
// the winding; callers may therefore pass corners in either order. The joint is stored with the
// corners, so SetJoint has to come before the shape.
void MeshKit::Tri(int mat, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside, glm::vec2 ua,
                  glm::vec2 ub, glm::vec2 uc) {
    glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // The length is twice the triangle's area. Corners that coincide or lie on one line stop here,
    // before a division by zero could fill the normal with NaNs.
    if (len < 1e-12f) return;
    n /= len;
    // Wind every triangle to face away from the shape's inside, so back-face culling keeps it.
    if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0.0f) {
        std::swap(b, c);
        std::swap(ub, uc);
        n = -n;
    }
    Prim& p = prims_[std::size_t(mat)];
    for (auto [v, t] : {std::pair{a, ua}, {b, ub}, {c, uc}}) {
        p.pos.push_back(v);
        p.nrm.push_back(n);
        p.uv.push_back(t);
        p.joint.push_back(std::uint16_t(joint_));
    }
}

void MeshKit::Box(int mat, glm::vec3 c, glm::vec3 h, glm::quat rot) {
    glm::vec3 v[8];
    for (int i = 0; i < 8; ++i)
        v[i] =
            c + rot * glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    // Each row walks round one face's edge, so cutting from its first to its third corner gives
    // two triangles that fill it. In plain order 0, 1, 2, 3 they would overlap and leave a gap.
    const int f[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                         {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& q : f) {
        Tri(mat, v[q[0]], v[q[1]], v[q[2]], c);
        Tri(mat, v[q[0]], v[q[2]], v[q[3]], c);
    }
}

void MeshKit::Tube(int mat, glm::vec3 a, glm::vec3 b, float ra, float rb, int sides, float squash,
                   bool capA, bool capB) {
    glm::vec3 axis = b - a;
    const float len = glm::length(axis);
    if (len < 1e-6f) return;
    axis /= len;
    glm::vec3 u = std::fabs(axis.y) < 0.9f ? glm::normalize(glm::cross(axis, glm::vec3(0, 1, 0)))
                                           : glm::normalize(glm::cross(axis, glm::vec3(0, 0, 1)));
    glm::vec3 w = glm::cross(axis, u);
    // Vertical tubes: the squashed axis is depth (Z), so torsos come out wider than deep.
    if (std::fabs(axis.y) >= 0.9f) u = glm::vec3(1, 0, 0), w = glm::normalize(glm::cross(axis, u));
    const glm::vec3 mid = (a + b) * 0.5f;
    auto ring = [&](glm::vec3 c, float r, int i) {
        // The half-step offset makes a four-sided tube turn flats, not corners, towards u and w:
        // corners fall at 45, 135, 225 and 315 degrees. The radius reaches the corners, not the
        // flats.
        const float t = 6.2831853f * float(i) / float(sides) + 3.1415927f / float(sides);
        return c + u * (std::cos(t) * r) + w * (std::sin(t) * r * squash);
    };
    for (int i = 0; i < sides; ++i) {
        glm::vec3 a0 = ring(a, ra, i), a1 = ring(a, ra, i + 1);
        glm::vec3 b0 = ring(b, rb, i), b1 = ring(b, rb, i + 1);
        Tri(mat, a0, a1, b1, mid);
        Tri(mat, a0, b1, b0, mid);
        if (capA) Tri(mat, a, a0, a1, mid);
        if (capB) Tri(mat, b, b0, b1, mid);
    }
}

// Lays a grid of lon by lat quads over the patch and cuts each in two. A partial range leaves an
// open shell, with no faces closing its rim. Ranges may run backwards, since Tri orients each
// triangle from the centre.
void MeshKit::Ellipsoid(int mat, glm::vec3 c, glm::vec3 r, int lon, int lat, float lat0, float lat1,
                        float lon0, float lon1, bool uv) {
    auto at = [&](int i, int j) {
        const float la = lat0 + (lat1 - lat0) * float(j) / float(lat);
        const float lo = lon0 + (lon1 - lon0) * float(i) / float(lon);
        return c + glm::vec3(std::sin(lo) * std::cos(la) * r.x, std::sin(la) * r.y,
                             std::cos(lo) * std::cos(la) * r.z);
    };
    auto tex = [&](int i, int j) {
        return uv ? glm::vec2(float(i) / float(lon), 1.0f - float(j) / float(lat)) : glm::vec2(0);
    };
    for (int j = 0; j < lat; ++j)
        for (int i = 0; i < lon; ++i) {
            Tri(mat, at(i, j), at(i + 1, j), at(i + 1, j + 1), c, tex(i, j), tex(i + 1, j),
                tex(i + 1, j + 1));
            Tri(mat, at(i, j), at(i + 1, j + 1), at(i, j + 1), c, tex(i, j), tex(i + 1, j + 1),
                tex(i, j + 1));
        }
}

// Indices above first are gone afterwards and first names the palette, so shapes for the old
// materials must already be in. The result takes its outline from the first folded material;
// textures are not carried over.
void MeshKit::MergeIntoPalette(int first, const std::string& name, Gltf& g) {
    const int n = int(mats_.size()) - first;
    if (n <= 1) return;
    constexpr int kCell = 4;
    const int w = n * kCell;
    std::vector<std::uint8_t> px(std::size_t(w * kCell * 4), 255);
    Prim merged;
    for (int m = 0; m < n; ++m) {
        const glm::vec4 c = mats_[std::size_t(first + m)].colour;
        // For three materials the image is 12 x 4, and texel (2, 0) of cell 1 starts at byte (0 *
        // 12 + 1 * 4 + 2) * 4 = 24. Adding 0.5 rounds, so a channel of 0.5 becomes 128.
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x)
                for (int k = 0; k < 4; ++k)
                    px[std::size_t(((y * w) + m * kCell + x) * 4 + k)] =
                        std::uint8_t(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
        const Prim& p = prims_[std::size_t(first + m)];
        // The centre is two texels from the cell's edges, so blending between neighbouring texels
        // picks up no other colour.
        const glm::vec2 uv((float(m) + 0.5f) / float(n), 0.5f);
        merged.pos.insert(merged.pos.end(), p.pos.begin(), p.pos.end());
        merged.nrm.insert(merged.nrm.end(), p.nrm.begin(), p.nrm.end());
        merged.joint.insert(merged.joint.end(), p.joint.begin(), p.joint.end());
        merged.uv.insert(merged.uv.end(), p.pos.size(), uv);
    }
    // White leaves the palette's colours as they are, since glTF multiplies the texture by the
    // base colour. The outline is read before the resize below drops its material.
    KitMaterial pal{name, glm::vec4(1.0f), mats_[std::size_t(first)].outline,
                    g.AddImagePng(EncodePng(px, w, kCell), name)};
    mats_.resize(std::size_t(first));
    prims_.resize(std::size_t(first));
    mats_.push_back(pal);
    prims_.push_back(std::move(merged));
}

bool MeshKit::Empty() const {
    return VertexCount() == 0;
}

std::size_t MeshKit::VertexCount() const {
    std::size_t n = 0;
    for (const Prim& p : prims_)
        n += p.pos.size();
    return n;
}

MeshKit::Welded MeshKit::Weld(const Prim& p) {
    // Flat shading gives each triangle its own corners, but the triangles of one flat face (a
    // box side, a tube's quad, a whole cap fan) share a plane: their corners with the same
    // position, texture coordinate, joint and face direction are one vertex. The look does not
    // change, and the vertex stage (the costly part of drawing a crowd in software GL) runs
    // once per welded corner instead of once per triangle corner.
    struct Key {
        glm::vec3 pos;
        glm::vec2 uv;
        std::uint16_t joint;
        bool operator==(const Key& o) const {
            return pos == o.pos && uv == o.uv && joint == o.joint;
        }
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            std::size_t h = k.joint;
            for (float f : {k.pos.x, k.pos.y, k.pos.z, k.uv.x, k.uv.y})
                h = h * 1000003u ^ std::hash<float>{}(f);
            return h;
        }
    };
    Welded out;
    // The normal is not in the key because it is matched with a tolerance. One key can thus hold
    // several vertices: a box corner has three, one per face.
    std::unordered_multimap<Key, std::uint32_t, KeyHash> seen;
    out.index.reserve(p.pos.size());
    for (std::size_t i = 0; i < p.pos.size(); ++i) {
        const Key key{p.pos[i], p.uv[i], p.joint[i]};
        std::uint32_t found = std::uint32_t(out.pos.size());
        auto [a, b] = seen.equal_range(key);
        for (auto it = a; it != b; ++it)
            // Coplanar triangles' normals differ only by rounding; a real crease is degrees.
            if (glm::dot(out.nrm[it->second], p.nrm[i]) > 0.99999f) {
                found = it->second;
                break;
            }
        if (found == out.pos.size()) {
            out.pos.push_back(p.pos[i]);
            out.nrm.push_back(p.nrm[i]);
            out.uv.push_back(p.uv[i]);
            out.joint.push_back(p.joint[i]);
            seen.emplace(key, found);
        }
        // One index per input corner keeps the triangles in order: a box's 36 corners give 36
        // indices into 24 vertices.
        out.index.push_back(found);
    }
    return out;
}

int MeshKit::Write(Gltf& g, const std::string& name, bool skinned) const {
    Json prims = Json::array();
    for (std::size_t m = 0; m < mats_.size(); ++m) {
        const Prim& p = prims_[m];
        // Unused materials are not written, so glTF material numbers can differ from the kit's;
        // primitives use the number AddMaterial returns.
        if (p.pos.empty()) continue;
        const KitMaterial& km = mats_[m];
        Json mat{{"name", km.name},
                 {"pbrMetallicRoughness",
                  {{"baseColorFactor", {km.colour.r, km.colour.g, km.colour.b, km.colour.a}},
                   {"metallicFactor", 0.0},
                   {"roughnessFactor", 1.0}}}};
        if (km.texture >= 0)
            mat["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", km.texture}};
        // glTF treats a material without alphaMode as opaque and ignores its alpha.
        if (km.colour.a < 0.999f) mat["alphaMode"] = "BLEND";
        if (km.outline >= 0.0f) mat["extras"] = {{"outline", km.outline}};
        const int matIndex = g.AddMaterial(std::move(mat));

        const Welded v = Weld(p);
        Json attrs{{"POSITION", g.AddVec3(v.pos, true)},
                   {"NORMAL", g.AddVec3(v.nrm, false)},
                   {"TEXCOORD_0", g.AddVec2(v.uv)}};
        if (skinned) {
            std::vector<glm::u16vec4> j;
            std::vector<glm::vec4> w;
            for (std::uint16_t k : v.joint)
                j.emplace_back(k, 0, 0, 0), w.emplace_back(1, 0, 0, 0);
            attrs["JOINTS_0"] = g.AddJoints(j);
            attrs["WEIGHTS_0"] = g.AddVec4(w);
        }
        const std::vector<std::uint32_t>& idx = v.index;
        prims.push_back(
            Json{{"attributes", attrs}, {"indices", g.AddIndices(idx)}, {"material", matIndex}});
    }
    return g.AddMesh(Json{{"name", name}, {"primitives", prims}});
}

}  // namespace chargen
