/*
 * Pins how PositionMgr turns a number and an index into a scene object. Seats, staff chairs and
 * club places clamp a bad index, while appear points and morning rows wrap; an empty list or an
 * unknown list number gives null. Every test gets a new manager after a process reset and fills
 * only the lists it needs.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "src/platform/ProcessState.h"
#include "src/world/PositionMgr.h"

using namespace vornet;

namespace {

struct Places : ::testing::Test {
    eng::Engine engine;
    PositionMgr* mgr = nullptr;
    void SetUp() override {
        vornet::ResetForProcessStart();
        mgr = engine.activeScene().CreateGameObject("PositionMgr")->AddComponent<PositionMgr>();
    }
    PositionMgr::List Fill(const std::string& name, int n) {
        PositionMgr::List l;
        for (int i = 0; i < n; ++i)
            l.push_back(engine.activeScene().CreateGameObject(name + std::to_string(i)));
        return l;
    }
};

}  // namespace

TEST_F(Places, ClampedListsAnswerTheLastEntryAndLogPastTheEnd) {
    mgr->SeatObjList = Fill("seat", 3);
    mgr->SenseiChairList = Fill("chair", 2);
    mgr->ClubKendoObj(0);  // an empty list answers none
    EXPECT_EQ(mgr->ClubKendoObj(0), nullptr);
    struct Case {
        int no;
        int expected;
        bool logs;
    };
    // Three seats have indexes 0 to 2: 3 and 500 give the last seat, -1 the first, and all three
    // log.
    for (Case c : {Case{0, 0, false}, Case{2, 2, false}, Case{3, 2, true}, Case{500, 2, true},
                   Case{-1, 0, true}}) {
        // Marked anew for each case, so an earlier case's log line is not counted.
        auto mark = eng::log::LastSeq();
        EXPECT_EQ(mgr->GetSeatObj(c.no), mgr->SeatObjList[std::size_t(c.expected)]) << c.no;
        EXPECT_EQ(eng::log::ContainsSince(mark, "index error"), c.logs) << c.no;
    }
    EXPECT_EQ(mgr->GetSenseiStaffRoomObj(7), mgr->SenseiChairList[1]);
}

TEST_F(Places, AppearPointsAndMorningRowsWrap) {
    mgr->AppearObjList = Fill("appear", 4);
    mgr->MorningPosClass6List = Fill("row6_", 3);
    auto mark = eng::log::LastSeq();
    // 6 wraps to 6 mod 4 = 2.
    EXPECT_EQ(mgr->AppearObj(6), mgr->AppearObjList[2]);
    // -1 must wrap to 3, where a bare % in C++ would leave -1.
    EXPECT_EQ(mgr->AppearObj(-1), mgr->AppearObjList[3]);
    // Row 5 is the sixth class, and 4 wraps to 4 mod 3 = 1.
    EXPECT_EQ(mgr->MorningPosObj(5, 4), mgr->MorningPosClass6List[1]);
    EXPECT_FALSE(eng::log::ContainsSince(mark, "index error"));
    // Only the place within a row wraps; a row number outside 0 to 5 gives null.
    EXPECT_EQ(mgr->MorningPosObj(6, 0), nullptr);
    EXPECT_EQ(mgr->MorningPosObj(-1, 0), nullptr);
    EXPECT_EQ(mgr->MorningPosObj(0, 0), nullptr);  // empty row
}

TEST_F(Places, ClubNumbersPickTheirLists) {
    mgr->SwimClubPositionList = Fill("swim", 2);
    mgr->GardenClubPositionList = Fill("garden", 2);
    mgr->ArtClubPositionList = Fill("art", 2);
    EXPECT_EQ(mgr->ClubObj(0, 1), mgr->SwimClubPositionList[1]);
    EXPECT_EQ(mgr->ClubObj(10, 0), mgr->ArtClubPositionList[0]);
    // Index 9 clamps to the last of two entries.
    EXPECT_EQ(mgr->ClubObj(11, 9), mgr->GardenClubPositionList[1]);
    EXPECT_EQ(mgr->ClubObj(12, 0), nullptr);
    EXPECT_EQ(mgr->ListByName("MorningPosClass3List"), &mgr->MorningPosClass3List);
    EXPECT_EQ(mgr->ListByName("NoSuchList"), nullptr);
}
