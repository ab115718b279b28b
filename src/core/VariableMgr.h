#pragma once
#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/core/DispMgr.h"
#include "src/core/MakerMgr.h"
#include "src/core/ObjectMgr.h"
#include "src/core/StudentData.h"
#include "src/core/TimeWeatherService.h"

namespace eng {
class Scene;
}

namespace vornet {

class VariableMgr;

// The registry's process-wide fields with their start values; ResetForProcessStart puts back
// `{}`.
struct VariableMgrState {
    static constexpr int kEntries = 128;

    eng::Handle<eng::GameObject> PlayerObj{};
    eng::Handle<MakerMgr> makerMgr{};
    eng::Handle<eng::GameObject> posmgr{};     // "PositionMgr"
    eng::Handle<eng::GameObject> effectMgr{};  // "EffectMgr"
    eng::Handle<eng::GameObject> soundMgr{};   // "SoundMgr"
    eng::Handle<ObjectMgr> objectMgr{};
    eng::Handle<eng::GameObject> bgmMgr{};      // "BgmManager", may be absent
    eng::Handle<eng::GameObject> editcanvas{};  // "CanvasScript"
    eng::Handle<eng::GameObject> gameMgr{};     // "GameMgr"
    eng::Handle<eng::GameObject> policeMgr{};   // "PoliceMgr"
    eng::Handle<eng::GameObject> studentMgr{};  // "StudentMgr"
    eng::Handle<eng::GameObject> noticeUI{};    // "Canvas_UI"
    eng::Handle<TimeWeatherService> timeWeatherService{};
    int LayerMaskEnemy = 0;
    int LayerMaskPlayer = 0;
    int LayerMaskShitai = 0;
    std::array<std::optional<Student::StudentData>, kEntries> StudentDataList{};
    std::array<bool, kEntries> StudentCreateFlag{};
    double timecount = 0;  // seconds in the world this visit; double so it never stalls
    int PlayTime = 0;
    // Seconds of this visit already counted into the play time by an earlier save.
    double creditedSeconds = 0;
    eng::Handle<VariableMgr> self{};
};

// The world scene's registry. When the world starts it finds the player and every manager by
// their scene object names, loads the 107 character data assets and places the player from the
// current save record (story mode) or a fresh one (free mode). The world components read the
// registry from their own Start onwards. Save writes the world back into the record and its
// slot. All fields are process-wide.
//
// The world scene builder calls CreateIn first, so that the registry's Start runs before any
// other world component's Start (components start in the order they were made).
class VariableMgr : public eng::Component {
  public:
    static constexpr int kEntries = VariableMgrState::kEntries;
    static constexpr int kLayerStudents = 15, kLayerPlayer = 26, kLayerBodies = 27;
    static constexpr int kSightBlockers[3] = {19, 17, 13};

    // The process-wide fields (src/platform/ProcessState.h), read under their own names.
    static VariableMgrState processWide;
    static inline eng::Handle<eng::GameObject>& PlayerObj = processWide.PlayerObj;
    static inline eng::Handle<MakerMgr>& makerMgr = processWide.makerMgr;
    static inline eng::Handle<eng::GameObject>& posmgr = processWide.posmgr;
    static inline eng::Handle<eng::GameObject>& effectMgr = processWide.effectMgr;
    static inline eng::Handle<eng::GameObject>& soundMgr = processWide.soundMgr;
    static inline eng::Handle<ObjectMgr>& objectMgr = processWide.objectMgr;
    static inline eng::Handle<eng::GameObject>& bgmMgr = processWide.bgmMgr;
    static inline eng::Handle<eng::GameObject>& editcanvas = processWide.editcanvas;
    static inline eng::Handle<eng::GameObject>& gameMgr = processWide.gameMgr;
    static inline eng::Handle<eng::GameObject>& policeMgr = processWide.policeMgr;
    static inline eng::Handle<eng::GameObject>& studentMgr = processWide.studentMgr;
    static inline eng::Handle<eng::GameObject>& noticeUI = processWide.noticeUI;
    static inline eng::Handle<TimeWeatherService>& timeWeatherService =
        processWide.timeWeatherService;
    static inline int& LayerMaskEnemy = processWide.LayerMaskEnemy;
    static inline int& LayerMaskPlayer = processWide.LayerMaskPlayer;
    static inline int& LayerMaskShitai = processWide.LayerMaskShitai;
    static inline std::array<std::optional<Student::StudentData>, kEntries>& StudentDataList =
        processWide.StudentDataList;
    static inline std::array<bool, kEntries>& StudentCreateFlag = processWide.StudentCreateFlag;
    static inline double& timecount = processWide.timecount;
    static inline int& PlayTime = processWide.PlayTime;

    // Adds the registry object "VariableMgr" to a scene being built; call it first.
    static eng::GameObject* CreateIn(eng::Scene& scene);

    // Stores the world in the current record and writes it to its slot. Nothing in free mode,
    // without a record, or outside the world.
    static bool Save();
    // Restores the player from the current record (makes a fresh one when there is none).
    static void Load();
    // Student 26 takes the opposite gender of the player, with the record's name and looks.
    static void AdaptStudent26();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Inspect(eng::Inspector& in) const override;

  private:
    static void WorldStart(eng::Scene& scene);
    static void PlacePlayer();

    static inline double& creditedSeconds = processWide.creditedSeconds;
    static inline eng::Handle<VariableMgr>& self = processWide.self;
};

}  // namespace vornet
