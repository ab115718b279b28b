/*
 * Finds faces that would flicker by sorting every kept face into buckets of like direction and
 * plane offset, then comparing it with the faces in its own and the two neighbouring buckets.
 * Buckets hold indices into one face list, so that list is filled completely before comparing
 * starts and must keep its order. Cheap tests on material, distance and direction come first;
 * pairs that pass are flattened to 2D and clipped against each other to measure the shared area.
 */
#include "src/world/CoplanarFaces.h"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "src/world/LevelCheck.h"
#include "src/world/LevelMeshes.h"

namespace vornet::world {
namespace {

constexpr float kSamePlane = 0.01f;   // metres between planes that still z-fight
constexpr float kMinOverlap = 0.01f;  // square metres; touching edges are no overlap

struct Face {
    std::size_t shape;
    std::array<glm::vec3, 4> corner;
    glm::vec3 normal;
    float offset;  // the plane's distance from the origin along the normal
};

using Polygon = std::vector<glm::vec2>;

// Keeps the part of `poly` on the left of the edge a -> b (both polygons wind the same way).
Polygon ClipBy(const Polygon& poly, glm::vec2 a, glm::vec2 b, float side) {
    Polygon out;
    auto inside = [&](glm::vec2 p) {
        glm::vec2 e = b - a, d = p - a;
        // The sign of the cross product tells the side of the edge; `side` is -1 for a clockwise
        // clip polygon and flips the test. Points exactly on the edge are kept.
        return side * (e.x * d.y - e.y * d.x) >= 0.0f;
    };
    for (std::size_t i = 0; i < poly.size(); ++i) {
        glm::vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
        bool pin = inside(p), qin = inside(q);
        if (pin) out.push_back(p);
        // The edge p -> q crosses the line. One end is inside and the other is not, so dp and dq
        // differ and the division is defined: dp = 1 and dq = -3 give t = 0.25.
        if (pin != qin) {
            glm::vec2 e = b - a;
            float dp = e.x * (p.y - a.y) - e.y * (p.x - a.x);
            float dq = e.x * (q.y - a.y) - e.y * (q.x - a.x);
            float t = dp / (dp - dq);
            out.push_back(p + (q - p) * t);
        }
    }
    return out;
}

// Shoelace sum: positive for counterclockwise points, negative for clockwise ones, zero for an
// empty polygon.
float SignedArea(const Polygon& p) {
    float a = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        glm::vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// Area shared by two convex faces in one plane.
float OverlapArea(const Face& f, const Face& g) {
    glm::vec3 u = f.corner[1] - f.corner[0];
    // A face whose first two corners coincide has no direction there, and normalising a zero
    // vector would spoil every later number.
    if (glm::length(u) < 1e-6f) u = f.corner[2] - f.corner[1];
    u = glm::normalize(u);
    // Both faces are projected on the axes of `f`, so their 2D points can be compared; the small
    // gap between the planes drops out.
    const glm::vec3 v = glm::cross(f.normal, u);
    auto flat = [&](const Face& h) {
        Polygon p;
        for (const glm::vec3& c : h.corner) {
            // Repeated corners are merged, so a triangle stored as four corners comes out with
            // three points.
            glm::vec2 q{glm::dot(c, u), glm::dot(c, v)};
            if (p.empty() || glm::length(q - p.back()) > 1e-5f) p.push_back(q);
        }
        if (p.size() > 1 && glm::length(p.front() - p.back()) < 1e-5f) p.pop_back();
        return p;
    };
    Polygon a = flat(f), b = flat(g);
    if (a.size() < 3 || b.size() < 3) return 0.0f;
    const float side = SignedArea(b) >= 0.0f ? 1.0f : -1.0f;
    // Each edge of `b` cuts away what lies outside it, leaving the intersection. This holds
    // because `b` is convex.
    for (std::size_t i = 0; i < b.size() && !a.empty(); ++i)
        a = ClipBy(a, b[i], b[(i + 1) % b.size()], side);
    return a.size() < 3 ? 0.0f : std::fabs(SignedArea(a));
}

}  // namespace

std::vector<std::string> CoplanarOverlaps(const LevelData& level) {
    std::vector<Face> faces;
    // Faces by the way they face (rounded) and their plane offset in centimetres.
    using Key = std::tuple<int, int, int, long>;
    std::map<Key, std::vector<std::size_t>> byPlane;
    // A face pointing straight up at 2.5 m gets the key (0, 100, 0, 250).
    auto keyOf = [](glm::vec3 n, long cm) {
        return Key{int(std::lround(n.x * 100)), int(std::lround(n.y * 100)),
                   int(std::lround(n.z * 100)), cm};
    };
    for (std::size_t i = 0; i < level.shapes.size(); ++i) {
        for (const ShapeFace& sf : DrawnFaces(level.shapes[i])) {
            // A bottom resting on walking ground is never seen.
            const glm::vec3 mid = (sf.corner[0] + sf.corner[2]) * 0.5f;
            if (sf.normal.y < -0.9f && GroundBelow(level, mid, kSamePlane)) continue;
            Face f{i, sf.corner, sf.normal, glm::dot(sf.normal, sf.corner[0])};
            byPlane[keyOf(f.normal, std::lround(f.offset / kSamePlane))].push_back(faces.size());
            faces.push_back(f);
        }
    }
    std::set<std::pair<std::size_t, std::size_t>> reported;
    std::vector<std::string> out;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const Face& f = faces[i];
        const long cm = std::lround(f.offset / kSamePlane);
        // Rounding can part close planes: 2.504 m and 2.506 m land in 250 and 251, so the
        // neighbours are searched too.
        for (long d = cm - 1; d <= cm + 1; ++d) {
            auto it = byPlane.find(keyOf(f.normal, d));
            if (it == byPlane.end()) continue;
            for (std::size_t j : it->second) {
                // Skips the face itself and pairs already met from the other side.
                if (j <= i) continue;
                const Face& g = faces[j];
                const LevelShape &a = level.shapes[f.shape], &b = level.shapes[g.shape];
                // Neighbouring buckets can hold planes almost 2 cm apart, so the true distance is
                // checked again. Two faces of one solid share its material and drop out here as
                // well.
                if (a.material == b.material || std::fabs(f.offset - g.offset) >= kSamePlane ||
                    glm::dot(f.normal, g.normal) < 0.999f)
                    continue;
                // Ordered, so that solids 3 and 7 make the same pair whichever face comes first.
                auto pair = std::minmax(f.shape, g.shape);
                if (reported.contains(pair)) continue;
                const float area = OverlapArea(f, g);
                // Leaves the pair unreported, so other faces of the same two solids can still be
                // found overlapping.
                if (area < kMinOverlap) continue;
                reported.insert(pair);
                // The middle of the first face, which on a large face can lie away from the
                // overlap itself.
                const glm::vec3 at = (f.corner[0] + f.corner[2]) * 0.5f;
                out.push_back(fmt::format(
                    "'{}' and '{}' have faces in one plane that overlap ({:.2f} m² near "
                    "({:.2f}, {:.2f}, {:.2f})): they flicker",
                    a.name, b.name, area, at.x, at.y, at.z));
            }
        }
    }
    return out;
}

}  // namespace vornet::world
