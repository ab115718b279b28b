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
    static constexpr int kEntries = 128;
    static constexpr int kLayerStudents = 15, kLayerPlayer = 26, kLayerBodies = 27;
    static constexpr int kSightBlockers[3] = {19, 17, 13};

    static eng::Handle<eng::GameObject> PlayerObj;
    // The player controller on PlayerObj (set by the controller itself when it wakes).
    static eng::Handle<eng::Component> PlayerScript;
    static eng::Handle<MakerMgr> makerMgr;
    static eng::Handle<eng::GameObject> posmgr;     // "PositionMgr"
    static eng::Handle<eng::GameObject> effectMgr;  // "EffectMgr"
    static eng::Handle<eng::GameObject> soundMgr;   // "SoundMgr"
    static eng::Handle<ObjectMgr> objectMgr;
    static eng::Handle<eng::GameObject> bgmMgr;      // "BgmManager", may be absent
    static eng::Handle<eng::GameObject> editcanvas;  // "CanvasScript"
    static eng::Handle<eng::GameObject> gameMgr;     // "GameMgr"
    static eng::Handle<eng::GameObject> policeMgr;   // "PoliceMgr"
    static eng::Handle<eng::GameObject> studentMgr;  // "StudentMgr"
    static eng::Handle<eng::GameObject> noticeUI;    // "Canvas_UI"
    static eng::Handle<TimeWeatherService> timeWeatherService;
    static int LayerMaskEnemy;
    static int LayerMaskPlayer;
    static int LayerMaskShitai;
    static std::array<std::optional<Student::StudentData>, kEntries> StudentDataList;
    static std::array<bool, kEntries> StudentCreateFlag;
    static double timecount;  // seconds in the world this visit; double so it never stalls
    static int PlayTime;

    // Adds the registry object "VariableMgr" to a scene being built; call it first.
    static eng::GameObject* CreateIn(eng::Scene& scene);

    // Stores the world in the current record and writes it to its slot. Nothing in free mode,
    // without a record, or outside the world.
    static bool Save();
    // Restores the player from the current record (makes a fresh one when there is none).
    static void Load();
    // Student 26 takes the opposite gender of the player, with the record's name and looks.
    static void AdaptStudent26();
    static void ResetForProcessStart();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Inspect(eng::Inspector& in) const override;

  private:
    static void WorldStart(eng::Scene& scene);
    static void PlacePlayer();

    // Seconds of this visit already counted into the play time by an earlier save.
    static double creditedSeconds;
    static eng::Handle<VariableMgr> self;
};

}  // namespace vornet
