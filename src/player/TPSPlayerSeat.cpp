// The player on chairs and in beds. Y in a "Chair" or "Bed" zone sets the animator's "bSit"
// or "bBed"; the sitting or lying clip's "start" event puts the player at the seat's anchor,
// and from then on the player is held there (kinematic body, no gravity, no probes, so the bed
// frame neither lifts nor pushes it) until walking clears the bool and stands it up.
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "src/audio/SoundMgr.h"
#include "src/core/SaveData.h"
#include "src/core/TimeWeatherService.h"
#include "src/core/VariableMgr.h"
#include "src/player/PickPoint.h"
#include "src/player/SeatAnchor.h"
#include "src/player/TPSPlayer.h"

namespace vornet {

namespace {

SoundMgr* Sounds() {
    eng::GameObject* g = VariableMgr::soundMgr.get();
    return g ? g->GetComponent<SoundMgr>() : nullptr;
}

}  // namespace

void TPSPlayer::OnAisatsu_Y() {
    if (bTalkF) {
        OnTalk(3);
        return;
    }
    if (bDeadFlag || DokidokiF || bPoolF) return;
    if (OpenTalk()) return;
    if (bSitF) {
        SitDown("bSit");
    } else if (bBedF) {
        SitDown("bBed");
    } else {
        StateWalk = 0;
    }
}

void TPSPlayer::SitDown(const char* parameter) {
    if (WeponNo != 0) RelaseWepon(-0.5f * transform().forward());
    OnRelease();
    AnimBool(parameter, true);
    // A body without an animator (the stand-in figure) has no clip to send the event.
    if (!anim) parameter[1] == 'S' ? AnimSit_Start() : AnimBed_Start();
}

void TPSPlayer::AnimSit_Start() {
    // The event of a sit that walking has already called off seats nobody.
    if (anim && !AnimGetBool("bSit")) return;
    TakeSeat(PositionSit.get(), Seat::Chair);
}

void TPSPlayer::AnimBed_Start() {
    if (anim && !AnimGetBool("bBed")) return;
    // Time runs fast while the player sleeps; leaving the bed's zone slows it again.
    if (TimeWeatherService* clock = VariableMgr::timeWeatherService.get()) {
        clock->dayLength = 1.0f;
        clock->nightLength = 0.5f;
    }
    TakeSeat(PositionBed.get(), Seat::Bed);
}

void TPSPlayer::AnimSit_End() {
    if (SoundMgr* s = Sounds()) s->Player_Pick(transform().position());
}

void TPSPlayer::AnimBed_End() {
    if (SoundMgr* s = Sounds()) s->Player_Pick(transform().position());
}

void TPSPlayer::TakeSeat(eng::GameObject* zone, Seat kind) {
    eng::GameObject* at = SeatAnchor::Of(zone);
    if (!at) return;
    const eng::Transform& a = at->transform();
    transform().SetPositionAndRotation(a.position(), a.rotation());
    m_jump = m_gravity = 0.0f;
    if (eng::Rigidbody* rb = m_rigidbody.get()) rb->SetKinematic(true);
    m_Seat = kind;
    eng::log::Info("player: {}", kind == Seat::Chair ? "sitting" : "lying in bed");
}

bool TPSPlayer::HoldSeat(float s) {
    // Walking (physics step's speed rule) has cleared the bool already; anything else that
    // clears it (a costume change's new animator, the talk menu) stands the player up too.
    const bool stays = anim ? (AnimGetBool("bSit") || AnimGetBool("bBed")) : s <= 0.1f;
    if (stays) return true;
    LeaveSeat();
    return false;
}

void TPSPlayer::LeaveSeat() {
    if (m_Seat == Seat::None) return;
    m_Seat = Seat::None;
    AnimBool("bSit", false);
    AnimBool("bBed", false);
    if (eng::Rigidbody* rb = m_rigidbody.get(); rb && !bDeadFlag) rb->SetKinematic(false);
}

void TPSPlayer::OnRelease() {
    PickFlag = false;
    StateWalk = 0;
    AnimBool("bPush", false);
    AnimBool("bPickUp", false);
    if (PickPoint* p = pickpont.get()) p->OnRelease();
}

const char* EnumName(TPSPlayer::Seat s) {
    switch (s) {
        case TPSPlayer::Seat::Chair:
            return "chair";
        case TPSPlayer::Seat::Bed:
            return "bed";
        case TPSPlayer::Seat::None:
            break;
    }
    return "none";
}

}  // namespace vornet
