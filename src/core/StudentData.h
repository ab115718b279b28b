#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Resources.h"

namespace vornet::Student {

enum class StudentType { Normal = 0, Council = 1, Report = 2 };
std::string_view EnumName(StudentType t);

// The fixed data of one of the 107 characters (students 0..100, teachers 101..106), loaded
// from "DATA/StudentData N". The index N is the character's number everywhere in the game.
struct StudentData {
    std::string Name;
    int StudentNo = 0;
    int HairNo = 0;
    int FaceNo = 0;
    int ClubNo = 0;
    int ClubIndex = 0;
    int GenderNo = 0;  // 0 female student, 1 male student, 2 teacher
    int meganeno = 0;
    int hatno = 8;
    int bodyno = 21;
    int HairColor = 0;
    int ClassNo = 0;
    int AttendNo = 0;
    StudentType type = StudentType::Normal;

    // Reads one asset. Numbers out of their range are clamped with a log line naming the
    // asset; a field of the wrong type or a missing asset gives none.
    static std::optional<StudentData> FromJson(const eng::Resources::Json& j,
                                               std::string_view what);
    static std::optional<StudentData> Load(int index);
    eng::Resources::Json ToJson() const;
};

inline constexpr int kCharacterCount = 107;
inline constexpr int kFirstTeacher = 101;
inline constexpr int kClubCount = 12;
inline constexpr int kClassCount = 6;

}  // namespace vornet::Student
