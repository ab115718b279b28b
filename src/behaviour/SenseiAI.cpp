#include "src/behaviour/SenseiAI.h"

#include "src/behaviour/CharacterFigure.h"
#include "src/day/KilledBody.h"
#include "src/day/PopulationLink.h"
#include "src/day/PositionMgr.h"

namespace vornet {

bool SenseiAI::Create(int no) {
    if (no < 0 || no >= kCharacterSlots) {
        eng::log::Warn("SenseiAI.Create: index {} is outside the character table", no);
        return false;
    }
    PopulationLink& pop = Population();
    m_Index = no;
    created_ = true;
    pop.StudentCreateFlag[std::size_t(no)] = true;
    PositionMgr* places = pop.posmgr.get();
    if (places)
        StaffRoomObj =
            places->GetSenseiStaffRoomObj(pop.StudentDataList[std::size_t(no)].StudentNo);
    if (pop.GameMode == 1) pop.record.bStudentHomeFlag[std::size_t(no)] = false;
    if (places) HomeObj = places->AppearObj(m_Index);
    if (auto* fig = GetComponent<CharacterFigure>()) {
        fig->color = {0.25f, 0.25f, 0.3f};
        fig->height = 1.75f;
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
    const PopulationRecord& r = Population().record;
    WarpCharacter(gameObject(), r.StudentPos[std::size_t(m_Index)],
                  r.StudentRot[std::size_t(m_Index)]);
}

void SenseiAI::InitFlag() {
    LockPlayerFlag = false;
    state = StateTypeSensei::Normal;
}

bool SenseiAI::OnDead(glm::vec3 /*velo*/) {
    if (DeadFlag || !created_) return false;
    DeadFlag = true;
    Population().record.bKill[std::size_t(m_Index)] = true;
    LeaveBody(scene(), m_Index, 2, transform().position(), transform().rotation());
    scene().Destroy(&gameObject());
    return true;
}

void SenseiAI::OnDestroy() {
    if (!created_) return;
    PopulationLink& pop = Population();
    if (!DeadFlag && !pop.record.bKill[std::size_t(m_Index)])
        pop.StudentCreateFlag[std::size_t(m_Index)] = false;
}

void SenseiAI::Inspect(eng::Inspector& in) const {
    in.Field("state", state);
    in.Field("HomeObj", HomeObj);
    in.Field("m_Index", m_Index);
    in.Field("LockPlayerFlag", LockPlayerFlag);
    in.Field("DeadFlag", DeadFlag);
    in.Field("TaskCount", TaskCount);
}

}  // namespace vornet
