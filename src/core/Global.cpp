/*
 * Carries out game-wide requests by finding the manager objects and calling the hooks that higher
 * layers placed in the engine's WorldSeams. A hook that is not set, or a manager that is not
 * found, skips just that step, so these calls also work in a partly built world.
 */
#include "src/core/Global.h"

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "src/core/RegistryLookup.h"
#include "src/core/TimeWeatherService.h"
#include "src/core/VariableMgr.h"
#include "src/core/WorldSeams.h"

namespace vornet::Common {
namespace {

template <class Hook>
void ForTagged(eng::Engine& engine, const char* tag, const Hook& hook) {
    if (!hook) return;
    for (eng::GameObject* g : engine.activeScene().FindGameObjectsWithTag(tag))
        hook(*g);
}

void RestartSpawner(eng::Engine& engine, const WorldSeams& seams) {
    if (!seams.restartSpawner) return;
    if (eng::GameObject* mgr = RegistryLookup("StudentMgr").Get(engine, VariableMgr::studentMgr))
        seams.restartSpawner(*mgr);
}

}  // namespace

// Brings 190 to -170, for example; NaN and infinity come back unchanged, so a caller can't rely on
// the range for them.
float Global::WrapAngle(float angle) {
    // One fmod rather than a loop of +-360: past about 8.6e9 adding 360 no longer changes a
    // float, so a loop would never end.
    if (!std::isfinite(angle)) return angle;
    return eng::math::WrapAngle(angle);
}

void Global::PlaySe(eng::Engine& engine, int no) {
    const WorldSeams* seams = WorldSeams::Of(engine);
    if (!seams || !seams->playSe) return;
    if (eng::GameObject* bgm = RegistryLookup("BgmManager").Get(engine, VariableMgr::bgmMgr))
        seams->playSe(*bgm, no);
}

void Global::SetClubTime(eng::Engine& engine) {
    // The clock is set before the seams are looked up, so the time jumps even when there are none.
    // 0.624 of 24 hours is about 14:58.
    if (TimeWeatherService* clock = VariableMgr::timeWeatherService.get())
        clock->SetDayFraction(0.624f);
    const WorldSeams* seams = WorldSeams::Of(engine);
    if (!seams) return;
    RestartSpawner(engine, *seams);
    if (seams->restartFadein)
        if (eng::GameObject* game = RegistryLookup("GameMgr").Get(engine, VariableMgr::gameMgr))
            seams->restartFadein(*game);
    ForTagged(engine, "Enemy", seams->sendStudentToClub);
}

void Global::ResetStudentFlag(eng::Engine& engine) {
    const WorldSeams* seams = WorldSeams::Of(engine);
    if (!seams) return;
    RestartSpawner(engine, *seams);
    ForTagged(engine, "Enemy", seams->resetStudent);
    ForTagged(engine, "Sensei", seams->resetTeacher);
}

}  // namespace vornet::Common
