/*
 * Brings absent characters into the scene, one index at a time. Update runs the timer and passes
 * each index whose create flag is off to BringIn, which picks the prefab by gender and then places
 * the character, living or dead, by the save record and the game mode. Because the flags are
 * tested first, a restarted pass only fills the gaps.
 */
#include "src/day/StudentMgr.h"

#include "src/behaviour/GirlAI.h"
#include "src/behaviour/SenseiAI.h"
#include "src/behaviour/WorldRecord.h"
#include "src/core/SaveData.h"
#include "src/core/VariableMgr.h"
#include "src/core/WorldSeams.h"

namespace vornet {

void StudentMgr::Update() {
    // Once the police flag is set nobody else arrives, and the restart at 7 is held off too.
    if (const WorldSeams* seams = WorldSeams::Of(scene()); seams && seams->policeDiscovered) return;
    if (index >= 0 && index < Student::kCharacterCount) {
        const VornetSaveData* rec = world_record::Current();
        bool home = rec && rec->bStudentHomeFlag[std::size_t(index)];
        // The threshold is one second, so the factor 24 shortens the wait to 1/24 s. At most one
        // character comes per frame and the remainder is dropped: at 60 frames a second the timer
        // goes 0.4, 0.8, 1.2, which makes 20 a second.
        framecount += home ? time().deltaTime : 24.0f * time().deltaTime;
        if (framecount > 1.0f) {
            if (!VariableMgr::StudentCreateFlag[std::size_t(index)]) BringIn(index);
            framecount = 0.0f;
            // Moves on even when BringIn gave up, so one bad entry can't stall the rest; it is
            // tried again only after a restart.
            ++index;
        }
    }
    // True on each frame of that hour, so the index and timer are put back to zero until the hour
    // has passed.
    if (TimeWeatherService* clock = VariableMgr::timeWeatherService.get();
        clock && clock->hour() == 7)
        InitFlag();
}

// Returns null when the prefab can't be instantiated, which the callers check. The number in the
// name is the character index, so teacher 101 is "Sensei101".
eng::GameObject* StudentMgr::Make(const std::string& prefab, int i) {
    eng::GameObject* g = engine().prefabs().Instantiate(scene(), prefab);
    if (!g) return nullptr;
    g->SetName((prefab == SenseiPrefub ? "Sensei" : "Student") + std::to_string(i));
    return g;
}

void StudentMgr::BringIn(int i) {
    const Student::StudentData* data = world_record::Data(i);
    const VornetSaveData* rec = world_record::Current();
    if (!data || !rec) {
        eng::log::Warn("StudentMgr: character {} has no {}; not brought in", i,
                       data ? "save record" : "data");
        return;
    }
    const std::size_t k = std::size_t(i);
    const bool story = SaveData::IsStoryMode();
    const bool home = rec->bStudentHomeFlag[k];
    const int gender = data->GenderNo;
    // Checked before anything is made, because the code below would treat any other number as a
    // boy.
    if (gender < 0 || gender > 2) {
        eng::log::Warn("StudentMgr: character {} has GenderNo {}; not brought in", i, gender);
        return;
    }

    if (!rec->bKill[k]) {
        if (gender == 2) {
            eng::GameObject* g = Make(SenseiPrefub, i);
            auto* ai = g ? g->GetComponent<SenseiAI>() : nullptr;
            if (!ai || !ai->Create(i)) return;
            // Coming from home wins in both modes; the saved place counts only in story mode.
            if (home)
                ai->WarpHomePos();
            else if (story)
                ai->WarpSavePos();
            else
                ai->WarpStartPos();
            return;
        }
        eng::GameObject* g = Make(gender == 0 ? GirlPrefub : BoyPrefub, i);
        auto* ai = g ? g->GetComponent<GirlAI>() : nullptr;
        if (!ai) return;
        // Free mode ignores the record here: weapon 1 and the process-wide costume for the gender.
        int weapon = story ? rec->StudentWeapon[k] : 1;
        int costume =
            story ? (gender == 0 ? rec->StudentCostumeFemale[k] : rec->StudentCostumeMale[k])
                  : (gender == 0 ? SaveData::StudentCostumeNo_Female
                                 : SaveData::StudentCostumeNo_Male);
        if (!ai->Create(i, weapon, costume)) return;
        if (home)
            ai->WarpHomePos();
        else if (story)
            ai->WarpSavePos();
        else
            ai->WarpStartPos();
        return;
    }
    // Killed and the body not disposed of: the body lies where the record has it.
    if (!story || rec->bErasure[k]) return;
    // Only story mode reaches this point, so the saved place and costume are used without another
    // test.
    if (gender == 2) {
        eng::GameObject* g = Make(SenseiPrefub, i);
        auto* ai = g ? g->GetComponent<SenseiAI>() : nullptr;
        if (!ai || !ai->Create(i)) return;
        ai->WarpSavePos();
        ai->OnDead({0, 0, 0});
        return;
    }
    eng::GameObject* g = Make(gender == 0 ? GirlPrefub : BoyPrefub, i);
    auto* ai = g ? g->GetComponent<GirlAI>() : nullptr;
    if (!ai) return;
    int costume = gender == 0 ? rec->StudentCostumeFemale[k] : rec->StudentCostumeMale[k];
    if (!ai->Create(i, 0, costume)) return;
    // Moved before OnDead, so the death takes place where the record has the body.
    ai->WarpSavePos();
    ai->OnDead({0, 0, 0});
}

void StudentMgr::Inspect(eng::Inspector& in) const {
    in.Field("BoyPrefub", BoyPrefub);
    in.Field("GirlPrefub", GirlPrefub);
    in.Field("SenseiPrefub", SenseiPrefub);
    in.Field("framecount", framecount);
    in.Field("index", index);
    // Characters the spawner counts as present (made and not gone home); the console compares
    // it with the objects in the scene.
    int present = 0;
    for (int i = 0; i < Student::kCharacterCount; ++i)
        present += VariableMgr::StudentCreateFlag[std::size_t(i)];
    in.Field("present", present);
}

}  // namespace vornet
