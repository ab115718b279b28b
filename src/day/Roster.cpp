/*
 * Builds the table of character data. Each character starts as its built-in entry, and the fields
 * found in its JSON asset then replace the defaults one at a time, so a partial asset still gives
 * a complete entry.
 */
#include "src/day/Roster.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace vornet {
namespace {

constexpr int kStudents = 101;
constexpr int kPerClass = 17;

// A missing key leaves `out` at its default and counts as success; a value of the wrong type also
// leaves it, but returns false.
bool ReadInt(const nlohmann::ordered_json& j, const char* key, int lo, int hi, int& out,
             int index) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number_integer()) {
        eng::log::Warn("student data {}: '{}' is not a whole number", index, key);
        return false;
    }
    // Read wider than int so the range is checked before narrowing; a ClubNo of 15 becomes 11.
    long long v = it->get<long long>();
    if (v < lo || v > hi) {
        eng::log::Warn("student data {}: '{}' = {} is outside {}..{}", index, key, v, lo, hi);
        v = v < lo ? lo : hi;
    }
    out = int(v);
    return true;
}

}  // namespace

// Student 40 gets class 2, seat 6, club 4 and place 3 in that club; index 103 becomes teacher 2 of
// class 2, named "Sensei 3".
CharacterInfo BuiltInCharacter(int index) {
    CharacterInfo c;
    c.loaded = true;
    if (index >= kStudents) {
        c.GenderNo = 2;
        c.StudentNo = index - kStudents;
        c.ClassNo = c.StudentNo;
        c.Name = "Sensei " + std::to_string(c.StudentNo + 1);
        return c;
    }
    c.GenderNo = index % 2;
    c.StudentNo = index;
    c.ClassNo = index / kPerClass;
    c.AttendNo = index % kPerClass;
    c.ClubNo = index % 12;
    c.ClubIndex = index / 12;
    c.Name = "Student " + std::to_string(index);
    return c;
}

int LoadRoster(std::array<CharacterInfo, kCharacterSlots>& out) {
    out = {};
    int read = 0;
    for (int i = 0; i < kCharacterCount; ++i) {
        CharacterInfo c = BuiltInCharacter(i);
        std::string path = "DATA/StudentData " + std::to_string(i);
        if (eng::Resources::Resolve(path, ".json") &&
            std::filesystem::exists(*eng::Resources::Resolve(path, ".json"))) {
            auto doc = eng::Resources::Load(path);
            if (doc && doc->is_object()) {
                const auto& j = *doc;
                if (auto n = j.find("Name"); n != j.end() && n->is_string()) c.Name = *n;
                ReadInt(j, "StudentNo", 0, 127, c.StudentNo, i);
                ReadInt(j, "ClubNo", 0, 11, c.ClubNo, i);
                ReadInt(j, "ClubIndex", 0, 127, c.ClubIndex, i);
                // Clamping to 0..2 would turn a 7 into a teacher, so the wide range keeps the odd
                // number recognisable.
                ReadInt(j, "GenderNo", -1000000, 1000000, c.GenderNo, i);  // others are skipped
                ReadInt(j, "ClassNo", 0, 5, c.ClassNo, i);
                ReadInt(j, "AttendNo", 0, 127, c.AttendNo, i);
                // Counts an asset once it parses as an object, even if some of its fields were
                // rejected.
                ++read;
            }
        }
        out[std::size_t(i)] = c;
    }
    if (read < kCharacterCount)
        eng::log::Info("student data: {} of {} assets read, the rest use the built-in line-up",
                       read, kCharacterCount);
    return read;
}

}  // namespace vornet
