/*
 * Turns a level's JSON into a LevelData. ParseLevel checks format and version, reads the material
 * colours, then runs one Read function per section, each filling its own part of the result. The
 * readers share a pattern: a Reader carries the entry's label, a failed check is noted through it
 * in `problems`, and as a rule only that entry is lost while the rest of the section goes on.
 * Materials come first because shapes copy their colour from that table. The LevelShape methods
 * then answer questions about finished solids in the ground plane, where a vec2 holds world x and
 * z.
 */
#include "src/world/LevelData.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/platform/Resources.h"

namespace vornet::world {
namespace {

using Json = nlohmann::ordered_json;

// Largest absolute value accepted by Reader::Number, which applies it to angles, scales and
// colours as well as to coordinates.
constexpr float kWorldLimit = 10000.0f;

// Checks values of one entry and copies them out. `problems` refers to the list inside the
// LevelData being built, so a Reader must not outlive it; `where` is the label put before each
// message.
struct Reader {
    std::vector<std::string>& problems;
    std::string where;

    // The result is false in every case, so a check can report and leave with a single `return
    // Fail(...)`.
    bool Fail(const std::string& what) {
        problems.push_back(where + ": " + what);
        eng::log::Warn("level: {}: {}", where, what);
        return false;
    }
    // `out` is written only on success, so a default already in it survives a refusal.
    bool Number(const Json& j, float& out, const char* what) {
        if (!j.is_number()) return Fail(std::string(what) + " is not a number");
        double v = j.get<double>();
        // NaN compares false with the limit, so the range test alone would let it pass.
        if (!std::isfinite(v) || std::fabs(v) > kWorldLimit)
            return Fail(std::string(what) + " is out of range");
        out = float(v);
        return true;
    }
    // Fills `n` consecutive floats, which is why callers pass the address of a vector's x. A
    // missing key arrives as null and fails the array test. Numbers ahead of a bad one are already
    // stored by then, so the target must not be used after a false.
    bool Vec(const Json& j, std::size_t n, float* out, const char* what) {
        if (!j.is_array() || j.size() != n)
            return Fail(std::string(what) + " needs " + std::to_string(n) + " numbers");
        for (std::size_t i = 0; i < n; ++i)
            if (!Number(j[i], out[i], what)) return false;
        return true;
    }
    // With `required` false, a missing key or a value that is not a string leaves `out` alone and
    // counts as success. An empty string is accepted either way; callers that need real text test
    // for it themselves.
    bool Text(const Json& obj, const char* key, std::string& out, bool required = true) {
        auto it = obj.find(key);
        if (it == obj.end() || !it->is_string()) {
            if (required) return Fail(std::string("'") + key + "' is missing");
            return true;
        }
        out = it->get<std::string>();
        return true;
    }
    // Without the key the default layer stays. The integer test refuses 3.0 as well as text.
    bool Layer(const Json& obj, int& out) {
        auto it = obj.find("layer");
        if (it == obj.end()) return true;
        if (!it->is_number_integer() || *it < 0 || *it > 31) return Fail("layer must be 0..31");
        out = it->get<int>();
        return true;
    }
};

// A value that is not a boolean, such as 1 or "yes", gives the fallback and records no problem.
bool Flag(const Json& obj, const char* key, bool fallback) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// An unknown material is reported but does not cost the shape: nothing is returned to stop the
// caller, and the shape keeps its default grey.
void Colorize(LevelShape& s, const LevelData& level, Reader& r) {
    auto it = level.materials.find(s.material);
    if (it == level.materials.end()) {
        r.Fail("unknown material '" + s.material + "'");
        return;
    }
    s.color = it->second;
}

// Two opposite corners become centre and half extents: min (0, 0, 0) and max (4, 2, 6) give centre
// (2, 1, 3) and half (2, 1, 3). Corners level on any axis are refused, so TopAt can divide by a
// ramp's span.
bool ReadBoxLike(const Json& j, LevelShape& s, Reader& r) {
    glm::vec3 mn, mx;
    if (!r.Vec(j.value("min", Json()), 3, &mn.x, "min") ||
        !r.Vec(j.value("max", Json()), 3, &mx.x, "max"))
        return false;
    if (mx.x <= mn.x || mx.y <= mn.y || mx.z <= mn.z) return r.Fail("max must exceed min");
    s.center = (mn + mx) * 0.5f;
    s.half = (mx - mn) * 0.5f;
    return true;
}

// Takes the bounding box first, then the slope inside it. ReadShapes has already set `walk` with a
// default of false; it is read again here because a ramp defaults to true.
bool ReadRamp(const Json& j, LevelShape& s, Reader& r) {
    if (!ReadBoxLike(j, s, r)) return false;
    s.kind = LevelShape::Kind::Ramp;
    s.walk = Flag(j, "walk", true);  // stairs; a roof says "walk": false
    if (!r.Number(j.value("low", Json()), s.low, "low")) return false;
    float bottom = s.center.y - s.half.y, top = s.center.y + s.half.y;
    // `low` is a world height, not an offset from the bottom: in a box from y 1 to 3, 1.5 is
    // accepted and 0.5 refused.
    if (s.low < bottom || s.low > top) return r.Fail("low must lie within the ramp's height");
    std::string rises = j.value("rises", std::string());
    if (rises.size() != 2 || (rises[0] != '+' && rises[0] != '-') ||
        (rises[1] != 'x' && rises[1] != 'z'))
        return r.Fail("rises must be +x, -x, +z or -z");
    // The sign names the high end: "+x" puts the full height at the larger x, "-x" at the smaller.
    s.riseSign = rises[0] == '+' ? 1 : -1;
    s.riseAxis = rises[1];
    return true;
}

// A wall from one floor point to another, cut into pieces around its openings (doorways):
// the solid stretches between them and a lintel above each.
void ReadWall(const Json& j, LevelData& level, LevelShape base, Reader& r) {
    // The second component of these floor points is world z.
    glm::vec2 a, b;
    float wallBase, height, thick = 0.3f;
    if (!r.Vec(j.value("from", Json()), 2, &a.x, "from") ||
        !r.Vec(j.value("to", Json()), 2, &b.x, "to") ||
        !r.Number(j.value("base", Json()), wallBase, "base") ||
        !r.Number(j.value("height", Json()), height, "height"))
        return;
    if (j.contains("thickness") && !r.Number(j["thickness"], thick, "thickness")) return;
    float length = glm::length(b - a);
    // Has to precede the division by `length` below.
    if (length < 0.01f || height <= 0.0f || thick <= 0.0f) {
        r.Fail("a wall needs a length, a height and a thickness");
        return;
    }
    glm::vec2 dir = (b - a) / length;
    // From (0, 0) to (0, 4) atan2 gives 90 degrees and the yaw becomes -90; the sign flips because
    // positive yaw turns +x toward -z.
    float yaw = std::atan2(dir.y, dir.x) * -eng::math::kRad2Deg;  // turns +x onto the wall
    // One solid piece: `from` and `to` are distances along the wall, `bottom` and `top` are
    // heights above its base.
    struct Span {
        float from, to, bottom, top;
    };
    std::vector<Span> spans;
    // How far along the wall the pieces and openings handled so far reach.
    float cursor = 0.0f;
    std::vector<std::pair<float, std::pair<float, float>>> openings;
    for (const Json& o : j.value("openings", Json::array())) {
        float at, width, oh;
        if (!r.Number(o.value("at", Json()), at, "opening at") ||
            !r.Number(o.value("width", Json()), width, "opening width") ||
            !r.Number(o.value("height", Json()), oh, "opening height"))
            continue;
        // `at` is the middle of the opening, so one 1 m wide fits from 0.5 up to `length` - 0.5. A
        // refused opening is left out and the wall stays solid there.
        if (at - width / 2 < 0 || at + width / 2 > length || oh <= 0 || width <= 0) {
            r.Fail("an opening does not fit in its wall");
            continue;
        }
        openings.push_back({at, {width, oh}});
    }
    // The sweep below only moves forward, so openings must come in order of their middle, whatever
    // order the document has.
    std::sort(openings.begin(), openings.end());
    // In a wall 6 long and 3 high, an opening at 2, 1 wide and 2.1 high, gives a solid from 0 to
    // 1.5, a lintel from 1.5 to 2.5 between heights 2.1 and 3, and a solid from 2.5 to 6.
    for (auto& [at, wh] : openings) {
        float s0 = at - wh.first / 2, s1 = at + wh.first / 2;
        // Openings may touch. Of two that overlap, the one whose middle comes first is kept.
        if (s0 < cursor) {
            r.Fail("openings overlap");
            continue;
        }
        if (s0 > cursor) spans.push_back({cursor, s0, 0.0f, height});
        // An opening as high as the wall or higher gets no lintel.
        if (wh.second < height) spans.push_back({s0, s1, wh.second, height});
        cursor = s1;
    }
    if (cursor < length) spans.push_back({cursor, length, 0.0f, height});
    int piece = 0;
    for (const Span& sp : spans) {
        LevelShape s = base;
        // Pieces are numbered from the wall's start, as in "Hall/0" and "Hall/1"; a wall in one
        // piece keeps its plain name.
        if (spans.size() > 1) s.name.append("/").append(std::to_string(piece++));
        glm::vec2 mid = a + dir * ((sp.from + sp.to) * 0.5f);
        s.center = {mid.x, wallBase + (sp.bottom + sp.top) * 0.5f, mid.y};
        // In the piece's own frame x runs along the wall and z through its thickness; the yaw then
        // turns it into place.
        s.half = {(sp.to - sp.from) * 0.5f, (sp.top - sp.bottom) * 0.5f, thick * 0.5f};
        s.yaw = yaw;
        level.shapes.push_back(std::move(s));
    }
}

void ReadShapes(const Json& doc, LevelData& level) {
    const Json& list = doc.value("geometry", Json::array());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& j = list[i];
        Reader r{level.problems, "geometry[" + std::to_string(i) + "]"};
        if (!j.is_object()) {
            r.Fail("not an object");
            continue;
        }
        LevelShape s;
        std::string type;
        if (!r.Text(j, "type", type) || !r.Text(j, "name", s.name) ||
            !r.Text(j, "material", s.material) || !r.Layer(j, s.layer))
            continue;
        // From here on messages carry the name too, as in geometry[3] 'Roof'.
        r.where += " '" + s.name + "'";
        Colorize(s, level, r);
        s.walk = Flag(j, "walk", false);
        s.block = Flag(j, "block", true);
        if (type == "box") {
            if (ReadBoxLike(j, s, r)) level.shapes.push_back(std::move(s));
        } else if (type == "ramp") {
            if (ReadRamp(j, s, r)) level.shapes.push_back(std::move(s));
        } else if (type == "wall") {
            // Passed as a template: ReadWall copies it for each piece, so name, material, colour,
            // layer and flags carry over to all of them.
            ReadWall(j, level, s, r);
        } else {
            r.Fail("unknown type '" + type + "'");
        }
    }
}

void ReadPlaces(const Json& doc, LevelData& level) {
    const Json& places = doc.value("places", Json::object());
    for (auto it = places.begin(); it != places.end(); ++it) {
        // Creates the entry even if nothing valid follows, so List returns an empty list for such
        // a name rather than nullptr.
        auto& out = level.places[it.key()];
        if (!it->is_array()) {
            Reader{level.problems, "places." + it.key()}.Fail("not a list");
            continue;
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            Reader r{level.problems, "places." + it.key() + "[" + std::to_string(i) + "]"};
            float v[4];
            // A refused place leaves no gap: the ones after it move up an index.
            if (!r.Vec((*it)[i], 4, v, "place")) continue;
            out.push_back({{v[0], v[1], v[2]}, v[3]});
        }
    }
}

void ReadZones(const Json& doc, LevelData& level) {
    const Json& list = doc.value("zones", Json::array());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& j = list[i];
        Reader r{level.problems, "zones[" + std::to_string(i) + "]"};
        LevelZone z;
        if (!j.is_object() || !r.Vec(j.value("min", Json()), 3, &z.min.x, "min") ||
            !r.Vec(j.value("max", Json()), 3, &z.max.x, "max"))
            continue;
        r.Text(j, "tag", z.tag, false);
        r.Text(j, "name", z.name, false);
        if (z.name.empty()) z.name = z.tag.empty() ? "Zone" : z.tag;
        // `no` stays unset when the key is absent, which keeps "no number" distinct from 0.
        if (auto no = j.find("no"); no != j.end()) {
            if (!no->is_number_integer() || *no < 0 || *no > 1000000) {
                r.Fail("no must be a whole number");
                continue;
            }
            z.no = no->get<int>();
        }
        if (z.max.x <= z.min.x || z.max.y <= z.min.y || z.max.z <= z.min.z) {
            r.Fail("max must exceed min");
            continue;
        }
        level.zones.push_back(std::move(z));
    }
}

void ReadSpawns(const Json& doc, LevelData& level) {
    const Json& list = doc.value("spawns", Json::array());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& j = list[i];
        Reader r{level.problems, "spawns[" + std::to_string(i) + "]"};
        LevelSpawn s;
        if (!j.is_object() || !r.Text(j, "kind", s.kind) ||
            !r.Vec(j.value("pos", Json()), 3, &s.position.x, "pos"))
            continue;
        r.Text(j, "name", s.name, false);
        if (s.name.empty()) s.name = s.kind;
        if (j.contains("yaw") && !r.Number(j["yaw"], s.yaw, "yaw")) continue;
        // Keys not handled above are kept unchecked, for SpawnPoint::Int and the like to read
        // later; a misspelt optional key therefore ends up here and is not reported.
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "kind" && it.key() != "name" && it.key() != "pos" && it.key() != "yaw")
                s.extra[it.key()] = *it;
        level.spawns.push_back(std::move(s));
    }
}

void ReadProps(const Json& doc, LevelData& level) {
    const Json& list = doc.value("props", Json::array());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& j = list[i];
        Reader r{level.problems, "props[" + std::to_string(i) + "]"};
        LevelProp p;
        if (!j.is_object() || !r.Text(j, "kind", p.kind) ||
            !r.Vec(j.value("pos", Json()), 3, &p.position.x, "pos"))
            continue;
        if (j.contains("yaw") && !r.Number(j["yaw"], p.yaw, "yaw")) continue;
        if (auto sc = j.find("scale"); sc != j.end()) {
            float k = 1.0f;
            // A list scales each axis separately, a single number scales all three: 2 becomes (2,
            // 2, 2).
            if (sc->is_array() ? !r.Vec(*sc, 3, &p.scale.x, "scale") : !r.Number(*sc, k, "scale"))
                continue;
            if (!sc->is_array()) p.scale = glm::vec3(k);
            // One axis at zero or below is enough to refuse the prop.
            if (glm::any(glm::lessThanEqual(p.scale, glm::vec3(0.0f)))) {
                r.Fail("scale must be positive");
                continue;
            }
        }
        if (auto d = j.find("detail"); d != j.end()) {
            if (!d->is_number_integer() || *d < 0 || *d > 2) {
                r.Fail("detail must be 0, 1 or 2");
                continue;
            }
            p.detail = d->get<int>();
        }
        level.props.push_back(std::move(p));
    }
}

void ReadSigns(const Json& doc, LevelData& level) {
    const Json& list = doc.value("signs", Json::array());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& j = list[i];
        Reader r{level.problems, "signs[" + std::to_string(i) + "]"};
        LevelSign s;
        if (!j.is_object() || !r.Text(j, "text", s.text) ||
            !r.Vec(j.value("pos", Json()), 3, &s.position.x, "pos") ||
            !r.Vec(j.value("size", Json()), 2, &s.size.x, "size") ||
            !r.Vec(j.value("colour", Json()), 3, &s.colour.x, "colour"))
            continue;
        if (j.contains("yaw") && !r.Number(j["yaw"], s.yaw, "yaw")) continue;
        if (j.contains("ink") && !r.Vec(j["ink"], 3, &s.ink.x, "ink")) continue;
        if (s.text.empty() || s.size.x <= 0.0f || s.size.y <= 0.0f || s.size.x > 50.0f ||
            s.size.y > 50.0f) {
            r.Fail("a sign needs text and a size of up to 50 m");
            continue;
        }
        // Number lets values up to the world limit through, so colours are brought into 0..1 here.
        s.colour = glm::clamp(s.colour, 0.0f, 1.0f);
        s.ink = glm::clamp(s.ink, 0.0f, 1.0f);
        level.signs.push_back(std::move(s));
    }
}

}  // namespace

bool LevelShape::ContainsXZ(glm::vec2 p, float margin) const {
    glm::vec2 d = p - glm::vec2(center.x, center.z);
    if (yaw != 0.0f) {
        // Into the shape's frame: undo the yaw (positive yaw turns +x toward -z).
        float a = yaw * eng::math::kDeg2Rad, c = std::cos(a), s = std::sin(a);
        d = {c * d.x - s * d.y, s * d.x + c * d.y};
    }
    return std::fabs(d.x) <= half.x + margin && std::fabs(d.y) <= half.z + margin;
}

// With x from -2 to 2, `low` 1 and top 3, a ramp rising to +x gives t = 0.75 and height 2.5 at x =
// 1; rising to -x it gives 0.25 and 1.5. Points beyond the ends take the height of the nearer end.
// Yaw is not considered, as ramps are axis-aligned.
float LevelShape::TopAt(glm::vec2 p) const {
    float top = center.y + half.y;
    if (kind != Kind::Ramp) return top;
    float lo = riseAxis == 'x' ? center.x - half.x : center.z - half.z;
    float span = riseAxis == 'x' ? 2 * half.x : 2 * half.z;
    float t = ((riseAxis == 'x' ? p.x : p.y) - lo) / span;
    t = glm::clamp(riseSign > 0 ? t : 1.0f - t, 0.0f, 1.0f);
    return low + (top - low) * t;
}

// The pointer leads into the map and is valid only while this LevelData and the entry exist.
const std::vector<LevelPlace>* LevelData::List(std::string_view name) const {
    auto it = places.find(name);
    return it == places.end() ? nullptr : &it->second;
}

std::optional<LevelData> ParseLevel(const Json& doc) {
    if (!doc.is_object() || doc.value("format", std::string()) != "vornet-level") {
        eng::log::Warn("level: the document is not a level");
        return std::nullopt;
    }
    if (doc.value("version", 0) != 1) {
        eng::log::Warn("level: unsupported version {}", doc.value("version", 0));
        return std::nullopt;
    }
    LevelData level;
    level.name = doc.value("name", std::string("level"));
    const Json& mats = doc.value("materials", Json::object());
    for (auto it = mats.begin(); it != mats.end(); ++it) {
        Reader r{level.problems, "materials." + it.key()};
        glm::vec3 c;
        if (r.Vec(*it, 3, &c.x, "colour")) level.materials[it.key()] = glm::clamp(c, 0.0f, 1.0f);
    }
    // Needs level.materials filled, since Colorize looks colours up there.
    ReadShapes(doc, level);
    ReadPlaces(doc, level);
    ReadZones(doc, level);
    ReadSpawns(doc, level);
    ReadProps(doc, level);
    ReadSigns(doc, level);
    return level;
}

// Gives nothing both when the resource fails to load and when ParseLevel rejects it; problems in
// single entries still give a level.
std::optional<LevelData> LoadLevel(std::string_view resourcePath) {
    auto doc = eng::Resources::Load(resourcePath);
    if (!doc) return std::nullopt;
    return ParseLevel(*doc);
}

}  // namespace vornet::world
