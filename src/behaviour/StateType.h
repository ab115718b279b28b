/*
 * Numbers the states of students and teachers in two separate lists. They share names but not
 * values: Talk is 3 for a student and 5 for a teacher, so a number means nothing without its enum.
 */
#pragma once
#include <string_view>

namespace vornet {

enum class StateType {
    Normal = 0,
    GotoClass,
    Club,
    Talk,
    Hello,
    FollowMe,
    Stop,
    ByeBye,
    Kiss,
    Eat,
    GoHome,
    Shock,
    LockPlayer,
    HomeRoom,
    CameraPose,
    Club_Soccer,
    Club_Basket,
    Club_Karate,
    Club_Swim,
    Morning,
    ReportSensei,
    MoveShitai,
    Fight,
    Phone,
    GotGift,
};

std::string_view EnumName(StateType s);

enum class StateTypeSensei {
    Normal = 0,
    GotoStaffRoom,
    GotoClassRoom,
    GoHome,
    Eat,
    Talk,
    Hello,
    ByeBye,
    Fight,
    Phone,
    ShitaiMove,
};

std::string_view EnumName(StateTypeSensei s);

}  // namespace vornet
