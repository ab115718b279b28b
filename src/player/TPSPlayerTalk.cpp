// The player's side of the talk: opening the conversation, answering its menus, buying and
// giving a gift, and the gesture events that carry each request to the talk target.
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "src/audio/SoundMgr.h"
#include "src/behaviour/GirlAI.h"
#include "src/behaviour/SenseiAI.h"
#include "src/core/Global.h"
#include "src/core/SaveData.h"
#include "src/core/SaveManager.h"
#include "src/core/VariableMgr.h"
#include "src/core/WorldSeams.h"
#include "src/effects/EffectMgr.h"
#include "src/player/PlayerTalk.h"
#include "src/player/TPSPlayer.h"
#include "src/player/TalkUI.h"

namespace vornet {

namespace {

constexpr int kGiftItem = 17;
constexpr glm::vec3 kWhite{1.0f, 1.0f, 1.0f}, kRefusal{0.8f, 0.0f, 0.0f};

SoundMgr* Sounds() {
    eng::GameObject* g = VariableMgr::soundMgr.get();
    return g ? g->GetComponent<SoundMgr>() : nullptr;
}

void FloatingText(const std::string& text, glm::vec3 at, glm::vec3 c) {
    eng::GameObject* g = VariableMgr::effectMgr.get();
    if (EffectMgr* e = g ? g->GetComponent<EffectMgr>() : nullptr)
        e->OnTextEffect(text, at, c.r, c.g, c.b);
}

// The gesture numbers of the player's controller ("ActionNo").
enum Gesture : int { kFollowMe = 0, kGreet = 1, kGoodbye = 2, kStop = 3, kKiss = 5 };

// Operations of characters whose behaviour is not in the game yet: their menu entries close
// the menu and do nothing else until the officers and the club leaders answer.
void ProvokePolice(eng::GameObject* /*officer*/) {}
void JoinClub(eng::GameObject* /*leader*/) {}

}  // namespace

void TPSPlayer::Gesture(int no) {
    if (auto* a = anim.get()) {
        a->SetInteger("ActionNo", no);
        a->SetTrigger("AisatsuTrigger");
    }
}

bool TPSPlayer::OpenTalk() {
    PlayerTalk* talk = playerTalk.get();
    // The target is asked to talk before the ground test: in the air the request stops her,
    // but no menu opens.
    if (!talk || !talk->OnTalk() || !bGround) return false;
    bTalkF = true;
    TalkUI* ui = talkui.get();
    if (!ui || ui->IsActive()) return true;
    Common::Global::PlaySe(engine(), 1);
    talk->DeleteArrow();
    ui->OnDispUI(talk->GetUIIndex());
    if (animstate == "crouch") AnimTrigger("CrouchTrigger");
    if (AnimGetBool("bSit")) {
        StateWalk = 0;
        AnimBool("bSit", false);
    }
    return true;
}

bool TPSPlayer::BuyGift(int kind, int price) {
    const PlayerTalk* talk = playerTalk.get();
    const eng::GameObject* at = talk ? talk->GetTalkingObj() : nullptr;
    const glm::vec3 where = at ? at->transform().position() : transform().position();
    // The day's AddMoney empties the purse when a payment does not suffice; a refused purchase
    // must cost nothing, so the balance is looked at first.
    const WorldSeams* seams = WorldSeams::Of(scene());
    const bool enough = SaveManager::m_data && SaveManager::m_data->Money >= price;
    if (!enough || !seams || !seams->AddMoney(-price)) {
        FloatingText("金钱不足", where, kRefusal);
        return true;
    }
    FloatingText("-" + std::to_string(price) + " RMB", where, kWhite);
    OnGift(kind);
    return true;
}

bool TPSPlayer::OnTalk(int no) {
    const PlayerTalk* talk = playerTalk.get();
    const int menu = talk ? talk->GetUIIndex() : 0;
    eng::GameObject* target = talk ? talk->GetTalkingObj() : nullptr;
    bool handled = true;
    switch (menu) {
        case 0:  // a student or the cat
        case 3:  // the lover
        {
            constexpr int kFirst[2] = {kGreet, kKiss};
            const int gestures[4] = {kFirst[menu == 3], kFollowMe, kStop, kGoodbye};
            if (no >= 0 && no < 4)
                Gesture(gestures[no]);
            else
                handled = false;
            break;
        }
        case 2:  // a teacher
        case 5:  // a staff member
            if (no == 0)
                Gesture(kGreet);
            else if (no == 1)
                Gesture(kGoodbye);
            else
                handled = false;
            break;
        case 4:  // an officer
        case 1:  // a club leader
            if (no == 0)
                menu == 4 ? ProvokePolice(target) : JoinClub(target);
            else if (no == 1)
                Gesture(kGoodbye);
            else
                handled = false;
            break;
        case 6:  // the store clerk
            if (no == 0)
                Gesture(kGreet);
            else if (no == 1)
                Gesture(kGoodbye);
            else if (no == 2)
                BuyGift(1, 500);
            else if (no == 3)
                BuyGift(0, 1000);
            else
                handled = false;
            break;
        default:
            handled = false;
    }
    if (!handled) return false;
    if (TalkUI* ui = talkui.get(); ui && ui->IsActive()) ui->OffDispUI();
    bTalkF = false;
    return true;
}

void TPSPlayer::OnGift(int no) {
    // Whatever is in the hands is dropped where the player stands.
    if (WeponNo != 0) RelaseWepon(glm::vec3(0.0f));
    GiftNo = no;
    WeponNo = kGiftItem;
    SaveData::WeponNo = kGiftItem;
    if (auto* a = anim.get()) {
        a->SetInteger("WeponNo", kGiftItem);
        a->SetBool("bPickUp", true);
        a->Play("GiftMain");
    }
}

void TPSPlayer::FaceTalkPartner(glm::vec3& dir) {
    if (!bTalkF && animstate != "GiftMain") return;
    const PlayerTalk* talk = playerTalk.get();
    if (const eng::GameObject* g = talk ? talk->GetTalkingObj() : nullptr) {
        glm::vec3 d = g->transform().position() - transform().position();
        d.y = 0.0f;
        const float len = glm::length(d);
        // Standing on the partner's spot keeps the facing it has.
        dir = len > 1e-4f ? d / len : glm::vec3(0.0f);
        AnimFloat("speed", 0.0f);
        return;
    }
    if (TalkUI* ui = talkui.get(); ui && ui->IsActive()) ui->OffDispUI();
    bTalkF = false;
}

namespace {
eng::GameObject* TargetOf(const eng::Handle<PlayerTalk>& t) {
    const PlayerTalk* talk = t.get();
    return talk ? talk->GetTalkingObj() : nullptr;
}
}  // namespace

void TPSPlayer::AnimOhayou() {
    if (SoundMgr* s = Sounds()) s->ohayou(transform().position());
    eng::GameObject* g = TargetOf(playerTalk);
    if (!g) return;
    if (auto* s = g->GetComponent<GirlAI>()) s->State_ToOhayou();
    if (auto* t = g->GetComponent<SenseiAI>()) t->State_ToOhayou();
}

void TPSPlayer::AnimFollowMe() {
    if (SoundMgr* s = Sounds()) s->fllowMe(transform().position());
    if (eng::GameObject* g = TargetOf(playerTalk))
        if (auto* s = g->GetComponent<GirlAI>()) s->State_FollowMe();
}

void TPSPlayer::AnimStop() {
    if (SoundMgr* s = Sounds()) s->stop(transform().position());
    if (eng::GameObject* g = TargetOf(playerTalk))
        if (auto* s = g->GetComponent<GirlAI>()) s->State_Stop();
}

void TPSPlayer::AnimByeBye() {
    if (SoundMgr* s = Sounds()) s->bye(transform().position());
    eng::GameObject* g = TargetOf(playerTalk);
    if (!g) return;
    if (auto* s = g->GetComponent<GirlAI>()) s->State_ByeBye();
    if (auto* t = g->GetComponent<SenseiAI>()) t->State_ByeBye();
}

void TPSPlayer::AnimKiss(std::string_view text) {
    if (text != "start") return;
    if (eng::GameObject* g = TargetOf(playerTalk))
        if (auto* s = g->GetComponent<GirlAI>()) s->State_ToKiss();
}

void TPSPlayer::Anim_Present_Start() {
    if (eng::GameObject* g = TargetOf(playerTalk))
        if (auto* s = g->GetComponent<GirlAI>()) s->State_Talk();
}

void TPSPlayer::Anim_Present_End() {
    eng::GameObject* g = TargetOf(playerTalk);
    auto* s = g ? g->GetComponent<GirlAI>() : nullptr;
    if (!s) return;
    s->State_GotGift();
    // She holds a copy of the gift (SetGiftObj) once the player's hands show items as models.
    if (SaveManager::m_data) SaveManager::m_data->LoverNo = s->m_Index;
    AnimBool("bPickUp", false);
    WeponNo = 0;
    SaveData::WeponNo = 0;
    if (auto* a = anim.get()) a->SetInteger("WeponNo", 0);
}

}  // namespace vornet
