/*
 * Tests level validation on the real town and on a small JSON level that is sound until a case
 * changes it. A case copies SmallLevel(), alters the copy or its requirements, and runs it through
 * ParseLevel() and CheckLevel(); the returned problem lines are joined and searched for an
 * expected fragment. Walkability is tested apart from that: a navmesh is baked from the parsed
 * level, and CheckNavMesh() compares the places with it from a starting point.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/nav/NavMesh.h"
#include "src/platform/ProcessState.h"
#include "src/world/FixedPositions.h"
#include "src/world/LevelCheck.h"
#include "src/world/LevelMeshes.h"

using namespace vornet;
using namespace vornet::world;
using Json = nlohmann::ordered_json;

namespace {

// Puts all problem lines into one string, so a single find() covers them and a failing test can
// print the whole list.
std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines)
        s += l + "\n";
    return s;
}

// A 20 x 20 yard at height 0.68 with a wall (doorway in the middle), a ramp up to 3.0, one
// place list and a numbered zone.
Json SmallLevel() {
    // An opening's "at" is the distance from the wall's start to the doorway's centre: 10 from x =
    // -10 is x = 0, and width 2 makes it span -1 to 1. Spots 1 stands in that gap. Spots 2 stands
    // half-way up the ramp, at (0.68 + 3.0) / 2 = 1.84. Later tests rely on these numbers, so
    // moving a shape here changes what they prove.
    return Json::parse(R"({
      "format": "vornet-level", "version": 1,
      "materials": {"grass": [0.3, 0.6, 0.3], "stone": [0.5, 0.5, 0.5]},
      "geometry": [
        {"type": "box", "name": "Yard", "min": [-10, -0.32, -10], "max": [10, 0.68, 10],
         "material": "grass", "layer": 13, "walk": true},
        {"type": "wall", "name": "Wall", "from": [-10, 0], "to": [10, 0], "base": 0.68,
         "height": 3, "material": "stone", "layer": 17,
         "openings": [{"at": 10, "width": 2, "height": 2.4}]},
        {"type": "ramp", "name": "Ramp", "min": [6, 0.48, 2], "max": [8, 3.0, 8], "low": 0.68,
         "rises": "+z", "material": "stone", "layer": 19}
      ],
      "places": {"Spots": [[-5, 0.68, 5, 0], [0, 0.68, 0, 0], [7, 1.84, 5, 0]]},
      "zones": [{"tag": "Location", "no": 3, "min": [-2, 0, -2], "max": [2, 3, 2]}],
      "spawns": [{"kind": "gate", "pos": [0, 0.68, -5], "yaw": 90, "width": 4}]
    })");
}

// Asks for no more than SmallLevel() offers: its three Spots and its one Location zone. The start
// point hangs at 1.4, which is 0.72 above the yard's top, and still passes, since a fixed position
// has to be over ground and not exactly on it.
LevelRequirements SmallRequirements() {
    LevelRequirements r;
    r.minListLength["Spots"] = 3;
    r.zoneTags = {"Location"};
    r.fixedPositions.push_back({"start", {-5, 1.4, -5}, 1.0f});
    return r;
}

// A document that does not parse fails the test here, and the placeholder line keeps callers that
// expect an empty list from passing. The level is dereferenced only when it exists.
std::vector<std::string> Check(const Json& doc, const LevelRequirements& req) {
    auto level = ParseLevel(doc);
    EXPECT_TRUE(level);
    return level ? CheckLevel(*level, req) : std::vector<std::string>{"unreadable"};
}

}  // namespace

// Runs the shipped town through the same checks as the small level, with requirements built from
// the real student data. The ASSERT lines stop the test where a later line would dereference a
// missing level or mesh; the EXPECT lines let it go on and show every group of problems in one
// run.
TEST(LevelCheck, TheTownMeetsEveryRequirementOfTheGame) {
    // Set before LoadLevel(), whose name "world/town" is relative to the asset root.
    eng::Resources::SetRoot(std::string(VORNET_TEST_DATA) + "/../assets");
    auto level = LoadLevel("world/town");
    ASSERT_TRUE(level);
    // Filled in number order, so index n is character n; an entry without data would still hold
    // its place.
    std::vector<std::optional<Student::StudentData>> roster;
    for (int n = 0; n < Student::kCharacterCount; ++n)
        roster.push_back(Student::StudentData::Load(n));
    auto problems = CheckLevel(*level, GameRequirements(roster));
    EXPECT_TRUE(problems.empty()) << Joined(problems);
    // Every place can be walked to from the player's start on the baked navmesh.
    auto mesh = eng::NavMesh::Bake(NavGeometryOf(*level), TownNavSettings());
    ASSERT_TRUE(mesh);
    auto off = CheckNavMesh(*level, *mesh, kPlayerStart);
    EXPECT_TRUE(off.empty()) << Joined(off);
    // Big enough for everyone: a seat and an eating place per student, an appear point each.
    EXPECT_GE(level->List("SeatObjList")->size(), 101u);
    EXPECT_GE(level->List("EatObjList")->size(), 101u);
    EXPECT_GE(level->List("AppearObjList")->size(), 107u);
    vornet::ResetForProcessStart();
}

TEST(LevelCheck, TheSmallLevelIsSoundAndItsShapesAreRead) {
    EXPECT_TRUE(Check(SmallLevel(), SmallRequirements()).empty())
        << Joined(Check(SmallLevel(), SmallRequirements()));
    auto level = ParseLevel(SmallLevel());
    // The wall is cut around its doorway: two stretches and a lintel.
    int wallPieces = 0;
    // rfind() with position 0 matches only at the start of the name. A prefix is needed because
    // the pieces are named after the wall with a suffix, as the 'Wall/ fragment in the fault cases
    // shows.
    for (const auto& s : level->shapes)
        wallPieces += s.name.rfind("Wall", 0) == 0;
    EXPECT_EQ(wallPieces, 3);
    // z = 5 is half of the ramp's run from 2 to 8, so the surface is at 0.68 + 0.5 x 2.32 = 1.84,
    // which is 0.16 below the point asked about.
    EXPECT_NEAR(*GroundBelow(*level, {7, 2.0f, 5}, 0.5f), 1.84f, 1e-3f);  // half-way up the ramp
    // A spawn's width has no field of its own; it is kept in extra under its JSON name.
    EXPECT_EQ(level->spawns.at(0).extra["width"], 4);
}

// Each case breaks one thing in a level that is otherwise sound, so the expected fragment can be
// traced to that change. Only a fragment is compared, which leaves room for further lines that the
// same change causes.
TEST(LevelCheck, EachFaultIsReported) {
    struct Case {
        const char* what;
        std::function<void(Json&, LevelRequirements&)> spoil;
        const char* expected;
    };
    // The changes work through SmallLevel()'s numbers. Raising Spots 0 to 2.0 leaves it 1.32 above
    // the yard; moving Spots 1 to x = 4 takes it out of the doorway, which ends at x = 1, and into
    // the wall; lowering Spots 2 to 0.68 buries it under the ramp's surface at 1.84.
    const Case cases[] = {
        {"list too short", [](Json&, LevelRequirements& r) { r.minListLength["Spots"] = 4; },
         "Spots has 3 entries, needs 4"},
        {"missing list", [](Json&, LevelRequirements& r) { r.minListLength["Seats"] = 1; },
         "Seats has 0 entries"},
        {"place in the air", [](Json& j, LevelRequirements&) { j["places"]["Spots"][0][1] = 2.0; },
         "Spots 0 at (-5.00, 2.00, 5.00) is not on walkable ground"},
        {"place off the level",
         [](Json& j, LevelRequirements&) { j["places"]["Spots"][0][0] = 30; },
         "not on walkable ground"},
        {"place inside the wall",
         [](Json& j, LevelRequirements&) { j["places"]["Spots"][1][0] = 4; }, "is inside 'Wall/"},
        {"place under the ramp's top",
         [](Json& j, LevelRequirements&) { j["places"]["Spots"][2][1] = 0.68; },
         "is inside 'Ramp'"},
        {"zone without tag", [](Json& j, LevelRequirements&) { j["zones"][0].erase("tag"); },
         "has no tag"},
        {"location without number", [](Json& j, LevelRequirements&) { j["zones"][0].erase("no"); },
         "has no number"},
        {"required tag absent", [](Json&, LevelRequirements& r) { r.zoneTags.push_back("Pool"); },
         "no zone is tagged Pool"},
        {"fixed position off the ground",
         [](Json&, LevelRequirements& r) {
             // The yard ends at z = 10, so there is nothing under z = 40 at any depth.
             r.fixedPositions.push_back({"reset", {0, 0.68f, 40}, 0.25f});
         },
         "reset (0.00, 0.68, 40.00) is not over walkable ground"},
        {"unknown material",
         [](Json& j, LevelRequirements&) { j["geometry"][0]["material"] = "gold"; },
         "unknown material 'gold'"},
        {"huge number", [](Json& j, LevelRequirements&) { j["places"]["Spots"][1][2] = 1e9; },
         "out of range"},
        {"opening wider than its wall",
         [](Json& j, LevelRequirements&) { j["geometry"][1]["openings"][0]["width"] = 40; },
         "does not fit"},
        {"layer out of range", [](Json& j, LevelRequirements&) { j["geometry"][2]["layer"] = 40; },
         "layer must be 0..31"},
        {"place outside its room",
         [](Json&, LevelRequirements& r) {
             // Spots 0 is at x = -5, z = 5, while zone 3 covers only -2 to 2 on both axes.
             r.placesInLocations.push_back({"Spots", 0, 3});
         },
         "Spots 0 at (-5.00, 0.68, 5.00) is not in Location 3"},
    };
    for (const Case& c : cases) {
        // Both are built anew for every case, so one case's damage never reaches the next.
        Json doc = SmallLevel();
        LevelRequirements req = SmallRequirements();
        c.spoil(doc, req);
        std::string all = Joined(Check(doc, req));
        EXPECT_NE(all.find(c.expected), std::string::npos) << c.what << ":\n" << all;
    }
}

// Two faces of different colour in one plane have the same depth, so the picture flickers between
// them. A report needs three things together: the same plane, an overlap with an area, and
// different materials. Each silent case takes one of them away.
TEST(LevelCheck, OverlappingFacesInOnePlaneAreReported) {
    struct Case {
        const char* what;
        const char* shape;  // JSON of one extra solid on the small level
        bool flickers;
    };
    // PathB shares x -8 to -3 and z -8 to -4 with PathA, both with tops at 0.685. Plinth shares x
    // 4 to 6 and z -7 to -6 with Crate at 1.5. Side meets PathA only along z = -4, an overlap of
    // no area. Stripe's top at 0.705 is 2 cm above PathA's.
    const Case cases[] = {
        // Painted ground over painted ground at the same height, like a path across a yard.
        {"two paints", R"({"type": "box", "name": "PathB", "min": [-8, 0.68, -8],
            "max": [-2, 0.685, -4], "material": "sand", "block": false})",
         true},
        // A plinth of another colour whose top is flush with the crate's.
        {"flush tops", R"({"type": "box", "name": "Plinth", "min": [4, 0.68, -7],
            "max": [8, 1.5, -3], "material": "sand"})",
         true},
        // A board sunk into the wall with its front flush with the wall's face.
        {"flush board", R"({"type": "box", "name": "Board", "min": [-4, 1.0, 0.1],
            "max": [-2, 2.0, 0.15], "material": "sand"})",
         true},
        {"board standing 3 cm proud", R"({"type": "box", "name": "Board", "min": [-4, 1.0, 0.1],
            "max": [-2, 2.0, 0.18], "material": "sand"})",
         false},
        {"paint over paint, 2 cm up", R"({"type": "box", "name": "Stripe", "min": [-8, 0.7, -8],
            "max": [-2, 0.705, -4], "material": "sand", "block": false})",
         false},
        {"touching edge only", R"({"type": "box", "name": "Side", "min": [-9, 0.68, -4],
            "max": [-3, 0.685, -2], "material": "sand", "block": false})",
         false},
        {"same material", R"({"type": "box", "name": "Same", "min": [-8, 0.68, -8],
            "max": [-2, 0.685, -4], "material": "stone", "block": false})",
         false},
    };
    for (const Case& c : cases) {
        Json doc = SmallLevel();
        // SmallLevel() does not define sand, and an undeclared material would be reported as a
        // fault of its own.
        doc["materials"]["sand"] = Json::array({0.8, 0.7, 0.5});
        // PathA and Crate are in every case as partners for the extra shape. Both rest on the yard
        // at 0.68, and the silent cases show that this contact alone is not reported.
        doc["geometry"].push_back(Json::parse(R"({"type": "box", "name": "PathA",
            "min": [-9, 0.68, -9], "max": [-3, 0.685, -4], "material": "stone",
            "block": false})"));
        doc["geometry"].push_back(Json::parse(R"({"type": "box", "name": "Crate",
            "min": [2, 0.68, -9], "max": [6, 1.5, -6], "material": "stone"})"));
        doc["geometry"].push_back(Json::parse(c.shape));
        std::string all = Joined(Check(doc, SmallRequirements()));
        // Compared with the flag instead of just searched for, so a false alarm fails as well as a
        // missed one.
        EXPECT_EQ(all.find("in one plane") != std::string::npos, c.flickers) << c.what << ":\n"
                                                                             << all;
    }
}

TEST(LevelCheck, RoadsUnderSolidsAreReported) {
    struct Case {
        const char* what;
        float x0, z0, x1, z1;  // the road's footprint, painted on the yard
        bool reported;
    };
    // The doorway spans x -1 to 1, so a road from -0.8 to 0.8 passes through it with only the
    // lintel above. The last road starts at z = 0.2, 5 cm clear of the wall's face at 0.15.
    const Case cases[] = {
        {"across the wall", -6, -5, -4, 5, true},
        {"through the doorway, under the lintel", -0.8f, -5, 0.8f, 5, false},
        {"along the wall's face", -6, 0.2f, -4, 5, false},
    };
    for (const Case& c : cases) {
        Json doc = SmallLevel();
        doc["materials"]["asphalt"] = Json::array({0.3, 0.3, 0.3});
        doc["geometry"].push_back({{"type", "box"},
                                   {"name", "Road"},
                                   {"min", {c.x0, 0.68, c.z0}},
                                   {"max", {c.x1, 0.685, c.z1}},
                                   {"material", "asphalt"},
                                   {"block", false}});
        // A bench-like decor solid on the road is no building.
        doc["geometry"].push_back(
            Json::parse(R"({"type": "box", "name": "Sign", "min": [-6, 0.68, 3],
            "max": [-4, 1.5, 3.2], "material": "stone", "block": false})"));
        const std::string all = Joined(Check(doc, SmallRequirements()));
        // The fragment leaves the quote after Wall open because the report names a piece of the
        // wall, not the whole.
        EXPECT_EQ(all.find("road 'Road' runs under 'Wall") != std::string::npos, c.reported)
            << c.what << ":\n"
            << all;
        // The sign stands on the first and third roads, at x -6 to -4 and z 3 to 3.2, and is
        // passed over because its "block" is false.
        EXPECT_EQ(all.find("under 'Sign'"), std::string::npos) << all;
    }
}

// Covers a foreign format, the right format with another version, and a root that is not an
// object. Each gives an empty result and not an exception, so callers must test it before use.
TEST(LevelCheck, ADocumentThatIsNoLevelIsRefused) {
    EXPECT_FALSE(ParseLevel(Json::parse(R"({"format": "other", "version": 1})")));
    EXPECT_FALSE(ParseLevel(Json::parse(R"({"format": "vornet-level", "version": 7})")));
    EXPECT_FALSE(ParseLevel(Json::parse("[1, 2]")));
}

// Tells two faults apart: a place on navmesh that the start cannot reach, and a place with no
// navmesh under it.
TEST(LevelCheck, PlacesOffTheNavmeshOrOnAnIslandAreReported) {
    Json doc = SmallLevel();
    // A raised platform nobody can climb onto, with a place on it; and a place on a crate,
    // which is solid but no walking ground.
    doc["geometry"].push_back(Json::parse(R"({"type": "box", "name": "Plinth",
        "min": [-9, 0.68, -9], "max": [-5, 2.68, -5], "material": "stone", "walk": true})"));
    // Becomes Spots 3, after the three that SmallLevel() has. The plinth is marked "walk", so its
    // top is baked, but it lies 2 m above the yard with no way up.
    doc["places"]["Spots"].push_back(Json::array({-7, 2.68, -7, 0}));
    doc["geometry"].push_back(Json::parse(R"({"type": "box", "name": "Crate",
        "min": [2, 0.68, -8], "max": [5, 1.5, -5], "material": "stone"})"));
    // Becomes Spots 4. The crate has no "walk" mark, so its top gives the mesh nothing to stand
    // on.
    doc["places"]["Spots"].push_back(Json::array({3.5, 1.5, -6.5, 0}));
    auto level = ParseLevel(doc);
    ASSERT_TRUE(level);
    auto mesh = eng::NavMesh::Bake(NavGeometryOf(*level), TownNavSettings());
    ASSERT_TRUE(mesh);
    // The starting point is where Spots 0 stands, on the open yard, so the yard counts as
    // reachable ground and the plinth does not.
    std::string all = Joined(CheckNavMesh(*level, *mesh, {-5, 0.68f, 5}));
    EXPECT_NE(all.find("Spots 3 at (-7.00, 2.68, -7.00) cannot be walked to"), std::string::npos)
        << all;
    EXPECT_NE(all.find("Spots 4 at (3.50, 1.50, -6.50) is off the navmesh"), std::string::npos)
        << all;
    // The sound places, the ramp's included, are neither.
    for (const char* fine : {"Spots 0 ", "Spots 1 ", "Spots 2 "})
        EXPECT_EQ(all.find(fine), std::string::npos) << all;
}
