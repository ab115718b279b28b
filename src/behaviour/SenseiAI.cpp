/*
 * Sets up a teacher from the character data, puts it in its place and reports its death or
 * departure to the world record. Create comes first: it stores the number, the engine and the two
 * places that the warps use. Until it has succeeded, OnDead and OnDestroy do nothing, so an object
 * that never became a teacher leaves no trace in the record.
 */
#include "src/behaviour/SenseiAI.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "src/appearance/NpcLook.h"
#include "src/appearance/NpcModel.h"
#include "src/behaviour/CharacterFigure.h"
#include "src/behaviour/WorldRecord.h"
#include "src/core/SaveData.h"
#include "src/core/VariableMgr.h"
#include "src/world/PositionMgr.h"

namespace vornet {

bool SenseiAI::Create(int no) {
    const Student::StudentData* data = world_record::Data(no);
    // Fails before any field is set, so created_ stays false.
    if (!data) {
        eng::log::Warn("SenseiAI.Create: character {} has no data", no);
        return false;
    }
    aiEngine = GetComponent<AIEngine>();
    m_Index = no;
    created_ = true;
    VariableMgr::StudentCreateFlag[std::size_t(no)] = true;
    PositionMgr* places = world_record::Places();
    if (places) StaffRoomObj = places->GetSenseiStaffRoomObj(data->StudentNo);
    VornetSaveData* rec = world_record::Current();
    // In story mode a teacher who appears is no longer counted as being at home.
    if (rec && SaveData::IsStoryMode()) rec->bStudentHomeFlag[std::size_t(no)] = false;
    if (places) HomeObj = places->AppearObj(m_Index);
    // Every teacher wears costume 0 of the teachers' list.
    NpcStyle st{0,
                data->meganeno,
                data->hatno,
                data->bodyno,
                data->HairNo,
                data->HairColor,
                data->FaceNo,
                m_Index,
                data->GenderNo};
    // Has to come before SetAI below, which takes its animator from the dressed model.
    const bool dressed = DressNpc(gameObject(), st) != nullptr;
    // The engine walks the agent and animates the model built just now.
    if (AIEngine* e = aiEngine.get()) {
        auto* model = GetComponent<NpcModel>();
        e->SetAI(model ? model->GetAnimator<eng::anim::Animator>() : nullptr,
                 GetComponent<eng::NavMeshAgent>());
    }
    if (auto* fig = GetComponent<CharacterFigure>()) {
        if (!dressed) fig->SetLook(2, data->HairColor);
        // The plain figure stands in only when dressing failed; otherwise it is hidden so that two
        // bodies are not drawn.
        fig->SetDrawn(!dressed);
    }
    return true;
}

void SenseiAI::WarpStartPos() {
    if (StaffRoomObj)
        WarpCharacter(gameObject(), StaffRoomObj->transform().position(),
                      eng::math::Euler(0, 180, 0));
}

void SenseiAI::WarpHomePos() {
    if (HomeObj)
        WarpCharacter(gameObject(), HomeObj->transform().position(),
                      HomeObj->transform().rotation());
}

void SenseiAI::WarpSavePos() {
    glm::vec3 p;
    glm::quat r;
    // p and r hold nothing until SavedPlace returns true, so they are used in that branch alone;
    // without a saved place the teacher starts in the staff room.
    if (world_record::SavedPlace(m_Index, p, r))
        WarpCharacter(gameObject(), p, r);
    else
        WarpStartPos();
}

void SenseiAI::InitFlag() {
    LockPlayerFlag = false;
    state = StateTypeSensei::Normal;
}

bool SenseiAI::OnDead(glm::vec3 /*velo*/) {
    if (DeadFlag || !created_) return false;
    // Set before Kill so that a second hit returns false and OnDestroy passes the death on to
    // Leave.
    DeadFlag = true;
    world_record::Kill(*this, m_Index, 2);
    return true;
}

void SenseiAI::OnDestroy() {
    if (created_) world_record::Leave(m_Index, DeadFlag);
}

void SenseiAI::Inspect(eng::Inspector& in) const {
    in.Field("state", state);
    in.Field("HomeObj", HomeObj);
    in.Field("m_Index", m_Index);
    in.Field("LockPlayerFlag", LockPlayerFlag);
    in.Field("DeadFlag", DeadFlag);
    in.Field("TaskCount", TaskCount);
    ai.Inspect(in);
}

}  // namespace vornet
