/*
 * Derives what the game needs of a level from its characters, then compares a level with that and
 * returns a line of text for each problem. CheckLevel works on the level data alone: GroundBelow
 * finds the floor under a point, and SolidAt finds a solid that the body standing there would be
 * in. CheckNavMesh instead asks a navmesh whether each place lies on it and connects to a
 * reference point. The level is only read, and one problem does not stop the remaining checks,
 * except that a reference point off the mesh ends CheckNavMesh at once.
 */
#include "src/world/LevelCheck.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/nav/NavMesh.h"
#include "src/core/SaveManager.h"
#include "src/world/CoplanarFaces.h"
#include "src/world/FixedPositions.h"
#include "src/world/PositionMgr.h"
#include "src/world/RoadsUnderSolids.h"

namespace vornet::world {
namespace {

constexpr float kStandTolerance = 0.25f;  // how far a place may sit above or below its floor
constexpr float kBodyRadius = 0.2f;
constexpr float kBodyHeight = 1.6f;

std::string Where(glm::vec3 p) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z);
}

// A solid that a character standing at p would be inside of.
const LevelShape* SolidAt(const LevelData& level, glm::vec3 p) {
    // Returns the first match in shape order, not the nearest. For p.y 0, a top up to 0.25 counts
    // as floor and a bottom from 1.6 up as ceiling, so a block from 0 to 0.7 is returned.
    for (const LevelShape& s : level.shapes) {
        if (!s.block) continue;
        glm::vec2 xz{p.x, p.z};
        if (!s.ContainsXZ(xz, -kBodyRadius * 0.5f)) continue;
        float bottom = s.center.y - s.half.y;
        float top = s.TopAt(xz);
        if (top <= p.y + kStandTolerance) continue;  // the floor under the feet
        if (bottom >= p.y + kBodyHeight) continue;   // a ceiling above the head
        return &s;
    }
    return nullptr;
}

}  // namespace

std::optional<float> GroundBelow(const LevelData& level, glm::vec3 p, float maxDrop) {
    std::optional<float> best;
    glm::vec2 xz{p.x, p.z};
    for (const LevelShape& s : level.shapes) {
        if (!s.walk || !s.ContainsXZ(xz)) continue;
        float top = s.TopAt(xz);
        // For p.y 1.4 and `maxDrop` 1, tops from 0.4 to 1.65 qualify; of tops at 0.5 and 0.68, the
        // second wins. If none qualifies, the result stays empty.
        if (top > p.y + kStandTolerance || top < p.y - maxDrop) continue;
        if (!best || top > *best) best = top;
    }
    return best;
}

LevelRequirements GameRequirements(std::span<const std::optional<Student::StudentData>> roster) {
    LevelRequirements r;
    // Raises a list's minimum and never lowers it, so neither the order of the characters nor
    // duplicates matter. The first call for a name creates its entry at 0.
    auto need = [&r](const std::string& list, std::size_t n) {
        auto& v = r.minListLength[list];
        v = std::max(v, n);
    };
    // `ClubNo` indexes this array, so the order must match the club numbers 0 to 11. A number
    // outside that range asks for no club place.
    const char* clubLists[12] = {
        "SwimClubPositionList",     "SoccerClubPositionList",  "VolleyClubPositionList",
        "ComputerClubPositionList", "BasketClubPositionList",  "TennisClubPositionList",
        "MusicClubPositionList",    "LibraryClubPositionList", "SienceClubPositionList",
        "KendoClubPositionList",    "ArtClubPositionList",     "GardenClubPositionList"};
    for (const char* l : clubLists)
        need(l, 1);
    for (int c = 1; c <= 6; ++c)
        need("MorningPosClass" + std::to_string(c) + "List", 1);
    need("AppearObjList", Student::kCharacterCount);
    need("WarpPosObjList", 1);
    need("SenpaiObjList", 1);
    need("PoliceObj", 1);
    // These minimums of one hold even for an empty roster.
    for (const char* l : {"SeatObjList", "EatObjList", "SenseiPositionObjList", "SenseiEatObjList",
                          "SenseiChairList"})
        need(l, 1);
    for (const auto& entry : roster) {
        if (!entry) continue;
        const Student::StudentData& c = *entry;
        // Numbers count from 0, so the list must be one longer: StudentNo 24 needs 25 entries. A
        // negative number is treated as 0.
        std::size_t no = std::size_t(std::max(c.StudentNo, 0)) + 1;
        // GenderNo 2 draws on the Sensei lists, 0 and 1 on the seat, eating, club and morning
        // lists; any other value adds nothing.
        if (c.GenderNo == 2) {
            need("SenseiPositionObjList", no);
            need("SenseiEatObjList", no);
            need("SenseiChairList", no);
        } else if (c.GenderNo == 0 || c.GenderNo == 1) {
            // Seats are looked up by StudentNo; the seat is in the class's room, whose
            // Location zone is numbered 10 + ClassNo.
            need("SeatObjList", no);
            // StudentNo 24 in ClassNo 2 wants seat entry 24 inside Location 12.
            if (c.ClassNo >= 0 && c.ClassNo < 6)
                r.placesInLocations.push_back({"SeatObjList", no - 1, 10 + c.ClassNo});
            need("EatObjList", no);
            if (c.ClubNo >= 0 && c.ClubNo < 12)
                need(clubLists[c.ClubNo], std::size_t(std::max(c.ClubIndex, 0)) + 1);
            // The list names count classes from 1, so ClassNo 0 uses "MorningPosClass1List".
            if (c.ClassNo >= 0 && c.ClassNo < 6)
                need("MorningPosClass" + std::to_string(c.ClassNo + 1) + "List",
                     std::size_t(std::max(c.AttendNo, 0)) + 1);
        }
    }
    r.zoneTags = {"Location",   "Pool",        "Chair",          "Bed",          "DressChange",
                  "HairChange", "Incinerator", "VendingMachine", "CashRegister", "Vehicle"};
    // The start may hang up to 1 above its floor; the other fixed positions get only the standing
    // tolerance.
    r.fixedPositions.push_back({"the player's start", kPlayerStart, 1.0f});
    r.fixedPositions.push_back({"the fall-out reset", kFallOutReset, kStandTolerance});
    for (int i = 0; i < 15; ++i)
        r.fixedPositions.push_back({"default place " + std::to_string(i),
                                    SaveManager::DefaultStudentPos(i).ToVector3(),
                                    kStandTolerance});
    // Steps of five match the students who line up; number 25, for example, is checked at x -52, z
    // 16.4.
    for (int i = 0; i <= 100; i += 5)
        r.fixedPositions.push_back({"morning line place of student " + std::to_string(i),
                                    MorningLinePosition(i), kStandTolerance});
    return r;
}

std::vector<std::string> CheckLevel(const LevelData& level, const LevelRequirements& req) {
    // Problems already recorded in the level come first in the report.
    std::vector<std::string> out = level.problems;
    for (const auto& [list, n] : req.minListLength) {
        const auto* l = level.List(list);
        // A list the level lacks counts as having no entries, so it is reported like a short one.
        std::size_t have = l ? l->size() : 0;
        if (have < n)
            out.push_back(fmt::format("place list {} has {} entries, needs {}", list, have, n));
    }
    for (const auto& [list, entries] : level.places) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            glm::vec3 p = entries[i].position;
            // The solid test runs only where ground was found, so a place gets at most one of
            // these two lines.
            if (!GroundBelow(level, p, kStandTolerance))
                out.push_back(
                    fmt::format("{} {} at {} is not on walkable ground", list, i, Where(p)));
            else if (const LevelShape* s = SolidAt(level, p))
                out.push_back(
                    fmt::format("{} {} at {} is inside '{}'", list, i, Where(p), s->name));
        }
    }
    for (std::string& line : CoplanarOverlaps(level))
        out.push_back(std::move(line));
    for (std::string& line : RoadsUnderSolids(level))
        out.push_back(std::move(line));
    for (const LevelZone& z : level.zones) {
        if (z.tag.empty() || z.tag == "Untagged")
            out.push_back(fmt::format("zone '{}' has no tag", z.name));
        else if (z.tag == "Location" && !z.no)
            out.push_back(fmt::format("Location zone '{}' has no number", z.name));
    }
    for (const auto& want : req.placesInLocations) {
        const auto* l = level.List(want.list);
        if (!l || want.index >= l->size()) continue;  // reported as too short above
        const glm::vec3 p = (*l)[want.index].position;
        const bool inside =
            std::any_of(level.zones.begin(), level.zones.end(), [&](const LevelZone& z) {
                // A zone without a number never equals the wanted one. The bounds are inclusive
                // and cover all three axes, so a seat on the wrong floor fails as well.
                return z.tag == "Location" && z.no == want.location &&
                       glm::all(glm::greaterThanEqual(p, z.min)) &&
                       glm::all(glm::lessThanEqual(p, z.max));
            });
        if (!inside)
            out.push_back(fmt::format("{} {} at {} is not in Location {}", want.list, want.index,
                                      Where(p), want.location));
    }
    for (const std::string& tag : req.zoneTags)
        if (std::none_of(level.zones.begin(), level.zones.end(),
                         [&](const LevelZone& z) { return z.tag == tag; }))
            out.push_back(fmt::format("no zone is tagged {}", tag));
    for (const auto& f : req.fixedPositions) {
        if (!GroundBelow(level, f.position, f.maxDrop))
            out.push_back(
                fmt::format("{} {} is not over walkable ground", f.name, Where(f.position)));
        else if (const LevelShape* s = SolidAt(level, f.position))
            out.push_back(fmt::format("{} {} is inside '{}'", f.name, Where(f.position), s->name));
    }
    return out;
}

std::vector<std::string> CheckNavMesh(const LevelData& level, const eng::NavMesh& mesh,
                                      glm::vec3 reference) {
    std::vector<std::string> out;
    // Connectivity is judged from this polygon, so without it no place could be compared.
    auto home = mesh.Nearest(reference);
    if (!home) {
        out.push_back(fmt::format("no navmesh near the reference point {}", Where(reference)));
        return out;
    }
    const glm::vec3 reach{0.6f, 0.5f, 0.6f};
    for (const auto& [list, entries] : level.places)
        for (std::size_t i = 0; i < entries.size(); ++i) {
            glm::vec3 p = entries[i].position;
            auto at = mesh.Nearest(p, reach);
            // The connection test needs `at` to hold a polygon, so a place off the mesh is
            // reported as that alone.
            if (!at)
                out.push_back(fmt::format("{} {} at {} is off the navmesh", list, i, Where(p)));
            else if (!mesh.Connected(home->poly, at->poly))
                out.push_back(fmt::format("{} {} at {} cannot be walked to from {}", list, i,
                                          Where(p), Where(reference)));
        }
    return out;
}

}  // namespace vornet::world
