/*
 * Turns a student or teacher state into its enumerator's spelling, using the state's number as an
 * index into a table of names. The tables repeat the enum order by hand, so a state added or moved
 * in the header needs the same change here.
 */
#include "src/behaviour/StateType.h"

namespace vornet {

std::string_view EnumName(StateType s) {
    constexpr std::string_view names[] = {
        "Normal",       "GotoClass",   "Club",        "Talk",      "Hello",
        "FollowMe",     "Stop",        "ByeBye",      "Kiss",      "Eat",
        "GoHome",       "Shock",       "LockPlayer",  "HomeRoom",  "CameraPose",
        "Club_Soccer",  "Club_Basket", "Club_Karate", "Club_Swim", "Morning",
        "ReportSensei", "MoveShitai",  "Fight",       "Phone",     "GotGift"};
    // A negative value becomes huge in this cast, so the one upper test catches it too.
    auto i = std::size_t(s);
    return i < std::size(names) ? names[i] : "?";
}

std::string_view EnumName(StateTypeSensei s) {
    constexpr std::string_view names[] = {"Normal", "GotoStaffRoom", "GotoClassRoom", "GoHome",
                                          "Eat",    "Talk",          "Hello",         "ByeBye",
                                          "Fight",  "Phone",         "ShitaiMove"};
    auto i = std::size_t(s);
    return i < std::size(names) ? names[i] : "?";
}

}  // namespace vornet
