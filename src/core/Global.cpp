#include "src/core/Global.h"

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "src/core/TimeWeatherService.h"
#include "src/core/VariableMgr.h"
#include "src/core/WorldHooks.h"

namespace vornet::Common {
namespace {

template <class Hook>
void ForTagged(eng::Engine& engine, const char* tag, const Hook& hook) {
    if (!hook) return;
    for (eng::GameObject* g : engine.activeScene().FindGameObjectsWithTag(tag))
        hook(*g);
}

void RestartSpawner(eng::Engine& engine) {
    eng::GameObject* mgr = VariableMgr::studentMgr.get();
    if (!mgr) mgr = engine.Find("StudentMgr");
    if (mgr && WorldHooks::restartSpawner) WorldHooks::restartSpawner(*mgr);
}

}  // namespace

float Global::WrapAngle(float angle) {
    // One fmod rather than a loop of +-360: past about 8.6e9 adding 360 no longer changes a
    // float, so a loop would never end.
    if (!std::isfinite(angle)) return angle;
    return eng::math::WrapAngle(angle);
}

void Global::PlaySe(eng::Engine& engine, int no) {
    eng::GameObject* bgm = engine.Find("BgmManager");
    if (bgm && WorldHooks::playSe) WorldHooks::playSe(*bgm, no);
}

void Global::SetClubTime(eng::Engine& engine) {
    if (TimeWeatherService* clock = VariableMgr::timeWeatherService.get())
        clock->SetDayFraction(0.624f);
    RestartSpawner(engine);
    eng::GameObject* game = VariableMgr::gameMgr.get();
    if (!game) game = engine.Find("GameMgr");
    if (game && WorldHooks::restartFadein) WorldHooks::restartFadein(*game);
    ForTagged(engine, "Enemy", WorldHooks::sendStudentToClub);
}

void Global::ResetStudentFlag(eng::Engine& engine) {
    RestartSpawner(engine);
    ForTagged(engine, "Enemy", WorldHooks::resetStudent);
    ForTagged(engine, "Sensei", WorldHooks::resetTeacher);
}

}  // namespace vornet::Common
