// Reads .glb files through tinygltf and converts them into a ModelAsset.
//
// Sections: 1. tinygltf, compiled here without image decoding or file access
//           2. accessor reading with bounds checks   3. nodes   4. meshes and skins
//           5. materials   6. animations and events   7. ReadGlb
// tinygltf 2.7's writer uses std::ofstream even without file access.
#include <fstream>
// nlohmann-json comes first: tinygltf would include it with hidden visibility, which then clashes
// with the JSON the asset hands to the game.
#include <nlohmann/json.hpp>

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <tiny_gltf.h>

#include "engine/anim/GltfReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

namespace eng::anim {

namespace tg = tinygltf;

namespace {

// ---- 1. tinygltf callbacks -------------------------------------------------------------------

// Images stay encoded: the renderer decodes textures it draws.
bool KeepImageBytes(tg::Image* image, const int, std::string*, std::string*, int, int,
                    const unsigned char* bytes, int size, void*) {
    image->image.assign(bytes, bytes + size);
    image->as_is = true;
    return true;
}

// ---- 2. accessors ----------------------------------------------------------------------------

// Accessors larger than this are refused before anything is allocated for them.
constexpr std::size_t kMaxElements = 1u << 22;

// Reads an accessor's elements as doubles, `comps` per element, with every offset checked
// against its buffer. Normalised integers are mapped to 0..1 (or -1..1).
bool ReadAccessor(const tg::Model& m, int index, int comps, std::vector<double>& out,
                  std::string& err) {
    if (index < 0 || index >= static_cast<int>(m.accessors.size())) {
        err = fmt::format("accessor {} does not exist", index);
        return false;
    }
    const tg::Accessor& a = m.accessors[index];
    if (a.sparse.isSparse) {
        err = fmt::format("accessor {} is sparse, which is not supported", index);
        return false;
    }
    const int have = tg::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
    const int size = tg::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
    if (have != comps || size <= 0) {
        err = fmt::format("accessor {} has {} components of type {}, expected {}", index, have,
                          a.componentType, comps);
        return false;
    }
    if (a.count > kMaxElements) {
        err = fmt::format("accessor {} has {} elements, too many", index, a.count);
        return false;
    }
    const std::uint64_t elem = std::uint64_t(size) * comps;
    if (a.bufferView < 0) {
        // All zeros, as glTF defines; still no larger than the file's data could have held.
        std::uint64_t bytes = 0;
        for (const tg::Buffer& b : m.buffers)
            bytes += b.data.size();
        if (elem * a.count > bytes) {
            err =
                fmt::format("accessor {} has {} elements and no data behind them", index, a.count);
            return false;
        }
        out.assign(a.count * comps, 0.0);
        return true;
    }
    if (a.bufferView >= static_cast<int>(m.bufferViews.size())) {
        err = fmt::format("accessor {} names a missing buffer view {}", index, a.bufferView);
        return false;
    }
    const tg::BufferView& bv = m.bufferViews[a.bufferView];
    if (bv.buffer < 0 || bv.buffer >= static_cast<int>(m.buffers.size())) {
        err = fmt::format("buffer view {} names a missing buffer {}", a.bufferView, bv.buffer);
        return false;
    }
    const std::vector<unsigned char>& data = m.buffers[bv.buffer].data;
    const std::uint64_t stride = bv.byteStride ? bv.byteStride : elem;
    const std::uint64_t start = std::uint64_t(bv.byteOffset) + a.byteOffset;
    const std::uint64_t viewEnd = std::uint64_t(bv.byteOffset) + bv.byteLength;
    const std::uint64_t need = a.count ? start + stride * (a.count - 1) + elem : start;
    if (viewEnd > data.size()) {
        err = fmt::format("buffer view {} reaches past the end of buffer {} ({} > {} bytes)",
                          a.bufferView, bv.buffer, viewEnd, data.size());
        return false;
    }
    if (stride < elem || stride > 252) {
        err = fmt::format("buffer view {} has a byte stride of {} for {}-byte elements",
                          a.bufferView, stride, elem);
        return false;
    }
    if (need > viewEnd) {
        err =
            fmt::format("accessor {} reaches past the end of buffer view {}", index, a.bufferView);
        return false;
    }
    out.assign(a.count * comps, 0.0);
    for (std::size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = data.data() + start + stride * i;
        for (int c = 0; c < comps; ++c, p += size) {
            double v = 0.0;
            switch (a.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                    float f;
                    std::memcpy(&f, p, 4);
                    v = f;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    v = a.normalized ? *p / 255.0 : *p;
                    break;
                case TINYGLTF_COMPONENT_TYPE_BYTE: {
                    const auto s = static_cast<std::int8_t>(*p);
                    v = a.normalized ? std::max(s / 127.0, -1.0) : s;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    std::uint16_t u;
                    std::memcpy(&u, p, 2);
                    v = a.normalized ? u / 65535.0 : u;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_SHORT: {
                    std::int16_t s;
                    std::memcpy(&s, p, 2);
                    v = a.normalized ? std::max(s / 32767.0, -1.0) : s;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                    std::uint32_t u;
                    std::memcpy(&u, p, 4);
                    v = u;
                    break;
                }
                default:
                    err = fmt::format("accessor {} has an unknown component type", index);
                    return false;
            }
            if (!std::isfinite(v)) {
                err = fmt::format("accessor {} holds a number that is not finite", index);
                return false;
            }
            out[i * comps + c] = v;
        }
    }
    return true;
}

// glTF is right-handed with +X to the left of a model facing +Z; the engine is left-handed
// with +X right. Mirroring X maps one onto the other.
glm::vec3 MirrorPoint(double x, double y, double z) {
    return {float(-x), float(y), float(z)};
}
glm::quat MirrorRotation(double x, double y, double z, double w) {
    glm::quat q(float(w), float(x), float(-y), float(-z));
    const float len = glm::length(q);
    return len > 1e-8f && std::isfinite(len) ? q / len : glm::quat(1, 0, 0, 0);
}
glm::mat4 MirrorMatrix(glm::mat4 m) {
    const glm::mat4 s = glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1));
    return s * m * s;
}

// ---- 3. nodes --------------------------------------------------------------------------------

JointPose NodeRest(const tg::Node& n) {
    JointPose p;
    if (n.matrix.size() == 16) {
        glm::mat4 m;
        for (int i = 0; i < 16; ++i)
            m[i / 4][i % 4] = float(n.matrix[i]);
        m = MirrorMatrix(m);
        p.translation = glm::vec3(m[3]);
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
    if (n.scale.size() == 3) p.scale = glm::vec3(n.scale[0], n.scale[1], n.scale[2]);
    return p;
}

std::string NodeName(const tg::Model& m, int i) {
    return m.nodes[i].name.empty() ? fmt::format("node{}", i) : m.nodes[i].name;
}

bool FiniteNode(const tg::Node& n) {
    for (const auto* v : {&n.translation, &n.rotation, &n.scale, &n.matrix})
        for (double d : *v)
            if (!std::isfinite(d)) return false;
    return true;
}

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
    nodeToJoint.assign(m.nodes.size(), -1);
    for (std::size_t j = 0; j < order.size(); ++j)
        nodeToJoint[order[j]] = static_cast<int>(j);
    out.nodeExtras.assign(order.size(), nullptr);
    for (std::size_t j = 0; j < order.size(); ++j) {
        const std::string& text = m.nodes[order[j]].extras_json_string;
        if (text.empty()) continue;
        auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
        if (!doc.is_discarded()) out.nodeExtras[j] = std::move(doc);
    }
    return true;
}

// ---- 4. meshes and skins ---------------------------------------------------------------------

bool ReadSkin(const tg::Model& m, int index, const std::vector<int>& nodeToJoint,
              ModelAsset::Skin& out, std::string& err) {
    const tg::Skin& s = m.skins[index];
    if (s.joints.size() > static_cast<std::size_t>(SkinnedMesh::kMaxBones)) {
        err = fmt::format("skin '{}' has {} joints, more than the {} bones a draw can carry",
                          s.name, s.joints.size(), SkinnedMesh::kMaxBones);
        return false;
    }
    for (int j : s.joints) {
        if (j < 0 || j >= static_cast<int>(nodeToJoint.size())) {
            err = fmt::format("skin '{}' names a missing node {}", s.name, j);
            return false;
        }
        out.joints.push_back(nodeToJoint[j]);
    }
    auto inv = std::make_shared<std::vector<glm::mat4>>(s.joints.size(), glm::mat4(1.0f));
    if (s.inverseBindMatrices >= 0) {
        std::vector<double> v;
        if (!ReadAccessor(m, s.inverseBindMatrices, 16, v, err)) return false;
        if (v.size() != s.joints.size() * 16) {
            err = fmt::format("skin '{}' has {} inverse bind matrices for {} joints", s.name,
                              v.size() / 16, s.joints.size());
            return false;
        }
        for (std::size_t j = 0; j < s.joints.size(); ++j) {
            glm::mat4 mat;
            for (int k = 0; k < 16; ++k)
                mat[k / 4][k % 4] = float(v[j * 16 + k]);
            (*inv)[j] = MirrorMatrix(mat);
        }
    }
    out.inverseBind = std::move(inv);
    return true;
}

int Attribute(const tg::Primitive& p, const char* name) {
    auto it = p.attributes.find(name);
    return it == p.attributes.end() ? -1 : it->second;
}

// Smooth normals from the triangles, for meshes that come without any.
void ComputeNormals(std::vector<Vertex>& v, const std::vector<std::uint32_t>& idx) {
    for (auto& x : v)
        x.normal = glm::vec3(0.0f);
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        Vertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
        const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        a.normal += n;
        b.normal += n;
        c.normal += n;
    }
    for (auto& x : v) {
        const float len = glm::length(x.normal);
        x.normal = len > 1e-8f ? x.normal / len : glm::vec3(0, 1, 0);
    }
}

bool ReadPrimitive(const tg::Model& m, const tg::Primitive& p, const std::string& name,
                   const ModelAsset::Skin* skin, ModelAsset::Primitive& out, std::string& err) {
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
    if (skin) {
        const int ja = Attribute(p, "JOINTS_0"), wa = Attribute(p, "WEIGHTS_0");
        if (ja < 0 || wa < 0) {
            err = fmt::format("skinned mesh '{}' lacks JOINTS_0 or WEIGHTS_0", name);
            return false;
        }
        if (!ReadAccessor(m, ja, 4, joints, err) || !ReadAccessor(m, wa, 4, weights, err))
            return false;
    }
    if ((!nrm.empty() && nrm.size() != n * 3) || (!uv.empty() && uv.size() != n * 2) ||
        (skin && (joints.size() != n * 4 || weights.size() != n * 4))) {
        err = fmt::format("mesh '{}' has attributes of different lengths", name);
        return false;
    }
    std::vector<std::uint32_t> idx;
    if (p.indices >= 0) {
        if (!ReadAccessor(m, p.indices, 1, index, err)) return false;
        idx.reserve(index.size());
        for (double d : index)
            idx.push_back(static_cast<std::uint32_t>(d));
    } else {
        for (std::size_t i = 0; i < n; ++i)
            idx.push_back(static_cast<std::uint32_t>(i));
    }
    if (idx.size() % 3 != 0) {
        err = fmt::format("mesh '{}' has {} indices, not whole triangles", name, idx.size());
        return false;
    }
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
        if (!nrm.empty())
            verts[i].normal = glm::normalize(
                MirrorPoint(nrm[i * 3], nrm[i * 3 + 1], nrm[i * 3 + 2]) + glm::vec3(0, 0, 1e-12f));
        if (!uv.empty()) verts[i].uv = {float(uv[i * 2]), float(uv[i * 2 + 1])};
    }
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
            if (wi[k] < 0.0f) wi[k] = 0.0f;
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
            if (wi[k] > wi[strongest]) strongest = k;
        }
        const float sum = wi.x + wi.y + wi.z + wi.w;
        w[i] = sum > 1e-6f ? wi / sum : glm::vec4(1, 0, 0, 0);
        const glm::mat4 bind = glm::inverse((*skin->inverseBind)[bones[i][strongest]]);
        margin = std::max(margin, glm::length(verts[i].position - glm::vec3(bind[3])));
    }
    auto sm = std::make_shared<SkinnedMesh>(name, std::move(verts), std::move(bones), std::move(w),
                                            std::move(idx));
    sm->SetBoneMargin(margin);
    out.skinnedMesh = std::move(sm);
    return true;
}

// ---- 5. materials ----------------------------------------------------------------------------

std::vector<MaterialPtr> ReadMaterials(const tg::Model& m) {
    std::vector<MaterialPtr> out;
    for (std::size_t i = 0; i < m.materials.size(); ++i) {
        const tg::Material& src = m.materials[i];
        glm::vec4 c(1.0f);
        const auto& f = src.pbrMetallicRoughness.baseColorFactor;
        if (f.size() == 4)
            for (int k = 0; k < 4; ++k)
                c[k] = std::isfinite(f[k]) ? std::clamp(float(f[k]), 0.0f, 1.0f) : 1.0f;
        auto mat = std::make_shared<Material>(
            src.name.empty() ? fmt::format("material{}", i) : src.name, c);
        if (src.extras.IsObject() && src.extras.Has("outline")) {
            const tg::Value& o = src.extras.Get("outline");
            if (o.IsNumber() && std::isfinite(o.GetNumberAsDouble()))
                mat->SetFloat("_Outline", std::max(0.0f, float(o.GetNumberAsDouble())));
        }
        out.push_back(std::move(mat));
    }
    return out;
}

// ---- 6. animations ---------------------------------------------------------------------------

bool ReadEvents(const tg::Value& extras, RawClip& clip, std::string& err) {
    if (!extras.IsObject() || !extras.Has("events")) return true;
    const tg::Value& list = extras.Get("events");
    if (!list.IsArray()) {
        err = fmt::format("clip '{}': extras.events is not a list", clip.name);
        return false;
    }
    for (std::size_t i = 0; i < list.ArrayLen(); ++i) {
        const tg::Value& e = list.Get(int(i));
        if (!e.IsObject() || !e.Get("time").IsNumber() || !e.Get("function").IsString() ||
            e.Get("function").Get<std::string>().empty()) {
            err = fmt::format("clip '{}': event {} needs a number 'time' and a 'function' name",
                              clip.name, i);
            return false;
        }
        ClipEvent ev;
        ev.time = float(e.Get("time").GetNumberAsDouble());
        ev.function = e.Get("function").Get<std::string>();
        if (e.Has("string") && e.Get("string").IsString())
            ev.argument = e.Get("string").Get<std::string>();
        else if (e.Has("int") && e.Get("int").IsNumber())
            ev.argument = e.Get("int").GetNumberAsInt();
        else if (e.Has("float") && e.Get("float").IsNumber())
            ev.argument = float(e.Get("float").GetNumberAsDouble());
        if (!std::isfinite(ev.time)) {
            err = fmt::format("clip '{}': event {} has a time that is not finite", clip.name, i);
            return false;
        }
        clip.events.push_back(std::move(ev));
    }
    return true;
}

bool ReadAnimation(const tg::Model& m, int index, ModelAsset& out, std::string& err) {
    const tg::Animation& a = m.animations[index];
    RawClip raw;
    raw.name = a.name.empty() ? fmt::format("clip{}", index) : a.name;
    for (const tg::AnimationChannel& ch : a.channels) {
        if (ch.target_path == "weights") continue;  // morph targets are not animated
        if (ch.target_node < 0 || ch.target_node >= static_cast<int>(m.nodes.size()) ||
            ch.sampler < 0 || ch.sampler >= static_cast<int>(a.samplers.size())) {
            err = fmt::format("clip '{}' has a channel with a bad node or sampler", raw.name);
            return false;
        }
        const tg::AnimationSampler& s = a.samplers[ch.sampler];
        RawTrack t;
        t.joint = NodeName(m, ch.target_node);
        int comps = 3;
        if (ch.target_path == "translation") {
            t.path = TrackPath::Translation;
        } else if (ch.target_path == "rotation") {
            t.path = TrackPath::Rotation;
            comps = 4;
        } else if (ch.target_path == "scale") {
            t.path = TrackPath::Scale;
        } else {
            err = fmt::format("clip '{}' animates an unknown path '{}'", raw.name, ch.target_path);
            return false;
        }
        t.interpolation = s.interpolation == "STEP" ? Interpolation::Step : Interpolation::Linear;
        std::vector<double> times, values;
        if (!ReadAccessor(m, s.input, 1, times, err) ||
            !ReadAccessor(m, s.output, comps, values, err))
            return false;
        // Cubic splines store (in-tangent, value, out-tangent) per key: keep the values.
        const bool cubic = s.interpolation == "CUBICSPLINE";
        const std::size_t perKey = cubic ? 3 : 1;
        if (values.size() != times.size() * comps * perKey) {
            err = fmt::format("clip '{}': track of '{}' has {} keys but {} values", raw.name,
                              t.joint, times.size(), values.size() / comps);
            return false;
        }
        for (std::size_t k = 0; k < times.size(); ++k) {
            const double* v = &values[(k * perKey + (cubic ? 1 : 0)) * comps];
            t.times.push_back(float(times[k]));
            if (t.path == TrackPath::Rotation) {
                const glm::quat q = MirrorRotation(v[0], v[1], v[2], v[3]);
                t.values.emplace_back(q.x, q.y, q.z, q.w);
            } else if (t.path == TrackPath::Translation) {
                t.values.emplace_back(MirrorPoint(v[0], v[1], v[2]), 0.0f);
            } else {
                t.values.emplace_back(float(v[0]), float(v[1]), float(v[2]), 0.0f);
            }
        }
        raw.tracks.push_back(std::move(t));
    }
    if (!ReadEvents(a.extras, raw, err)) return false;
    auto clip = std::make_shared<Clip>();
    if (!BuildClip(raw, *clip, err)) return false;
    out.clips.push_back(std::move(clip));
    return true;
}

// ---- 7. the file -----------------------------------------------------------------------------

std::uint32_t ReadU32(std::string_view b, std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// The container's own framing, checked before tinygltf parses anything.
bool CheckHeader(std::string_view b, std::string& err) {
    if (b.size() < 12 || b.substr(0, 4) != "glTF") {
        err = "not a binary glTF file (no 'glTF' magic)";
        return false;
    }
    if (ReadU32(b, 4) != 2) {
        err = fmt::format("glTF container version {}, expected 2", ReadU32(b, 4));
        return false;
    }
    const std::uint32_t total = ReadU32(b, 8);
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
        const std::uint64_t len = ReadU32(b, at);
        const std::uint32_t type = ReadU32(b, at + 4);
        if (at + 8 + len > total) {
            err = fmt::format("truncated chunk: {} bytes announced at offset {}", len, at);
            return false;
        }
        if ((chunk == 0 && type != 0x4E4F534Au) || (chunk == 1 && type != 0x004E4942u)) {
            err = fmt::format("chunk {} has type 0x{:08x}, expected {}", chunk, type,
                              chunk == 0 ? "JSON" : "BIN");
            return false;
        }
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
    auto bad = [](int i, std::size_t n) { return i < -1 || i >= static_cast<int>(n); };
    for (std::size_t i = 0; i < m.meshes.size(); ++i)
        for (const tg::Primitive& p : m.meshes[i].primitives)
            if (bad(p.material, m.materials.size())) {
                err = fmt::format("mesh {} names a missing material {}", i, p.material);
                return false;
            }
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
    const SidecarReader& read;
    std::string refused;
};
bool SidecarExists(const std::string&, void*) {
    return true;  // ReadSidecar answers for missing files
}
std::string SidecarPath(const std::string& path, void*) {
    return path;
}
bool WriteNothing(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}
bool ReadSidecar(std::vector<unsigned char>* out, std::string* err, const std::string& uri,
                 void* user) {
    auto& files = *static_cast<Sidecars*>(user);
    const bool climbs = uri == ".." || uri.starts_with("../") ||
                        uri.find("/../") != std::string::npos || uri.ends_with("/..");
    if (uri.empty() || uri[0] == '/' || uri[0] == '\\' || uri.find(':') != std::string::npos ||
        climbs) {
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

}  // namespace

ModelAssetPtr ReadGlb(std::string_view bytes, std::string_view name, std::string& error) {
    return ReadModel(bytes, name, nullptr, error);
}

ModelAssetPtr ReadModel(std::string_view bytes, std::string_view name,
                        const SidecarReader& sidecars, std::string& error) {
    auto fail = [&](const std::string& why) -> ModelAssetPtr {
        error = fmt::format("model '{}': {}", name, OneLine(why));
        return nullptr;
    };
    std::string err;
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
    if (!files.refused.empty()) return fail(files.refused);
    if (!parsed) {
        err = OneLine(err);
        return fail(err.empty() ? "cannot be parsed" : err);
    }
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
    const std::vector<MaterialPtr> materials = ReadMaterials(m);
    out->materials = materials;
    out->textureCount = m.textures.size();
    const auto fallback = std::make_shared<Material>("Default");
    for (std::size_t i = 0; i < m.nodes.size(); ++i) {
        const tg::Node& node = m.nodes[i];
        if (node.mesh < 0) continue;
        ModelAsset::NodeMesh nm;
        nm.joint = nodeToJoint[i];
        nm.skin = node.skin;
        const tg::Mesh& mesh = m.meshes[node.mesh];
        for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
            const tg::Primitive& prim = mesh.primitives[p];
            ModelAsset::Primitive out_p;
            const std::string pname = mesh.primitives.size() == 1
                                          ? (mesh.name.empty() ? NodeName(m, int(i)) : mesh.name)
                                          : fmt::format("{}#{}", mesh.name, p);
            const ModelAsset::Skin* skin = node.skin >= 0 ? &out->skins[node.skin] : nullptr;
            if (!ReadPrimitive(m, prim, pname, skin, out_p, err)) return fail(err);
            out_p.material = prim.material >= 0 && prim.material < int(materials.size())
                                 ? materials[prim.material]
                                 : fallback;
            nm.primitives.push_back(std::move(out_p));
        }
        out->meshes.push_back(std::move(nm));
    }
    for (std::size_t a = 0; a < m.animations.size(); ++a)
        if (!ReadAnimation(m, int(a), *out, err)) return fail(err);
    return out;
}

}  // namespace eng::anim
