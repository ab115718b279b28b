#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Core.h"

namespace vornet {

// The named places of the world, filled from the level, handed out by number. Lookups past the
// end of a list clamp to its last entry and log "index error"; appear points and morning rows
// wrap around.
class PositionMgr : public eng::Component {
  public:
    using List = std::vector<eng::GameObject*>;

    List SeatObjList;
    List EatObjList;
    List SenseiPositionObjList;
    List SenseiEatObjList;
    List SenseiChairList;
    List SwimClubPositionList;
    List SoccerClubPositionList;
    List VolleyClubPositionList;
    List ComputerClubPositionList;
    List BasketClubPositionList;
    List ArtClubPositionList;
    List TennisClubPositionList;
    List LibraryClubPositionList;
    List SienceClubPositionList;
    List KendoClubPositionList;
    List MusicClubPositionList;
    List WarpPosObjList;
    eng::GameObject* PoliceObj = nullptr;
    List AppearObjList;
    List SenpaiObjList;
    List GardenClubPositionList;
    List MorningPosClass1List;
    List MorningPosClass2List;
    List MorningPosClass3List;
    List MorningPosClass4List;
    List MorningPosClass5List;
    List MorningPosClass6List;

    // Entry `no` of the seat list is the seat of the student whose StudentNo is `no`, in its
    // class's room (the level lists the seats in that order).
    eng::GameObject* GetSeatObj(int no) const { return Clamped(SeatObjList, no); }
    eng::GameObject* GetEatObj(int no) const { return Clamped(EatObjList, no); }
    eng::GameObject* GetSenseiObj(int no) const { return Clamped(SenseiPositionObjList, no); }
    eng::GameObject* GetSenseiStaffRoomObj(int no) const { return Clamped(SenseiChairList, no); }
    eng::GameObject* GetSenseiEatObj(int no) const { return Clamped(SenseiEatObjList, no); }
    eng::GameObject* ClubSwimObj(int no) const { return Clamped(SwimClubPositionList, no); }
    eng::GameObject* ClubSoccerObj(int no) const { return Clamped(SoccerClubPositionList, no); }
    eng::GameObject* ClubVolleyObj(int no) const { return Clamped(VolleyClubPositionList, no); }
    eng::GameObject* ClubComputerObj(int no) const { return Clamped(ComputerClubPositionList, no); }
    eng::GameObject* ClubBasketObj(int no) const { return Clamped(BasketClubPositionList, no); }
    eng::GameObject* ClubTennisObj(int no) const { return Clamped(TennisClubPositionList, no); }
    eng::GameObject* ClubMusicObj(int no) const { return Clamped(MusicClubPositionList, no); }
    eng::GameObject* ClubLibraryObj(int no) const { return Clamped(LibraryClubPositionList, no); }
    eng::GameObject* ClubSienceObj(int no) const { return Clamped(SienceClubPositionList, no); }
    eng::GameObject* ClubKendoObj(int no) const { return Clamped(KendoClubPositionList, no); }
    eng::GameObject* ClubArtObj(int no) const { return Clamped(ArtClubPositionList, no); }
    eng::GameObject* ClubGardenObj(int no) const { return Clamped(GardenClubPositionList, no); }
    eng::GameObject* WarpObj(int no) const { return Clamped(WarpPosObjList, no); }
    eng::GameObject* SenpaiObj(int no) const { return Clamped(SenpaiObjList, no); }
    eng::GameObject* AppearObj(int index) const { return Wrapped(AppearObjList, index); }
    eng::GameObject* MorningPosObj(int ClassNo, int index) const;
    eng::GameObject* GetPoliceObj() const { return PoliceObj; }

    // The club place of a club number (0 swimming ... 11 garden); none for other numbers.
    eng::GameObject* ClubObj(int clubNo, int clubIndex) const;

    // The list of a given field name, for the level loader; null for an unknown name.
    List* ListByName(std::string_view name);

    void Inspect(eng::Inspector& in) const override;

  private:
    static eng::GameObject* Clamped(const List& list, int no);
    static eng::GameObject* Wrapped(const List& list, int index);
};

}  // namespace vornet
