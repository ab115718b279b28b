// Accessor reading for the glTF reader: every offset checked against its view and buffer before
// a byte is read, sparse substitutions applied, and the mirror into engine space.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/GltfInternal.h"

namespace eng::anim::gltf {

namespace {

// One number of `componentType` at p, normalised when asked.
bool ReadNumber(const unsigned char* p, int componentType, bool normalized, double& v) {
    // A double holds every type read here exactly, 32-bit integers included, so indices read this
    // way can be compared and cast back without rounding. The multi-byte cases go through memcpy
    // because p need not be aligned for the type.
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float f;
            std::memcpy(&f, p, 4);
            v = f;
            return true;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            v = normalized ? *p / 255.0 : *p;
            return true;
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            // The signed range reaches one step further down than up: -128 / 127 is about -1.008,
            // which the clamp brings back to -1. Shorts do the same for -32768.
            const auto s = static_cast<std::int8_t>(*p);
            v = normalized ? std::max(s / 127.0, -1.0) : s;
            return true;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t u;
            std::memcpy(&u, p, 2);
            v = normalized ? u / 65535.0 : u;
            return true;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            std::int16_t s;
            std::memcpy(&s, p, 2);
            v = normalized ? std::max(s / 32767.0, -1.0) : s;
            return true;
        }
        // The normalised flag has no effect on 32-bit integers; the plain value comes back either
        // way.
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            std::uint32_t u;
            std::memcpy(&u, p, 4);
            v = u;
            return true;
        }
        default:
            return false;
    }
}

// Where a run of elements sits in a view: the elements themselves and how far apart.
struct Run {
    int view = -1;
    std::uint64_t offset = 0;  // within the view
    std::size_t count = 0;
    int comps = 1;
    int componentType = 0;
    bool normalized = false;
    bool strided = true;  // sparse parts are always packed tightly
};

// Reads a run into out[0 .. count*comps), checking the view against its buffer and the run
// against its view. `what` names the run in the error.
bool ReadRun(const tg::Model& m, const Run& r, double* out, const std::string& what,
             std::string& err) {
    const int size = tg::GetComponentSizeInBytes(static_cast<std::uint32_t>(r.componentType));
    if (size <= 0) {
        err = fmt::format("{} has an unknown component type", what);
        return false;
    }
    if (r.view < 0 || r.view >= static_cast<int>(m.bufferViews.size())) {
        err = fmt::format("{} names a missing buffer view {}", what, r.view);
        return false;
    }
    const tg::BufferView& bv = m.bufferViews[r.view];
    if (bv.buffer < 0 || bv.buffer >= static_cast<int>(m.buffers.size())) {
        err = fmt::format("buffer view {} names a missing buffer {}", r.view, bv.buffer);
        return false;
    }
    const std::vector<unsigned char>& data = m.buffers[bv.buffer].data;
    const std::uint64_t elem = std::uint64_t(size) * r.comps;
    // A view's byteStride of 0 means its elements are packed, so the element's own size is used:
    // 12 bytes for three floats. Sparse parts ignore the view's stride altogether.
    const std::uint64_t stride = r.strided && bv.byteStride ? bv.byteStride : elem;
    const std::uint64_t start = std::uint64_t(bv.byteOffset) + r.offset;
    const std::uint64_t viewEnd = std::uint64_t(bv.byteOffset) + bv.byteLength;
    // The last element needs only its own bytes, not a whole stride: 10 elements of 12 bytes at
    // stride 32 need 32 * 9 + 12 = 300 bytes, not 320. An empty run needs no bytes, yet its start
    // must still not lie past the view's end.
    const std::uint64_t need = r.count ? start + stride * (r.count - 1) + elem : start;
    if (viewEnd > data.size()) {
        err = fmt::format("buffer view {} reaches past the end of buffer {} ({} > {} bytes)",
                          r.view, bv.buffer, viewEnd, data.size());
        return false;
    }
    // A stride shorter than the element would make neighbours overlap.
    if (stride < elem || stride > 252) {
        err = fmt::format("buffer view {} has a byte stride of {} for {}-byte elements", r.view,
                          stride, elem);
        return false;
    }
    if (need > viewEnd) {
        err = fmt::format("{} reaches past the end of buffer view {}", what, r.view);
        return false;
    }
    for (std::size_t i = 0; i < r.count; ++i) {
        const unsigned char* p = data.data() + start + stride * i;
        for (int c = 0; c < r.comps; ++c, p += size) {
            double v = 0.0;
            // tinygltf knows the size of types that ReadNumber does not take, such as double, so a
            // type can pass the size check above and still be turned away here.
            if (!ReadNumber(p, r.componentType, r.normalized, v)) {
                err = fmt::format("{} has an unknown component type", what);
                return false;
            }
            // Only floats can fail this. Refusing NaN and infinity here means callers need not
            // test again what they read from accessors.
            if (!std::isfinite(v)) {
                err = fmt::format("{} holds a number that is not finite", what);
                return false;
            }
            out[i * r.comps + c] = v;
        }
    }
    return true;
}

// A sparse accessor's substitutions, written over the base values in `out`.
bool ApplySparse(const tg::Model& m, int index, int comps, std::vector<double>& out,
                 std::string& err) {
    const tg::Accessor& a = m.accessors[index];
    const auto& s = a.sparse;
    const std::string what = fmt::format("sparse accessor {}", index);
    // The indices must rise strictly, so there can never be more of them than the accessor has
    // elements.
    if (s.count < 1 || static_cast<std::size_t>(s.count) > a.count) {
        err = fmt::format("{} replaces {} of its {} elements", what, s.count, a.count);
        return false;
    }
    const int it = s.indices.componentType;
    if (it != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
        it != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
        it != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
        err = fmt::format("{} has indices of component type {}, not unsigned", what, it);
        return false;
    }
    const auto n = static_cast<std::size_t>(s.count);
    std::vector<double> indices(n), values(n * comps);
    // Indices are read as one plain number each. Values take the accessor's own component type and
    // normalisation, so they land in `out` on the same scale as the base.
    if (!ReadRun(
            m, {s.indices.bufferView, std::uint64_t(s.indices.byteOffset), n, 1, it, false, false},
            indices.data(), what + " indices", err) ||
        !ReadRun(m,
                 {s.values.bufferView, std::uint64_t(s.values.byteOffset), n, comps,
                  a.componentType, a.normalized, false},
                 values.data(), what + " values", err))
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        // Strictly rising order also rules out duplicates, so an element is replaced at most once.
        // The upper bound keeps the copy inside `out`, which ReadAccessor sized to a.count *
        // comps.
        if (indices[i] >= double(a.count) || (i > 0 && indices[i] <= indices[i - 1])) {
            err = fmt::format("{} substitutes element {}, out of order or past its {}", what,
                              indices[i], a.count);
            return false;
        }
        // With 3 components, a substitute for element 5 overwrites doubles 15 to 17.
        const auto at = static_cast<std::size_t>(indices[i]) * comps;
        std::copy_n(values.data() + i * comps, comps, out.data() + at);
    }
    return true;
}

}  // namespace

// A bad index gives 0 without an error, since this only helps a caller choose what to ask for;
// ReadAccessor then does the reporting. ReadPrimitive uses it to tell RGB colours from RGBA.
int AccessorComponents(const tg::Model& m, int index) {
    if (index < 0 || index >= static_cast<int>(m.accessors.size())) return 0;
    const int n = tg::GetNumComponentsInType(static_cast<std::uint32_t>(m.accessors[index].type));
    return n > 0 ? n : 0;
}

// On success `out` holds a.count * comps doubles, element after element: the base values first,
// then any sparse substitutions over them. On failure it may be partly filled, so callers must
// drop it.
bool ReadAccessor(const tg::Model& m, int index, int comps, std::vector<double>& out,
                  std::string& err) {
    if (index < 0 || index >= static_cast<int>(m.accessors.size())) {
        err = fmt::format("accessor {} does not exist", index);
        return false;
    }
    const tg::Accessor& a = m.accessors[index];
    const int have = tg::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
    const int size = tg::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
    // The component count must match exactly; nothing is padded or cut to fit.
    if (have != comps || size <= 0) {
        err = fmt::format("accessor {} has {} components of type {}, expected {}", index, have,
                          a.componentType, comps);
        return false;
    }
    // Comes before the products and allocations below, so those work with a bounded count.
    if (a.count > kMaxElements) {
        err = fmt::format("accessor {} has {} elements, too many", index, a.count);
        return false;
    }
    const std::string what = fmt::format("accessor {}", index);
    if (a.bufferView < 0) {
        // All zeros (then the sparse part), as glTF defines; still no larger than the file's
        // data could have held, so a count alone cannot make the reader allocate.
        std::uint64_t bytes = 0;
        for (const tg::Buffer& b : m.buffers)
            bytes += b.data.size();
        // 1000 elements of three floats, for example, need buffers of at least 12,000 bytes in
        // total, even though none of those bytes are read.
        if (std::uint64_t(size) * comps * a.count > bytes) {
            err = fmt::format("{} has {} elements and no data behind them", what, a.count);
            return false;
        }
        out.assign(a.count * comps, 0.0);
    } else {
        out.assign(a.count * comps, 0.0);
        const Run run{a.bufferView, std::uint64_t(a.byteOffset), a.count, comps, a.componentType,
                      a.normalized};
        if (!ReadRun(m, run, out.data(), what, err)) return false;
    }
    return !a.sparse.isSparse || ApplySparse(m, index, comps, out, err);
}

glm::vec3 MirrorPoint(double x, double y, double z) {
    return {float(-x), float(y), float(z)};
}
// Mirroring X keeps the x part and flips y and z: a quarter turn about Y, (0, 0.707, 0, 0.707),
// becomes (0, -0.707, 0, 0.707), the same turn the other way. glm's constructor takes w first,
// while glTF stores it last.
glm::quat MirrorRotation(double x, double y, double z, double w) {
    glm::quat q(float(w), float(x), float(-y), float(-z));
    const float len = glm::length(q);
    return len > 1e-8f && std::isfinite(len) ? q / len : glm::quat(1, 0, 0, 0);
}
// A tangent is a rate of change, not a rotation, so its length carries meaning and must be kept.
// The result stays in x, y, z, w order.
glm::vec4 MirrorQuatTangent(double x, double y, double z, double w) {
    return {float(x), float(-y), float(-z), float(w)};
}
// The mirror is its own inverse, so mirroring on both sides keeps products intact: mirrored A
// times mirrored B equals the mirrored A * B. Node and inverse bind matrices therefore still fit
// together afterwards.
glm::mat4 MirrorMatrix(glm::mat4 m) {
    const glm::mat4 s = glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1));
    return s * m * s;
}

// Joints and animation tracks both take their names from here. Tracks find their joint by name, so
// an unnamed node must get the same "node7" in both places.
std::string NodeName(const tg::Model& m, int i) {
    return m.nodes[i].name.empty() ? fmt::format("node{}", i) : m.nodes[i].name;
}

// Works on the text alone, with no file system involved. "tex/a.png" and "..a.png" pass;
// "tex/../a.png" is refused although it would stay inside, because no climbing is worked out. A
// colon or backslash is refused anywhere in the name, which covers drives, schemes and Windows
// paths.
bool OutsideFolder(std::string_view uri) {
    const bool climbs = uri == ".." || uri.starts_with("../") ||
                        uri.find("/../") != std::string_view::npos || uri.ends_with("/..");
    return uri.empty() || uri[0] == '/' || uri[0] == '\\' ||
           uri.find(':') != std::string_view::npos || uri.find('\\') != std::string_view::npos ||
           uri.find('\0') != std::string_view::npos || climbs;
}

}  // namespace eng::anim::gltf
