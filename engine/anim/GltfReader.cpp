// Reads glTF 2.0 files through tinygltf and converts them into a ModelAsset.
//
// Sections: 1. tinygltf, compiled here without image decoding or file access   2. nodes
//           3. meshes, morph targets and skins   4. the file
// Accessors are in GltfAccessors.cpp, materials and images in GltfMaterials.cpp, animations in
// GltfAnimation.cpp.
#define TINYGLTF_IMPLEMENTATION
#include "engine/anim/GltfInternal.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace eng::anim {

using namespace gltf;

namespace {

// ---- 1. tinygltf callbacks -------------------------------------------------------------------

// Images stay encoded here; GltfMaterials.cpp decodes those a material uses, after checking
// their size.
bool KeepImageBytes(tg::Image* image, const int, std::string*, std::string*, int, int,
                    const unsigned char* bytes, int size, void*) {
    // The bytes belong to the loader, so they are copied. ImageBytes later takes a non-empty
    // `image` to mean that the encoded file is held here.
    image->image.assign(bytes, bytes + size);
    image->as_is = true;
    return true;
}

// ---- 2. nodes --------------------------------------------------------------------------------

JointPose NodeRest(const tg::Node& n) {
    // A matrix, when present, wins over separate translation, rotation and scale. Parts the node
    // leaves out keep the values JointPose starts with.
    JointPose p;
    if (n.matrix.size() == 16) {
        glm::mat4 m;
        // glTF stores matrices column by column, as glm does: number 13 goes to column 3, row 1,
        // the Y of the translation.
        for (int i = 0; i < 16; ++i)
            m[i / 4][i % 4] = float(n.matrix[i]);
        m = MirrorMatrix(m);
        p.translation = glm::vec3(m[3]);
        // Each of the first three columns is an axis of the node, and its length is the scale
        // along that axis. Dividing the length out leaves the rotation; the floor avoids a
        // division by zero for an axis scaled to nothing.
        p.scale = {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                   glm::length(glm::vec3(m[2]))};
        glm::mat3 r(glm::vec3(m[0]) / std::max(p.scale.x, 1e-8f),
                    glm::vec3(m[1]) / std::max(p.scale.y, 1e-8f),
                    glm::vec3(m[2]) / std::max(p.scale.z, 1e-8f));
        p.rotation = glm::normalize(glm::quat_cast(r));
        return p;
    }
    if (n.translation.size() == 3)
        p.translation = MirrorPoint(n.translation[0], n.translation[1], n.translation[2]);
    if (n.rotation.size() == 4)
        p.rotation = MirrorRotation(n.rotation[0], n.rotation[1], n.rotation[2], n.rotation[3]);
    // Scale needs no mirroring, since flipping X on both sides cancels out for a scale along the
    // axes.
    if (n.scale.size() == 3) p.scale = glm::vec3(n.scale[0], n.scale[1], n.scale[2]);
    return p;
}

// An empty list, meaning the node did not give that part, passes.
bool FiniteNode(const tg::Node& n) {
    for (const auto* v : {&n.translation, &n.rotation, &n.scale, &n.matrix})
        for (double d : *v)
            if (!std::isfinite(d)) return false;
    return true;
}

// Every node becomes a joint, whether or not a skin uses it, so meshes and animations can refer to
// any of them. Fills `nodeToJoint`, which ReadSkin and the mesh loop in ReadModel need, so this
// must run before both.
bool ReadNodes(const tg::Model& m, ModelAsset& out, std::vector<int>& nodeToJoint,
               std::string& err) {
    RawSkeleton raw;
    raw.joints.resize(m.nodes.size());
    for (std::size_t i = 0; i < m.nodes.size(); ++i) {
        if (!FiniteNode(m.nodes[i])) {
            err = fmt::format("node '{}' has a transform that is not finite", NodeName(m, int(i)));
            return false;
        }
        raw.joints[i].name = NodeName(m, int(i));
        raw.joints[i].rest = NodeRest(m.nodes[i]);
    }
    // A second pass, because a child may come later in the list than its parent and its joint must
    // exist before the link is made. A joint that already has a parent is refused: a node can hang
    // in one place only, and listing a child twice fails the same way.
    for (std::size_t i = 0; i < m.nodes.size(); ++i)
        for (int c : m.nodes[i].children) {
            if (c < 0 || c >= static_cast<int>(m.nodes.size()) || raw.joints[c].parent != -1) {
                err = fmt::format("node '{}' has a bad or shared child {}", NodeName(m, int(i)), c);
                return false;
            }
            raw.joints[c].parent = static_cast<int>(i);
        }
    std::vector<int> order;
    if (!BuildSkeleton(raw, out.skeleton, err, &order)) return false;
    // `order` gives the node behind each joint, and this turns it round. With order {2, 0, 1},
    // node 2 is joint 0, and nodeToJoint becomes {1, 2, 0}.
    nodeToJoint.assign(m.nodes.size(), -1);
    for (std::size_t j = 0; j < order.size(); ++j)
        nodeToJoint[order[j]] = static_cast<int>(j);
    // Indexed by joint, not by node. The text is there because ReadModel asks the loader to keep
    // extras as JSON; a node without any, or with text that does not parse, stays null.
    out.nodeExtras.assign(order.size(), nullptr);
    for (std::size_t j = 0; j < order.size(); ++j) {
        const std::string& text = m.nodes[order[j]].extras_json_string;
        if (text.empty()) continue;
        auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
        if (!doc.is_discarded()) out.nodeExtras[j] = std::move(doc);
    }
    return true;
}

// ---- 3. meshes and skins ---------------------------------------------------------------------

bool ReadSkin(const tg::Model& m, int index, const std::vector<int>& nodeToJoint,
              ModelAsset::Skin& out, std::string& err) {
    const tg::Skin& s = m.skins[index];
    // Also keeps bone numbers small enough for the byte each takes in ReadPrimitive, as long as
    // kMaxBones does not exceed 256.
    if (s.joints.size() > static_cast<std::size_t>(SkinnedMesh::kMaxBones)) {
        err = fmt::format("skin '{}' has {} joints, more than the {} bones a draw can carry",
                          s.name, s.joints.size(), SkinnedMesh::kMaxBones);
        return false;
    }
    // The order of the skin's joints is kept, since JOINTS_0 in the meshes counts through this
    // list and not through the skeleton. Only the entries are changed from node to joint numbers.
    for (int j : s.joints) {
        if (j < 0 || j >= static_cast<int>(nodeToJoint.size())) {
            err = fmt::format("skin '{}' names a missing node {}", s.name, j);
            return false;
        }
        out.joints.push_back(nodeToJoint[j]);
    }
    // Identity for every joint is what glTF means when a skin gives no inverse bind matrices.
    auto inv = std::make_shared<std::vector<glm::mat4>>(s.joints.size(), glm::mat4(1.0f));
    if (s.inverseBindMatrices >= 0) {
        std::vector<double> v;
        if (!ReadAccessor(m, s.inverseBindMatrices, 16, v, err)) return false;
        // The two lists are matched by position, so exactly one matrix per joint is required.
        if (v.size() != s.joints.size() * 16) {
            err = fmt::format("skin '{}' has {} inverse bind matrices for {} joints", s.name,
                              v.size() / 16, s.joints.size());
            return false;
        }
        for (std::size_t j = 0; j < s.joints.size(); ++j) {
            glm::mat4 mat;
            // The same column-by-column layout as in NodeRest.
            for (int k = 0; k < 16; ++k)
                mat[k / 4][k % 4] = float(v[j * 16 + k]);
            (*inv)[j] = MirrorMatrix(mat);
        }
    }
    out.inverseBind = std::move(inv);
    return true;
}

// Gives -1 for an attribute the primitive does not have, and callers test for a negative result.
int Attribute(const tg::Primitive& p, const char* name) {
    auto it = p.attributes.find(name);
    return it == p.attributes.end() ? -1 : it->second;
}

// Smooth normals from the triangles, for meshes that come without any.
void ComputeNormals(std::vector<Vertex>& v, const std::vector<std::uint32_t>& idx) {
    for (auto& x : v)
        x.normal = glm::vec3(0.0f);
    // The cross product is as long as twice the triangle's area, so adding it unscaled lets large
    // triangles count for more at a shared vertex. Smoothing follows shared indices only: two
    // vertices at the same place but with different indices keep separate normals. Indices must be
    // in range already.
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        Vertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
        const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        a.normal += n;
        b.normal += n;
        c.normal += n;
    }
    for (auto& x : v) {
        // A vertex used by no triangle, or only by triangles without area, has no direction to
        // normalise and points up instead.
        const float len = glm::length(x.normal);
        x.normal = len > 1e-8f ? x.normal / len : glm::vec3(0, 1, 0);
    }
}

// Morph targets at their default weights, added into the positions and normals (both still
// in glTF space): the engine draws each shape as it stands in the file.
bool ApplyMorphTargets(const tg::Model& m, const tg::Primitive& p, const std::string& name,
                       const std::vector<double>& weights, std::vector<double>& pos,
                       std::vector<double>& nrm, std::string& err) {
    // Changes `pos` and `nrm` in place: a weight of 0.5 moves a vertex by half its delta. Normals
    // may end up at another length, which ReadPrimitive evens out when it builds the vertices.
    if (p.targets.empty()) return true;
    if (!weights.empty() && weights.size() != p.targets.size()) {
        err = fmt::format("mesh '{}' has {} morph targets but {} weights", name, p.targets.size(),
                          weights.size());
        return false;
    }
    for (std::size_t t = 0; t < p.targets.size(); ++t) {
        // With no weights given, every target counts as 0, the glTF default.
        const double w = weights.empty() ? 0.0 : weights[t];
        if (!std::isfinite(w)) {
            err = fmt::format("mesh '{}' has a morph weight that is not finite", name);
            return false;
        }
        // Accessors are read even at weight 0, so a broken target is reported whatever the weights
        // say.
        for (auto [attr, into] : {std::pair{"POSITION", &pos}, std::pair{"NORMAL", &nrm}}) {
            auto it = p.targets[t].find(attr);
            if (it == p.targets[t].end()) continue;
            std::vector<double> delta;
            if (!ReadAccessor(m, it->second, 3, delta, err)) return false;
            // One size serves both attributes, because ReadPrimitive has made sure that `nrm` is
            // either empty or as long as `pos`.
            if (delta.size() != pos.size()) {
                err = fmt::format("mesh '{}': morph target {} has {} {} for {} vertices", name, t,
                                  delta.size() / 3, attr, pos.size() / 3);
                return false;
            }
            // A mesh without normals of its own has nothing to add to; ComputeNormals later
            // derives them from the moved positions.
            if (w == 0.0 || into->empty()) continue;
            for (std::size_t i = 0; i < into->size(); ++i)
                (*into)[i] += w * delta[i];
        }
    }
    return true;
}

// Works in glTF space up to the index checks, then mirrors everything into the engine's.
// Attributes are read and their lengths compared first, so the loops that follow can index them
// all by vertex. Fills `out.mesh`, or `out.skinnedMesh` when a skin is given.
bool ReadPrimitive(const tg::Model& m, const tg::Primitive& p, const std::string& name,
                   const ModelAsset::Skin* skin, const std::vector<double>& morphWeights,
                   ModelAsset::Primitive& out, std::string& err) {
    // A mode of -1 stands for one the file did not give, which in glTF means triangles.
    if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES) {
        err = fmt::format("mesh '{}' draws mode {}; only triangles are supported", name, p.mode);
        return false;
    }
    std::vector<double> pos, nrm, uv, joints, weights, index;
    const int posAcc = Attribute(p, "POSITION");
    if (posAcc < 0) {
        err = fmt::format("mesh '{}' has no positions", name);
        return false;
    }
    if (!ReadAccessor(m, posAcc, 3, pos, err)) return false;
    const std::size_t n = pos.size() / 3;
    if (const int a = Attribute(p, "NORMAL"); a >= 0 && !ReadAccessor(m, a, 3, nrm, err))
        return false;
    if (const int a = Attribute(p, "TEXCOORD_0"); a >= 0 && !ReadAccessor(m, a, 2, uv, err))
        return false;
    // Vertex colours come as RGB or RGBA.
    std::vector<double> col;
    const int colAcc = Attribute(p, "COLOR_0");
    // Anything that is not three components is read as four, so ReadAccessor refuses the odd ones
    // with its own message. Without colours the count is 0, and the colour loop further down does
    // nothing.
    const int colComps = colAcc >= 0 ? AccessorComponents(m, colAcc) == 3 ? 3 : 4 : 0;
    if (colAcc >= 0 && !ReadAccessor(m, colAcc, colComps, col, err)) return false;
    if (skin) {
        const int ja = Attribute(p, "JOINTS_0"), wa = Attribute(p, "WEIGHTS_0");
        if (ja < 0 || wa < 0) {
            err = fmt::format("skinned mesh '{}' lacks JOINTS_0 or WEIGHTS_0", name);
            return false;
        }
        if (!ReadAccessor(m, ja, 4, joints, err) || !ReadAccessor(m, wa, 4, weights, err))
            return false;
    }
    // Optional attributes may be missing, but one that is present must cover every vertex. A skin
    // needs four joints and four weights for each.
    if ((!nrm.empty() && nrm.size() != n * 3) || (!uv.empty() && uv.size() != n * 2) ||
        (!col.empty() && col.size() != n * colComps) ||
        (skin && (joints.size() != n * 4 || weights.size() != n * 4))) {
        err = fmt::format("mesh '{}' has attributes of different lengths", name);
        return false;
    }
    // Must come after the length check, which it relies on, and before the vertices are built from
    // `pos` and `nrm`.
    if (!ApplyMorphTargets(m, p, name, morphWeights, pos, nrm, err)) return false;
    std::vector<std::uint32_t> idx;
    if (p.indices >= 0) {
        if (!ReadAccessor(m, p.indices, 1, index, err)) return false;
        idx.reserve(index.size());
        for (double d : index)
            idx.push_back(static_cast<std::uint32_t>(d));
    } else {
        // Without an index list the vertices are taken in order, three to a triangle.
        for (std::size_t i = 0; i < n; ++i)
            idx.push_back(static_cast<std::uint32_t>(i));
    }
    if (idx.size() % 3 != 0) {
        err = fmt::format("mesh '{}' has {} indices, not whole triangles", name, idx.size());
        return false;
    }
    // Must precede ComputeNormals, which uses the indices without checking them.
    for (std::uint32_t i : idx)
        if (i >= n) {
            err = fmt::format("mesh '{}' has an index {} past its {} vertices", name, i, n);
            return false;
        }
    // Mirroring turns the winding around; swapping two corners turns it back.
    for (std::size_t i = 0; i < idx.size(); i += 3)
        std::swap(idx[i + 1], idx[i + 2]);
    std::vector<Vertex> verts(n);
    for (std::size_t i = 0; i < n; ++i) {
        verts[i].position = MirrorPoint(pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2]);
        // The tiny push along Z gives a zero normal a direction, (0, 0, 1), where normalising it
        // would give NaN. On ordinary normals it is far too small to matter.
        if (!nrm.empty())
            verts[i].normal = glm::normalize(
                MirrorPoint(nrm[i * 3], nrm[i * 3 + 1], nrm[i * 3 + 2]) + glm::vec3(0, 0, 1e-12f));
        if (!uv.empty()) verts[i].uv = {float(uv[i * 2]), float(uv[i * 2 + 1])};
        // RGB colours set the first three channels and leave alpha as Vertex has it.
        for (int k = 0; k < colComps; ++k)
            verts[i].colour[k] = std::clamp(float(col[i * colComps + k]), 0.0f, 1.0f);
    }
    // Runs after both the mirror and the corner swap, which it needs together. Corners (0,0,0),
    // (1,0,0), (0,1,0) face +Z in glTF; mirrored alone their cross product points to -Z, and the
    // swap brings it back to +Z.
    if (nrm.empty()) ComputeNormals(verts, idx);
    if (!skin) {
        out.mesh = std::make_shared<Mesh>(name, std::move(verts), std::move(idx));
        return true;
    }
    std::vector<std::array<std::uint8_t, 4>> bones(n);
    std::vector<glm::vec4> w(n);
    float margin = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        glm::vec4 wi{float(weights[i * 4]), float(weights[i * 4 + 1]), float(weights[i * 4 + 2]),
                     float(weights[i * 4 + 3])};
        int strongest = 0;
        for (int k = 0; k < 4; ++k) {
            const double j = joints[i * 4 + k];
            // Negative weights count as none, both in the sum and in the search for the strongest
            // bone.
            if (wi[k] < 0.0f) wi[k] = 0.0f;
            // Files may leave any number in an unused slot, so a bone out of range matters only if
            // it carries weight. Otherwise the slot is pointed at bone 0, to keep every stored
            // index valid.
            if (j < 0 || j >= double(skin->joints.size())) {
                if (wi[k] > 0.0f) {
                    err = fmt::format("mesh '{}' vertex {} follows bone {}, past its skin's {}",
                                      name, i, j, skin->joints.size());
                    return false;
                }
                bones[i][k] = 0;
                continue;
            }
            bones[i][k] = static_cast<std::uint8_t>(j);
            // Ties keep the earlier slot.
            if (wi[k] > wi[strongest]) strongest = k;
        }
        const float sum = wi.x + wi.y + wi.z + wi.w;
        // Weights are scaled to add up to 1: (2, 1, 1, 0) becomes (0.5, 0.25, 0.25, 0). A vertex
        // with practically no weight would divide by zero, so it follows the bone in its first
        // slot fully.
        w[i] = sum > 1e-6f ? wi / sum : glm::vec4(1, 0, 0, 0);
        // Inverting the inverse bind matrix gives the bone's place in the bind pose, with its
        // position in the last column. The margin is the greatest distance from any vertex to its
        // strongest bone: a vertex at height 1.5 on a bone at height 1 asks for 0.5. Both sides
        // are already mirrored, so they can be compared.
        const glm::mat4 bind = glm::inverse((*skin->inverseBind)[bones[i][strongest]]);
        margin = std::max(margin, glm::length(verts[i].position - glm::vec3(bind[3])));
    }
    // Has to come after the loop above, which still reads the positions being moved away here.
    auto sm = std::make_shared<SkinnedMesh>(name, std::move(verts), std::move(bones), std::move(w),
                                            std::move(idx));
    sm->SetBoneMargin(margin);
    out.skinnedMesh = std::move(sm);
    return true;
}

// ---- 4. the file -----------------------------------------------------------------------------

std::uint32_t ReadU32(std::string_view b, std::size_t at) {
    // memcpy because `at` may not be aligned. The bytes are taken in the machine's own order,
    // which matches the container's on little-endian machines. The caller makes sure that four
    // bytes are there.
    std::uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// The container's own framing, checked before tinygltf parses anything.
bool CheckHeader(std::string_view b, std::string& err) {
    // The fixed header is 12 bytes: the magic, the version and the total length, each taking four.
    // Testing the size first lets the reads below go ahead unchecked.
    if (b.size() < 12 || b.substr(0, 4) != "glTF") {
        err = "not a binary glTF file (no 'glTF' magic)";
        return false;
    }
    if (ReadU32(b, 4) != 2) {
        err = fmt::format("glTF container version {}, expected 2", ReadU32(b, 4));
        return false;
    }
    const std::uint32_t total = ReadU32(b, 8);
    // Too short and too long are told apart, since the first usually means an incomplete copy.
    // Past both checks `total` is the real size, and the chunk walk can measure against it.
    if (total > b.size()) {
        err = fmt::format("truncated: the header says {} bytes, the file has {}", total, b.size());
        return false;
    }
    if (total != b.size()) {
        err =
            fmt::format("wrong length: the header says {} bytes, the file has {}", total, b.size());
        return false;
    }
    std::size_t at = 12;
    for (int chunk = 0; at < total; ++chunk) {
        if (at + 8 > total) {
            err = "truncated chunk header";
            return false;
        }
        // Held in 64 bits so that adding an announced length close to 4 GiB cannot wrap round and
        // pass the test below.
        const std::uint64_t len = ReadU32(b, at);
        const std::uint32_t type = ReadU32(b, at + 4);
        if (at + 8 + len > total) {
            err = fmt::format("truncated chunk: {} bytes announced at offset {}", len, at);
            return false;
        }
        // The first chunk must be JSON and the second, if there is one, BIN. Later chunks may have
        // any type, but their lengths are still checked.
        if ((chunk == 0 && type != 0x4E4F534Au) || (chunk == 1 && type != 0x004E4942u)) {
            err = fmt::format("chunk {} has type 0x{:08x}, expected {}", chunk, type,
                              chunk == 0 ? "JSON" : "BIN");
            return false;
        }
        // Chunks start at multiples of four: one at 12 with 5 bytes of data takes 8 + 8, so the
        // next is at 28. If the last chunk lacks its padding, `at` passes `total` and the walk
        // just ends.
        at += 8 + ((len + 3) & ~std::uint64_t(3));
    }
    if (at == 12) {
        err = "truncated: no JSON chunk";
        return false;
    }
    return true;
}

// Indices the conversion does not otherwise follow, checked so that a file pointing nowhere
// is refused rather than read with a hole in it.
bool CheckIndices(const tg::Model& m, std::string& err) {
    // -1 is tinygltf's mark for a reference the file did not give, so it passes; other negative
    // numbers do not.
    auto bad = [](int i, std::size_t n) { return i < -1 || i >= static_cast<int>(n); };
    for (std::size_t i = 0; i < m.meshes.size(); ++i)
        for (const tg::Primitive& p : m.meshes[i].primitives)
            if (bad(p.material, m.materials.size())) {
                err = fmt::format("mesh {} names a missing material {}", i, p.material);
                return false;
            }
    // ReadModel uses these numbers as direct indices into the meshes and skins once it has seen
    // they are not negative.
    for (std::size_t i = 0; i < m.nodes.size(); ++i)
        if (bad(m.nodes[i].mesh, m.meshes.size()) || bad(m.nodes[i].skin, m.skins.size())) {
            err = fmt::format("node {} names a missing mesh or skin", i);
            return false;
        }
    for (std::size_t i = 0; i < m.scenes.size(); ++i)
        for (int n : m.scenes[i].nodes)
            if (n < 0 || n >= static_cast<int>(m.nodes.size())) {
                err = fmt::format("scene {} names a missing node {}", i, n);
                return false;
            }
    // Sampling and DecodeImage depend on this, as they test only for negative indices.
    for (std::size_t i = 0; i < m.textures.size(); ++i)
        if (bad(m.textures[i].source, m.images.size()) ||
            bad(m.textures[i].sampler, m.samplers.size())) {
            err = fmt::format("texture {} names a missing image or sampler", i);
            return false;
        }
    for (std::size_t i = 0; i < m.materials.size(); ++i)
        if (bad(m.materials[i].pbrMetallicRoughness.baseColorTexture.index, m.textures.size())) {
            err = fmt::format("material {} names a missing texture", i);
            return false;
        }
    return true;
}

// tinygltf reports several lines; the model's error is one.
std::string OneLine(std::string text) {
    // The end is trimmed first, so "a\nb\n" becomes "a;b" without a stray semicolon at the end.
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    for (char& c : text)
        if (c == '\n') c = ';';
    return text;
}

// Files beside a .gltf (its .bin buffers), fetched through the caller's reader. Only plain
// relative names are asked for: an absolute path or one climbing out with ".." is refused, so a
// model can never make the game read a file it did not ship with.
struct Sidecars {
    // Only refers to the caller's reader, so this must not outlive the ReadModel call that makes
    // it.
    const SidecarReader& read;
    // Carries the exact reason past tinygltf, whose own messages may wrap or bury it; ReadModel
    // looks here first.
    std::string refused;
};
bool SidecarExists(const std::string&, void*) {
    return true;  // ReadSidecar answers for missing files
}
// Hands the name on unchanged, so that ReadSidecar judges it as it was given.
std::string SidecarPath(const std::string& path, void*) {
    return path;
}
// Fills the writing slot of the callbacks; loading a model writes nothing.
bool WriteNothing(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}
bool ReadSidecar(std::vector<unsigned char>* out, std::string* err, const std::string& uri,
                 void* user) {
    auto& files = *static_cast<Sidecars*>(user);
    // Tested before the caller's reader is asked, so the reader never sees such a name.
    if (OutsideFolder(uri)) {
        files.refused = fmt::format("buffer file '{}' is outside the model's folder", uri);
        return false;
    }
    std::optional<std::string> bytes = files.read ? files.read(uri) : std::nullopt;
    if (!bytes) {
        files.refused =
            files.read ? fmt::format("buffer file '{}' cannot be read", uri)
                       : fmt::format("buffer file '{}': this model must be self-contained", uri);
        if (err) *err = files.refused;
        return false;
    }
    out->assign(bytes->begin(), bytes->end());
    return true;
}

// The nodes the default scene shows (the scene named by `scene`, else the first): meshes of
// other scenes are not drawn. A file without scenes shows every node.
std::vector<bool> InDefaultScene(const tg::Model& m) {
    if (m.scenes.empty()) return std::vector<bool>(m.nodes.size(), true);
    // A default scene that is missing or out of range falls back to the first.
    const int scene =
        m.defaultScene >= 0 && m.defaultScene < int(m.scenes.size()) ? m.defaultScene : 0;
    std::vector<bool> shown(m.nodes.size(), false);
    // The tree was checked for cycles and shared children, so every node is pushed once.
    std::vector<int> stack(m.scenes[scene].nodes.begin(), m.scenes[scene].nodes.end());
    while (!stack.empty()) {
        const int n = stack.back();
        stack.pop_back();
        // A scene may list a node as a root and also reach it through its parent; the second visit
        // ends here.
        if (shown[n]) continue;
        shown[n] = true;
        // Children were checked against the node list in ReadNodes, and a scene's roots in
        // CheckIndices, so both can be used as indices.
        stack.insert(stack.end(), m.nodes[n].children.begin(), m.nodes[n].children.end());
    }
    return shown;
}

}  // namespace

// Passes no sidecar reader, so a model that needs files beside it is refused as not
// self-contained.
ModelAssetPtr ReadGlb(std::string_view bytes, std::string_view name, std::string& error) {
    return ReadModel(bytes, name, nullptr, error);
}

// Each stage relies on the ones before it: the indices are checked first, nodes give the joint
// numbers that skins and meshes use, and skins and materials must be complete before the meshes
// refer to them. Any failure returns null with a single-line `error`, and the half-built asset is
// dropped.
ModelAssetPtr ReadModel(std::string_view bytes, std::string_view name,
                        const SidecarReader& sidecars, std::string& error) {
    auto fail = [&](const std::string& why) -> ModelAssetPtr {
        error = fmt::format("model '{}': {}", name, OneLine(why));
        return nullptr;
    };
    std::string err;
    // A .gltf is JSON, so its first character after blanks is '{', while a .glb starts with its
    // magic. Empty or blank input counts as binary and fails in CheckHeader with a clear message.
    const std::size_t first = bytes.find_first_not_of(" \t\r\n");
    const bool text = first != std::string_view::npos && bytes[first] == '{';
    if (!text && !CheckHeader(bytes, err)) return fail(err);
    tg::TinyGLTF loader;
    loader.SetImageLoader(&KeepImageBytes, nullptr);
    loader.SetStoreOriginalJSONForExtrasAndExtensions(true);  // node extras reach the game as JSON
    Sidecars files{sidecars, {}};
    loader.SetFsCallbacks({&SidecarExists, &SidecarPath, &ReadSidecar, &WriteNothing, &files});
    tg::Model m;
    std::string warn;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto size = static_cast<unsigned>(bytes.size());
    const bool parsed = text ? loader.LoadASCIIFromString(
                                   &m, &err, &warn, reinterpret_cast<const char*>(data), size, "")
                             : loader.LoadBinaryFromMemory(&m, &err, &warn, data, size, "");
    // Comes before the parser's own result, so that the user reads which file was refused and why,
    // not a general parse error.
    if (!files.refused.empty()) return fail(files.refused);
    if (!parsed) {
        err = OneLine(err);
        return fail(err.empty() ? "cannot be parsed" : err);
    }
    // A required extension means the file cannot be shown properly without it, so loading stops.
    // One that is merely used leaves a warning below.
    if (!m.extensionsRequired.empty())
        return fail(fmt::format("requires the extension {}, which the engine does not read",
                                m.extensionsRequired.front()));
    if (!CheckIndices(m, err)) return fail(err);
    auto out = std::make_shared<ModelAsset>();
    out->path = std::string(name);
    for (const std::string& ext : m.extensionsUsed)
        out->warnings.push_back(fmt::format("extension {} is not read; skipped", ext));
    std::vector<int> nodeToJoint;
    if (!ReadNodes(m, *out, nodeToJoint, err)) return fail(err);
    for (std::size_t s = 0; s < m.skins.size(); ++s) {
        ModelAsset::Skin skin;
        if (!ReadSkin(m, int(s), nodeToJoint, skin, err)) return fail(err);
        out->skins.push_back(std::move(skin));
    }
    if (!ReadMaterials(m, sidecars, *out, err)) return fail(err);
    const std::vector<MaterialPtr>& materials = out->materials;
    // Counts every texture of the file, while `out->textures` holds only those a material uses.
    out->textureCount = m.textures.size();
    const std::vector<bool> shown = InDefaultScene(m);
    // One material shared by all primitives that name none.
    const auto fallback = std::make_shared<Material>("Default");
    for (std::size_t i = 0; i < m.nodes.size(); ++i) {
        const tg::Node& node = m.nodes[i];
        // A node outside the default scene loses its mesh but is still a joint, so skins and
        // animations that refer to it keep working.
        if (node.mesh < 0 || !shown[i]) continue;
        ModelAsset::NodeMesh nm;
        nm.joint = nodeToJoint[i];
        nm.skin = node.skin;
        const tg::Mesh& mesh = m.meshes[node.mesh];
        // A mesh placed by several nodes is converted once for each, because the skin and morph
        // weights can differ from node to node.
        for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
            const tg::Primitive& prim = mesh.primitives[p];
            ModelAsset::Primitive out_p;
            const std::string pname = mesh.primitives.size() == 1
                                          ? (mesh.name.empty() ? NodeName(m, int(i)) : mesh.name)
                                          : fmt::format("{}#{}", mesh.name, p);
            // The pointer stays valid because every skin was added before this loop began.
            const ModelAsset::Skin* skin = node.skin >= 0 ? &out->skins[node.skin] : nullptr;
            // A node's weights stand in for its mesh's.
            const std::vector<double>& weights = node.weights.empty() ? mesh.weights : node.weights;
            if (!ReadPrimitive(m, prim, pname, skin, weights, out_p, err)) return fail(err);
            out_p.material = prim.material >= 0 && prim.material < int(materials.size())
                                 ? materials[prim.material]
                                 : fallback;
            nm.primitives.push_back(std::move(out_p));
        }
        out->meshes.push_back(std::move(nm));
    }
    // Skins and meshes are not needed here, but all clips write to the same asset, which is how a
    // warning given for one clip is not repeated for the next.
    for (std::size_t a = 0; a < m.animations.size(); ++a)
        if (!gltf::ReadAnimation(m, int(a), *out, err)) return fail(err);
    return out;
}

}  // namespace eng::anim
