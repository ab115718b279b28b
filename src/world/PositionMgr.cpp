/*
 * Picks scene objects out of lists by number. Clamped and Wrapped are two ways to treat a number
 * outside the list: the first stops at the nearer end and logs a warning, the second goes round
 * silently. MorningPosObj chooses a list by class and wraps within it, ClubObj passes the request
 * to the accessor of one club, and ListByName hands out a whole list for changing. Callers must be
 * ready for nullptr, the answer to an empty list or to an unknown class, club or list name.
 */
#include "src/world/PositionMgr.h"

#include <algorithm>
#include <utility>

namespace vornet {

// In a list of three, 7 gives the third entry and -2 the first, each with a warning.
eng::GameObject* PositionMgr::Clamped(const List& list, int no) {
    if (list.empty()) {
        eng::log::Warn("index error: {} asked of an empty place list", no);
        return nullptr;
    }
    // Indices come from character data and save records; a negative one is as wrong as one
    // past the end, so it takes the first entry rather than reading before the list.
    if (no < 0) {
        eng::log::Warn("index error");
        return list.front();
    }
    // Negative numbers are gone by now, so the cast keeps the value, and the list is not empty, so
    // `size() - 1` cannot wrap round to a huge number.
    if (std::size_t(no) > list.size() - 1) {
        eng::log::Warn("index error");
        return list.back();
    }
    return list[std::size_t(no)];
}

eng::GameObject* PositionMgr::Wrapped(const List& list, int index) {
    if (list.empty()) return nullptr;
    // The length has to be signed: with an unsigned one, a negative index would be converted to a
    // huge value before the remainder is taken.
    long n = long(list.size());
    // With four entries, 5 gives 1. For -1 the first remainder is -1, adding 4 makes it 3, and the
    // last remainder leaves 3; for 5 that last step is what brings 1 + 4 back to 1.
    return list[std::size_t(((index % n) + n) % n)];
}

// ClassNo counts from 0 while the list names count from 1, so ClassNo 2 reads
// MorningPosClass3List.
eng::GameObject* PositionMgr::MorningPosObj(int ClassNo, int index) const {
    const List* rows[] = {&MorningPosClass1List, &MorningPosClass2List, &MorningPosClass3List,
                          &MorningPosClass4List, &MorningPosClass5List, &MorningPosClass6List};
    // Guards the array access below; `index` needs no such test because Wrapped takes any value.
    if (ClassNo < 0 || ClassNo > 5) return nullptr;
    return Wrapped(*rows[ClassNo], index);
}

// The numbers are fixed here and do not follow the order in ListByName, where the art list stands
// sixth among the clubs although its number is 10. `clubIndex` is passed on unchecked.
eng::GameObject* PositionMgr::ClubObj(int clubNo, int clubIndex) const {
    switch (clubNo) {
        case 0:
            return ClubSwimObj(clubIndex);
        case 1:
            return ClubSoccerObj(clubIndex);
        case 2:
            return ClubVolleyObj(clubIndex);
        case 3:
            return ClubComputerObj(clubIndex);
        case 4:
            return ClubBasketObj(clubIndex);
        case 5:
            return ClubTennisObj(clubIndex);
        case 6:
            return ClubMusicObj(clubIndex);
        case 7:
            return ClubLibraryObj(clubIndex);
        case 8:
            return ClubSienceObj(clubIndex);
        case 9:
            return ClubKendoObj(clubIndex);
        case 10:
            return ClubArtObj(clubIndex);
        case 11:
            return ClubGardenObj(clubIndex);
        default:
            return nullptr;
    }
}

// Returns the member itself, not a copy, so changes made through it show in later lookups, and the
// pointer is valid only as long as this object. Names must match exactly, including case and
// spellings such as "Sience".
PositionMgr::List* PositionMgr::ListByName(std::string_view name) {
    std::pair<std::string_view, List*> lists[] = {
        {"SeatObjList", &SeatObjList},
        {"EatObjList", &EatObjList},
        {"SenseiPositionObjList", &SenseiPositionObjList},
        {"SenseiEatObjList", &SenseiEatObjList},
        {"SenseiChairList", &SenseiChairList},
        {"SwimClubPositionList", &SwimClubPositionList},
        {"SoccerClubPositionList", &SoccerClubPositionList},
        {"VolleyClubPositionList", &VolleyClubPositionList},
        {"ComputerClubPositionList", &ComputerClubPositionList},
        {"BasketClubPositionList", &BasketClubPositionList},
        {"ArtClubPositionList", &ArtClubPositionList},
        {"TennisClubPositionList", &TennisClubPositionList},
        {"LibraryClubPositionList", &LibraryClubPositionList},
        {"SienceClubPositionList", &SienceClubPositionList},
        {"KendoClubPositionList", &KendoClubPositionList},
        {"MusicClubPositionList", &MusicClubPositionList},
        {"WarpPosObjList", &WarpPosObjList},
        {"AppearObjList", &AppearObjList},
        {"SenpaiObjList", &SenpaiObjList},
        {"GardenClubPositionList", &GardenClubPositionList},
        {"MorningPosClass1List", &MorningPosClass1List},
        {"MorningPosClass2List", &MorningPosClass2List},
        {"MorningPosClass3List", &MorningPosClass3List},
        {"MorningPosClass4List", &MorningPosClass4List},
        {"MorningPosClass5List", &MorningPosClass5List},
        {"MorningPosClass6List", &MorningPosClass6List},
    };
    // The first match wins, so each name may appear once. A new list needs a row in this table to
    // be found by name and a line in Inspect to be shown.
    for (auto& [n, l] : lists)
        if (n == name) return l;
    return nullptr;
}

void PositionMgr::Inspect(eng::Inspector& in) const {
    in.Field("SeatObjList", SeatObjList);
    in.Field("EatObjList", EatObjList);
    in.Field("SenseiPositionObjList", SenseiPositionObjList);
    in.Field("SenseiEatObjList", SenseiEatObjList);
    in.Field("SenseiChairList", SenseiChairList);
    in.Field("SwimClubPositionList", SwimClubPositionList);
    in.Field("SoccerClubPositionList", SoccerClubPositionList);
    in.Field("VolleyClubPositionList", VolleyClubPositionList);
    in.Field("ComputerClubPositionList", ComputerClubPositionList);
    in.Field("BasketClubPositionList", BasketClubPositionList);
    in.Field("ArtClubPositionList", ArtClubPositionList);
    in.Field("TennisClubPositionList", TennisClubPositionList);
    in.Field("LibraryClubPositionList", LibraryClubPositionList);
    in.Field("SienceClubPositionList", SienceClubPositionList);
    in.Field("KendoClubPositionList", KendoClubPositionList);
    in.Field("MusicClubPositionList", MusicClubPositionList);
    in.Field("WarpPosObjList", WarpPosObjList);
    // Shown here but absent from the table in ListByName, so asking for it by name there gives
    // nullptr.
    in.Field("PoliceObj", PoliceObj);
    in.Field("AppearObjList", AppearObjList);
    in.Field("SenpaiObjList", SenpaiObjList);
    in.Field("GardenClubPositionList", GardenClubPositionList);
    in.Field("MorningPosClass1List", MorningPosClass1List);
    in.Field("MorningPosClass2List", MorningPosClass2List);
    in.Field("MorningPosClass3List", MorningPosClass3List);
    in.Field("MorningPosClass4List", MorningPosClass4List);
    in.Field("MorningPosClass5List", MorningPosClass5List);
    in.Field("MorningPosClass6List", MorningPosClass6List);
}

}  // namespace vornet
