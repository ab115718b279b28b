#include "src/behaviour/GirlAI.h"

#include "src/behaviour/CharacterFigure.h"
#include "src/day/KilledBody.h"
#include "src/day/PopulationLink.h"
#include "src/day/PositionMgr.h"
#include "src/scenes/world/FixedPositions.h"

namespace vornet {

bool GirlAI::Create(int no, int WeaponNo, int cosNo) {
    if (no < 0 || no >= kCharacterSlots) {
        eng::log::Warn("GirlAI.Create: index {} is outside the character table", no);
        return false;
    }
    PopulationLink& pop = Population();
    const CharacterInfo& data = pop.StudentDataList[std::size_t(no)];
    m_Index = no;
    created_ = true;
    pop.StudentCreateFlag[std::size_t(no)] = true;

    CostumeNo = cosNo;
    if (data.GenderNo != 0)
        pop.record.StudentCostumeMale[std::size_t(no)] = cosNo;
    else
        pop.record.StudentCostumeFemale[std::size_t(no)] = cosNo;

    PositionMgr* places = pop.posmgr.get();
    if (places) SeatObj = places->GetSeatObj(data.StudentNo);
    if (WeaponNo != 0) m_WeaponNo = WeaponNo;
    if (SeatObj) SeatPos = SeatObj->transform().position();
    if (places) HomeObj = places->AppearObj(m_Index);
    ClubNo = data.ClubNo;
    ClubObj = places ? places->ClubObj(ClubNo, data.ClubIndex) : nullptr;
    if (auto* fig = GetComponent<CharacterFigure>())
        fig->color =
            data.GenderNo == 0 ? glm::vec3(0.95f, 0.55f, 0.65f) : glm::vec3(0.35f, 0.45f, 0.85f);
    return true;
}

void GirlAI::WarpStartPos() {
    if (m_Index % 5 != 0) {
        if (SeatObj)
            WarpCharacter(gameObject(), SeatObj->transform().position(),
                          SeatObj->transform().rotation());
        return;
    }
    // Every fifth student starts in one of the two lines in front of the school.
    glm::vec3 p = world::MorningLinePosition(m_Index);
    WarpCharacter(gameObject(), p, eng::math::Euler(0, 180, 0));
}

void GirlAI::WarpHomePos() {
    if (HomeObj)
        WarpCharacter(gameObject(), HomeObj->transform().position(),
                      HomeObj->transform().rotation());
    PopulationLink& pop = Population();
    if (pop.GameMode == 1) pop.record.bStudentHomeFlag[std::size_t(m_Index)] = false;
}

void GirlAI::WarpSavePos() {
    const PopulationRecord& r = Population().record;
    WarpCharacter(gameObject(), r.StudentPos[std::size_t(m_Index)],
                  r.StudentRot[std::size_t(m_Index)]);
}

void GirlAI::WarpClubPos() {
    if (ClubObj)
        WarpCharacter(gameObject(), ClubObj->transform().position(),
                      ClubObj->transform().rotation());
}

void GirlAI::InitFlag() {
    ShockFlag = false;
    LockPlayerFlag = false;
    state = StateType::Normal;
}

bool GirlAI::OnDead(glm::vec3 /*velo*/) {
    if (DeadFlag || !created_) return false;
    DeadFlag = true;
    PopulationLink& pop = Population();
    pop.record.bKill[std::size_t(m_Index)] = true;
    const auto& t = transform();
    LeaveBody(scene(), m_Index, pop.StudentDataList[std::size_t(m_Index)].GenderNo, t.position(),
              t.rotation());
    scene().Destroy(&gameObject());
    return true;
}

void GirlAI::OnDestroy() {
    if (!created_) return;
    PopulationLink& pop = Population();
    // A killed student stays counted as present for the rest of the visit: its body is here.
    if (!DeadFlag && !pop.record.bKill[std::size_t(m_Index)])
        pop.StudentCreateFlag[std::size_t(m_Index)] = false;
}

void GirlAI::Inspect(eng::Inspector& in) const {
    in.Field("state", state);
    in.Field("m_Index", m_Index);
    in.Field("WeaponNoBuf", WeaponNoBuf);
    in.Field("ShockFlag", ShockFlag);
    in.Field("LockPlayerFlag", LockPlayerFlag);
    in.Field("DeadFlag", DeadFlag);
    in.Field("ClubNo", ClubNo);
    in.Field("TaskCount", TaskCount);
    in.Field("HomeObj", HomeObj);
    in.Field("ClubObj", ClubObj);
    in.Field("SenseiObj", SenseiObj);
    in.Field("GiftObj", GiftObj);
    in.Field("SeatPos", SeatPos);
    in.Field("WeaponNo", m_WeaponNo);
    in.Field("CostumeNo", CostumeNo);
}

}  // namespace vornet
