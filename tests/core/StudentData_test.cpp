#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "src/core/StudentData.h"
#include "src/platform/ProcessState.h"

using namespace vornet::Student;

// The shipped character files: every one loads without a correction, and together they make a
// school the day's routine can run (every club and class row has members).
TEST(StudentAssets, AllCharactersLoadCleanAndFillTheSchool) {
    vornet::ResetForProcessStart();
    const auto mark = eng::log::LastSeq();
    std::set<std::string> names;
    std::array<int, kClubCount> clubMembers{};
    std::array<int, kClassCount> classMembers{};
    std::array<int, 3> genders{};
    std::map<int, std::set<int>> clubIndices, attendNos;
    int council = 0, report = 0;
    for (int i = 0; i < kCharacterCount; ++i) {
        SCOPED_TRACE(i);
        auto d = StudentData::Load(i);
        ASSERT_TRUE(d);
        const bool teacher = i >= kFirstTeacher;
        EXPECT_EQ(d->StudentNo, i);
        EXPECT_FALSE(d->Name.empty());
        EXPECT_TRUE(names.insert(d->Name).second) << d->Name;
        EXPECT_EQ(d->GenderNo == 2, teacher);
        ++genders[d->GenderNo];
        EXPECT_LE(d->HairNo, d->GenderNo == 0 ? 39 : 7);
        EXPECT_GE(d->meganeno, 0);
        EXPECT_LE(d->meganeno, 7);
        EXPECT_GE(d->hatno, 8);
        EXPECT_LE(d->hatno, 20);
        EXPECT_GE(d->bodyno, 21);
        EXPECT_LE(d->bodyno, 27);
        ASSERT_LT(d->ClassNo, kClassCount);
        EXPECT_TRUE(clubIndices[d->ClubNo].insert(d->ClubIndex).second) << "club index taken";
        ++clubMembers[d->ClubNo];
        if (teacher) {
            EXPECT_EQ(d->ClassNo, i - kFirstTeacher) << "one teacher per class row";
            EXPECT_EQ(d->type, StudentType::Normal);
        } else {
            EXPECT_TRUE(attendNos[d->ClassNo].insert(d->AttendNo).second) << "place taken";
            ++classMembers[d->ClassNo];
            council += d->type == StudentType::Council;
            report += d->type == StudentType::Report;
        }
    }
    for (int c = 0; c < kClubCount; ++c)
        EXPECT_GE(clubMembers[c], 3) << "club " << c;
    for (int c = 0; c < kClassCount; ++c) {
        EXPECT_GE(classMembers[c], 10) << "class " << c;
        // Numbering inside a row and inside a club is 0..n-1 without gaps.
        EXPECT_EQ(*attendNos[c].rbegin(), int(attendNos[c].size()) - 1);
    }
    for (auto& [club, idx] : clubIndices)
        EXPECT_EQ(*idx.rbegin(), int(idx.size()) - 1);
    EXPECT_NEAR(genders[0], genders[1], 2);
    // The students who greet aloud have the gender of their voice.
    const std::pair<int, int> speakers[] = {{86, 1}, {88, 0}, {95, 1}, {98, 1}, {99, 0}};
    for (auto [no, gender] : speakers)
        EXPECT_EQ(StudentData::Load(no)->GenderNo, gender) << "speaker " << no;
    EXPECT_GE(council, 3);
    EXPECT_GE(report, 3);
    EXPECT_FALSE(eng::log::ContainsSince(mark, "DATA/StudentData")) << "an asset needed a fix";
    EXPECT_FALSE(StudentData::Load(107)) << "there is no character 107";
    eng::Resources::ResetForProcessStart();
}

TEST(StudentData, BadValuesAreClampedOrRefusedOrKeptForTheirUsers) {
    using Json = eng::Resources::Json;
    auto d = StudentData::FromJson(
        Json::parse(
            R"({"Name":"x","GenderNo":9,"HairNo":50,"FaceNo":-3,"ClubNo":99,"type":"Report"})"),
        "t");
    ASSERT_TRUE(d);
    // An unknown gender or club stays unknown: clamped, it would make a seventh teacher or
    // put the student on another's garden place. The spawner and the club lookup handle them.
    EXPECT_EQ(d->GenderNo, 9);
    EXPECT_EQ(d->HairNo, 39);
    EXPECT_EQ(d->FaceNo, 0);
    EXPECT_EQ(d->ClubNo, 99);
    EXPECT_EQ(d->type, StudentType::Report);
    EXPECT_FALSE(StudentData::FromJson(Json::parse(R"({"HairNo":"long"})"), "t"));
    EXPECT_FALSE(StudentData::FromJson(Json::parse(R"({"HairNo":1.5})"), "t"));
    EXPECT_FALSE(StudentData::FromJson(Json::parse("[1]"), "t"));
}
