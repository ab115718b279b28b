/*
 * Turns box, sphere, capsule and triangle-mesh settings into Bullet shapes and debug outlines. The
 * primitive setters check their input, keep the old value when they refuse it, and otherwise call
 * MarkDirty so that a new shape is made later through MakeShape. Scale is applied inside
 * MakeShape, and the primitive outlines repeat the same arithmetic so that the drawing matches the
 * collision shape. The mesh collider filters out bad triangles instead of refusing the whole
 * input.
 */
#include "engine/physics/Colliders.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/physics/BulletConvert.h"

namespace eng {

namespace {

// Zero is refused along with negatives, NaN and infinity.
bool UsableLength(float v) {
    return std::isfinite(v) && v > 0.0f;
}

glm::vec3 At(const glm::mat4& m, glm::vec3 p) {
    return glm::vec3(m * glm::vec4(p, 1.0f));
}

// u and v span the circle's plane in the space of m and must be perpendicular unit vectors, or the
// ring comes out skewed. Each of the 16 segments covers 22.5 degrees.
void Circle(DebugLines& out, const glm::mat4& m, glm::vec3 c, glm::vec3 u, glm::vec3 v, float r,
            glm::vec4 colour) {
    constexpr int kSegments = 16;
    for (int i = 0; i < kSegments; ++i) {
        float a0 = 6.2831853f * i / kSegments, a1 = 6.2831853f * (i + 1) / kSegments;
        out.Add(At(m, c + r * (std::cos(a0) * u + std::sin(a0) * v)),
                At(m, c + r * (std::cos(a1) * u + std::sin(a1) * v)), colour);
    }
}

// A triangle mesh shape that owns the arrays Bullet reads. The storage base is built first
// and destroyed last, so the shape never outlives what it points at.
struct MeshStorage {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    // Bullet keeps pointers into both vectors, not copies, so neither may be resized once this is
    // filled.
    btTriangleIndexVertexArray array;
    MeshStorage(std::vector<btScalar> v, std::vector<int> i)
        : vertices(std::move(v)), indices(std::move(i)) {
        btIndexedMesh m;
        // The parameters v and i are already moved from, so counts and pointers come from the
        // members. 24 scalars make 8 vertices, and 36 indices make 12 triangles.
        m.m_numTriangles = int(indices.size() / 3);
        m.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        m.m_triangleIndexStride = 3 * sizeof(int);
        m.m_numVertices = int(vertices.size() / 3);
        m.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
        m.m_vertexStride = 3 * sizeof(btScalar);
        array.addIndexedMesh(m, PHY_INTEGER);
    }
};

struct OwningMeshShape : MeshStorage, btBvhTriangleMeshShape {
    // The two flags ask for quantized bounds and for the tree to be built right here, which reads
    // the arrays during construction.
    OwningMeshShape(std::vector<btScalar> v, std::vector<int> i)
        : MeshStorage(std::move(v), std::move(i)), btBvhTriangleMeshShape(&array, true, true) {}
};

}  // namespace

// Box ------------------------------------------------------------------------------------------

void BoxCollider::SetSize(glm::vec3 s) {
    if (!UsableLength(s.x) || !UsableLength(s.y) || !UsableLength(s.z)) {
        log::Warn("BoxCollider on '{}': size ({}, {}, {}) refused", gameObject().name(), s.x, s.y,
                  s.z);
        return;
    }
    size_ = s;
    MarkDirty();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(glm::vec3 scale) const {
    // Bullet takes half extents: size (2, 1, 4) at scale (1, -3, 1) gives (1, 1.5, 2). The
    // absolute value keeps a mirrored object from producing negative extents.
    return std::make_unique<btBoxShape>(bt::V(0.5f * size_ * glm::abs(scale)));
}

void BoxCollider::DebugDraw(DebugLines& out, glm::vec4 colour) const {
    const glm::mat4 m = ShapeToWorld();
    const glm::vec3 h = 0.5f * size_ * glm::abs(transform().lossyScale());
    auto corner = [&](int i) {
        // Bits 0, 1 and 2 of i pick the sign along x, y and z, so corner 5 is (+x, -y, +z).
        return At(m, {i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
    };
    // Two corners share an edge when their numbers differ in one bit. Starting only from the
    // corner where that bit is clear draws each of the 12 edges once.
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
            if (!(i & bit)) out.Add(corner(i), corner(i | bit), colour);
}

void BoxCollider::Inspect(Inspector& in) const {
    Collider::Inspect(in);
    in.Field("size", size_);
}

// Sphere ---------------------------------------------------------------------------------------

void SphereCollider::SetRadius(float r) {
    if (!UsableLength(r)) {
        log::Warn("SphereCollider on '{}': radius {} refused", gameObject().name(), r);
        return;
    }
    radius_ = r;
    MarkDirty();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(glm::vec3 scale) const {
    const glm::vec3 s = glm::abs(scale);
    // A Bullet sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1, 3,
    // 2) becomes 1.5.
    return std::make_unique<btSphereShape>(radius_ * std::max({s.x, s.y, s.z}));
}

void SphereCollider::DebugDraw(DebugLines& out, glm::vec4 colour) const {
    const glm::mat4 m = ShapeToWorld();
    const glm::vec3 s = glm::abs(transform().lossyScale());
    const float r = radius_ * std::max({s.x, s.y, s.z});
    Circle(out, m, {}, {1, 0, 0}, {0, 1, 0}, r, colour);
    Circle(out, m, {}, {0, 1, 0}, {0, 0, 1}, r, colour);
    Circle(out, m, {}, {0, 0, 1}, {1, 0, 0}, r, colour);
}

void SphereCollider::Inspect(Inspector& in) const {
    Collider::Inspect(in);
    in.Field("radius", radius_);
}

// Capsule --------------------------------------------------------------------------------------

void CapsuleCollider::SetRadius(float r) {
    if (!UsableLength(r)) {
        log::Warn("CapsuleCollider on '{}': radius {} refused", gameObject().name(), r);
        return;
    }
    // An unchanged value returns before MarkDirty, so repeated calls cost no rebuild.
    if (r == radius_) return;
    radius_ = r;
    MarkDirty();
}

void CapsuleCollider::SetHeight(float h) {
    // Zero is accepted here, unlike for the radius; CapsuleSize then leaves a plain sphere.
    if (!std::isfinite(h) || h < 0.0f) {
        log::Warn("CapsuleCollider on '{}': height {} refused", gameObject().name(), h);
        return;
    }
    if (h == height_) return;
    height_ = h;
    MarkDirty();
}

namespace {
// Splits the total height into the radius and the cylinder between the caps, which is the length
// Bullet expects. Radius 0.5 and height 2 at scale 1 give a cylinder of 1; at scale (2, 1, 1) the
// radius grows to 1 and the cylinder shrinks to 0. The clamp means a capsule can end up taller
// than its height setting, but never shorter than two radii.
void CapsuleSize(float radius, float height, glm::vec3 scale, float& r, float& cylinder) {
    const glm::vec3 s = glm::abs(scale);
    r = radius * std::max(s.x, s.z);
    cylinder = std::max(0.0f, height * s.y - 2.0f * r);
}
}  // namespace

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(glm::vec3 scale) const {
    float r, cyl;
    CapsuleSize(radius_, height_, scale, r, cyl);
    return std::make_unique<btCapsuleShape>(r, cyl);
}

void CapsuleCollider::DebugDraw(DebugLines& out, glm::vec4 colour) const {
    const glm::mat4 m = ShapeToWorld();
    float r, cyl;
    CapsuleSize(radius_, height_, transform().lossyScale(), r, cyl);
    const glm::vec3 top{0, 0.5f * cyl, 0}, bottom{0, -0.5f * cyl, 0};
    Circle(out, m, top, {1, 0, 0}, {0, 0, 1}, r, colour);
    Circle(out, m, bottom, {1, 0, 0}, {0, 0, 1}, r, colour);
    for (glm::vec3 d : {glm::vec3{r, 0, 0}, {-r, 0, 0}, {0, 0, r}, {0, 0, -r}})
        out.Add(At(m, top + d), At(m, bottom + d), colour);
    // top and bottom are the cap centres, so the tips lie r beyond them; this line shows the full
    // height.
    out.Add(At(m, top + glm::vec3(0, r, 0)), At(m, bottom - glm::vec3(0, r, 0)), colour);
}

void CapsuleCollider::Inspect(Inspector& in) const {
    Collider::Inspect(in);
    in.Field("radius", radius_);
    in.Field("height", height_);
}

// Mesh -----------------------------------------------------------------------------------------

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    const std::string& who = gameObject().name();
    if (indices.size() % 3 != 0) {
        log::Warn("MeshCollider on '{}': {} indices is not whole triangles; the rest is dropped",
                  who, indices.size());
        // Integer division cuts the tail: 7 indices shrink to 6. The loop below relies on this
        // when it reads three at a time.
        indices.resize(indices.size() / 3 * 3);
    }
    std::vector<std::uint32_t> kept;
    kept.reserve(indices.size());
    std::size_t dropped = 0;
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        bool ok = true;
        // The range test comes before the vertex lookup and stops the chain, so an index past the
        // end is never used to read a vertex.
        for (int k = 0; k < 3; ++k)
            ok = ok && indices[t + k] < vertices.size() && math::IsFinite(vertices[indices[t + k]]);
        if (!ok) {
            ++dropped;
            continue;
        }
        kept.insert(kept.end(), indices.begin() + t, indices.begin() + t + 3);
    }
    if (dropped) log::Warn("MeshCollider on '{}': {} bad triangles dropped", who, dropped);
    // Vertices stay even if no kept triangle uses them, so the indices need no renumbering.
    vertices_ = std::move(vertices);
    indices_ = std::move(kept);
    MarkDirty();
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(glm::vec3 scale) const {
    // Without triangles the caller gets null instead of a shape and has to handle that.
    if (indices_.empty()) return nullptr;
    std::vector<btScalar> v;
    v.reserve(vertices_.size() * 3);
    for (glm::vec3 p : vertices_) {
        // The signed scale is used here, unlike in the primitives, so a mirrored object gets
        // mirrored geometry. The centre is left out because it belongs to the pose, not the shape.
        const glm::vec3 s = p * scale;
        v.insert(v.end(), {s.x, s.y, s.z});
    }
    std::vector<int> idx(indices_.begin(), indices_.end());
    return std::make_unique<OwningMeshShape>(std::move(v), std::move(idx));
}

void MeshCollider::DebugDraw(DebugLines& out, glm::vec4 colour) const {
    // The stored vertices are unscaled, so this goes through localToWorld instead of ShapeToWorld,
    // which leaves scale out.
    const glm::mat4 m = transform().localToWorld();
    const glm::mat4 c = glm::translate(glm::mat4(1.0f), center());
    // Edges run 0-1, 1-2 and 2-0, the modulo closing the triangle. An edge shared by two triangles
    // is drawn twice.
    for (std::size_t t = 0; t < indices_.size(); t += 3)
        for (int k = 0; k < 3; ++k)
            out.Add(At(m * c, vertices_[indices_[t + k]]),
                    At(m * c, vertices_[indices_[t + (k + 1) % 3]]), colour);
}

void MeshCollider::Inspect(Inspector& in) const {
    Collider::Inspect(in);
    in.Field("triangles", triangleCount());
}

}  // namespace eng
