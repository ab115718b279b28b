/*
 * Builds triangle meshes from a few shared steps: flat quads, a profile turned around the Y axis,
 * and discs. Each shape function fills a local Builder and ends by moving its vertex and index
 * lists into a Mesh. Round shapes first clamp their segment counts, then list their side profile
 * from bottom to top, since the winding of the turned surface depends on that order.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng::primitives {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Indices are absolute positions in v, so Quad, Lathe and Disc calls can be combined in one mesh.
// Done moves both lists out, so it has to come last.
struct Builder {
    std::vector<Vertex> v;
    std::vector<std::uint32_t> i;
    std::uint32_t Add(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        v.push_back({p, n, uv});
        return std::uint32_t(v.size() - 1);
    }
    void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) { i.insert(i.end(), {a, b, c}); }
    MeshPtr Done(std::string name) {
        return std::make_shared<Mesh>(std::move(name), std::move(v), std::move(i));
    }

    // A quad centred at c spanning u and v (half extents), facing cross(u, v).
    void Quad(glm::vec3 c, glm::vec3 u, glm::vec3 w) {
        // Both triangles wind the way this normal points, so swapping u and w turns the face over.
        // The two must be non-zero and not parallel, or there is no direction to normalize.
        const glm::vec3 n = glm::normalize(glm::cross(u, w));
        const auto a = Add(c - u - w, n, {0, 0}), b = Add(c + u - w, n, {1, 0}),
                   d = Add(c + u + w, n, {1, 1}), e = Add(c - u + w, n, {0, 1});
        Tri(a, b, d);
        Tri(a, d, e);
    }

    // Turns a profile (radius, height, normal in the r-y plane) around +Y, bottom to top.
    struct ProfilePoint {
        float r, y;
        glm::vec2 n;
    };
    void Lathe(const std::vector<ProfilePoint>& profile, int segments) {
        const std::uint32_t base = std::uint32_t(v.size());
        // The extra column repeats the first one's positions with texture u = 1 instead of 0, so
        // the texture does not run backwards across the seam: 16 segments give 17 vertices per
        // ring.
        const int cols = segments + 1;
        for (std::size_t k = 0; k < profile.size(); ++k) {
            const ProfilePoint& p = profile[k];
            for (int j = 0; j <= segments; ++j) {
                const float t = 2.0f * kPi * float(j) / float(segments);
                const float c = std::cos(t), s = std::sin(t);
                Add({p.r * c, p.y, p.r * s}, glm::normalize(glm::vec3(p.n.x * c, p.n.y, p.n.x * s)),
                    {float(j) / float(segments), float(k) / float(profile.size() - 1)});
            }
        }
        for (std::size_t k = 0; k + 1 < profile.size(); ++k)
            for (int j = 0; j < segments; ++j) {
                // c and d lie above a and b on the next ring. With a at angle 0, c - a points up
                // and b - a towards +Z, so their cross product is +X, outward.
                const std::uint32_t a = base + std::uint32_t(k * cols + j), b = a + 1,
                                    c = a + std::uint32_t(cols), d = c + 1;
                Tri(a, c, b);
                Tri(b, c, d);
            }
    }
    void Disc(float radius, float y, bool up, int segments) {
        const glm::vec3 n{0, up ? 1.0f : -1.0f, 0};
        const auto centre = Add({0, y, 0}, n, {0.5f, 0.5f});
        const std::uint32_t first = std::uint32_t(v.size());
        for (int j = 0; j <= segments; ++j) {
            const float t = 2.0f * kPi * float(j) / float(segments);
            Add({radius * std::cos(t), y, radius * std::sin(t)}, n,
                {0.5f + 0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t)});
        }
        for (int j = 0; j < segments; ++j) {
            const std::uint32_t a = first + std::uint32_t(j), b = a + 1;
            if (up)
                Tri(centre, b, a);
            else
                Tri(centre, a, b);
        }
    }
};

int AtLeast(int v, int lo) {
    return std::max(v, lo);
}

}  // namespace

MeshPtr Box(glm::vec3 size) {
    Builder b;
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 X{h.x, 0, 0}, Y{0, h.y, 0}, Z{0, 0, h.z};
    b.Quad(X, Y, Z);
    b.Quad(-X, Z, Y);
    b.Quad(Y, Z, X);
    b.Quad(-Y, X, Z);
    b.Quad(Z, X, Y);
    b.Quad(-Z, Y, X);
    return b.Done("Box");
}

MeshPtr Plane(float width, float depth) {
    Builder b;
    b.Quad({0, 0, 0}, {0, 0, depth * 0.5f}, {width * 0.5f, 0, 0});
    return b.Done("Plane");
}

MeshPtr Sphere(float radius, int segments, int rings) {
    segments = AtLeast(segments, 3);
    rings = AtLeast(rings, 2);
    std::vector<Builder::ProfilePoint> p;
    for (int k = 0; k <= rings; ++k) {
        const float phi = -kPi / 2 + kPi * float(k) / float(rings);
        p.push_back(
            {radius * std::cos(phi), radius * std::sin(phi), {std::cos(phi), std::sin(phi)}});
    }
    Builder b;
    b.Lathe(p, segments);
    return b.Done("Sphere");
}

MeshPtr Capsule(float radius, float height, int segments, int capRings) {
    segments = AtLeast(segments, 3);
    capRings = AtLeast(capRings, 1);
    // Half the straight part: height 2 and radius 0.5 leave 0.5, and adding the cap's 0.5 reaches
    // 1 either way. A height below twice the radius gives 0, which makes a sphere of that radius.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<Builder::ProfilePoint> p;
    for (int k = 0; k <= capRings; ++k) {
        const float phi = -kPi / 2 + (kPi / 2) * float(k) / float(capRings);
        p.push_back({radius * std::cos(phi),
                     -half + radius * std::sin(phi),
                     {std::cos(phi), std::sin(phi)}});
    }
    for (int k = 0; k <= capRings; ++k) {
        const float phi = (kPi / 2) * float(k) / float(capRings);
        p.push_back({radius * std::cos(phi),
                     half + radius * std::sin(phi),
                     {std::cos(phi), std::sin(phi)}});
    }
    Builder b;
    b.Lathe(p, segments);
    return b.Done("Capsule");
}

MeshPtr Cylinder(float radius, float height, int segments) {
    segments = AtLeast(segments, 3);
    Builder b;
    b.Lathe({{radius, -height / 2, {1, 0}}, {radius, height / 2, {1, 0}}}, segments);
    // The discs add rim vertices of their own with vertical normals, so the edge to the side stays
    // sharp.
    b.Disc(radius, height / 2, true, segments);
    b.Disc(radius, -height / 2, false, segments);
    return b.Done("Cylinder");
}

MeshPtr Cone(float radius, float height, int segments) {
    segments = AtLeast(segments, 3);
    // Perpendicular to the slope (-radius, height): radius 0.5 and height 1 give about (0.89,
    // 0.45).
    const glm::vec2 n = glm::normalize(glm::vec2(height, radius));
    Builder b;
    b.Lathe({{radius, -height / 2, n}, {0.0f, height / 2, n}}, segments);
    b.Disc(radius, -height / 2, false, segments);
    return b.Done("Cone");
}

}  // namespace eng::primitives
