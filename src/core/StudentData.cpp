/*
 * Converts student records between JSON and StudentData. Load fetches a numbered resource and
 * hands it to FromJson, which reads field by field through a small Reader. Absent fields keep
 * their defaults and out-of-range numbers are pulled into range, but a field of the wrong type
 * rejects the whole record. That verdict is gathered in the Reader and checked once at the end.
 */
#include "src/core/StudentData.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace vornet::Student {

std::string_view EnumName(StudentType t) {
    switch (t) {
        case StudentType::Normal:
            return "Normal";
        case StudentType::Council:
            return "Council";
        case StudentType::Report:
            return "Report";
    }
    // Reached only by a value that matches no enumerator.
    return "Normal";
}

namespace {

// Holds a reference to the JSON, so it must not outlive it.
struct Reader {
    const eng::Resources::Json& j;
    std::string_view what;
    bool ok = true;

    void Text(const char* key, std::string& out) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!it->is_string()) return Bad(key);
        out = it->get<std::string>();
    }
    // Keeps the default when the key is absent; clamps into lo..hi.
    void Int(const char* key, int& out, int lo, int hi) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!it->is_number_integer()) return Bad(key);
        const long long v = it->get<long long>();
        const long long c = std::clamp<long long>(v, lo, hi);
        // Warns only when clamping changed the value: a FaceNo of 20 is logged and becomes 13.
        if (c != v)
            eng::log::Warn("{}: {} {} is out of range {}..{}; using {}", what, key, v, lo, hi, c);
        out = static_cast<int>(c);
    }
    // For numbers the game checks where it uses them (an unknown gender is skipped, an
    // unknown club has no club place): kept as written (bounded so it fits an int), refusing
    // only a non-integer.
    void Unchecked(const char* key, int& out) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!it->is_number_integer()) return Bad(key);
        const long long v = it->get<long long>();
        // Limits are -1 and 1048576, applied without a log line: -5 becomes -1.
        out = static_cast<int>(std::clamp<long long>(v, -1, 1 << 20));
    }
    void Bad(const char* key) {
        eng::log::Warn("{}: field {} has the wrong type", what, key);
        // Nothing sets ok back to true, so one bad field settles the result, while reading goes on
        // and logs the other bad fields too.
        ok = false;
    }
};

}  // namespace

std::optional<StudentData> StudentData::FromJson(const eng::Resources::Json& j,
                                                 std::string_view what) {
    if (!j.is_object()) {
        eng::log::Warn("{}: not an object", what);
        return std::nullopt;
    }
    StudentData d;
    Reader r{j, what};
    constexpr int kBig = 1 << 20;
    r.Text("Name", d.Name);
    r.Int("StudentNo", d.StudentNo, 0, kBig);
    r.Unchecked("GenderNo", d.GenderNo);
    // GenderNo must be read before this line, because it picks the upper limit: a HairNo of 12
    // becomes 7 for gender 1 and stays 12 for any other.
    r.Int("HairNo", d.HairNo, 0, d.GenderNo == 1 ? 7 : 39);
    r.Int("FaceNo", d.FaceNo, 0, 13);
    r.Unchecked("ClubNo", d.ClubNo);
    r.Int("ClubIndex", d.ClubIndex, 0, kBig);
    // The three accessory slots share one numbered list (glasses, hats, body pieces).
    r.Int("meganeno", d.meganeno, 0, 27);
    r.Int("hatno", d.hatno, 0, 27);
    r.Int("bodyno", d.bodyno, 0, 27);
    r.Int("HairColor", d.HairColor, 0, 14);
    r.Int("ClassNo", d.ClassNo, 0, kBig);
    r.Int("AttendNo", d.AttendNo, 0, kBig);
    // Accepts a name or a number. An unknown name logs a warning, while a number outside 0..2,
    // such as 5, becomes Normal without one. Anything else counts as a wrong type.
    if (auto it = j.find("type"); it != j.end()) {
        if (it->is_string()) {
            const auto s = it->get<std::string>();
            if (s == "Council")
                d.type = StudentType::Council;
            else if (s == "Report")
                d.type = StudentType::Report;
            else if (s != "Normal")
                eng::log::Warn("{}: unknown type '{}'; using Normal", what, s);
        } else if (it->is_number_integer()) {
            const auto v = it->get<long long>();
            d.type = v >= 0 && v <= 2 ? static_cast<StudentType>(v) : StudentType::Normal;
        } else {
            r.Bad("type");
        }
    }
    if (!r.ok) return std::nullopt;
    return d;
}

std::optional<StudentData> StudentData::Load(int index) {
    const std::string path = "DATA/StudentData " + std::to_string(index);
    auto j = eng::Resources::Load(path);
    // A resource that gives no JSON ends here with no result; the path built above otherwise also
    // labels FromJson's log lines.
    if (!j) return std::nullopt;
    return FromJson(*j, path);
}

eng::Resources::Json StudentData::ToJson() const {
    // The type is written by name, a form FromJson reads back.
    return {{"Name", Name},         {"StudentNo", StudentNo}, {"HairNo", HairNo},
            {"FaceNo", FaceNo},     {"ClubNo", ClubNo},       {"ClubIndex", ClubIndex},
            {"GenderNo", GenderNo}, {"meganeno", meganeno},   {"hatno", hatno},
            {"bodyno", bodyno},     {"HairColor", HairColor}, {"ClassNo", ClassNo},
            {"AttendNo", AttendNo}, {"type", EnumName(type)}};
}

}  // namespace vornet::Student
