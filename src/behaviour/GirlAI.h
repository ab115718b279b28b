#pragma once
#include <glm/glm.hpp>

#include "engine/core/Core.h"
#include "src/behaviour/AIEngine.h"
#include "src/behaviour/HumanAI.h"
#include "src/behaviour/StateType.h"
#include "src/core/StudentData.h"

namespace vornet {

// A student. This holds its creation and placement; the day routine, the social states and the
// alarm build on the same fields.
class GirlAI : public eng::Component {
  public:
    StateType state = StateType::Normal;
    int m_Index = 0;
    int WeaponNoBuf = 0;
    bool ShockFlag = false;
    bool LockPlayerFlag = false;
    bool DeadFlag = false;
    int ClubNo = 0;
    float TaskCount = 0.0f;
    eng::Handle<eng::GameObject> HomeObj;
    eng::Handle<eng::GameObject> ClubObj;
    eng::Handle<eng::GameObject> SenseiObj;
    eng::Handle<eng::GameObject> GiftObj;
    eng::Handle<eng::GameObject> SeatObj;  // the movement target at creation
    glm::vec3 SeatPos{0.0f};
    int CostumeNo = 0;               // the costume the model was built in
    eng::Handle<AIEngine> aiEngine;  // the movement engine on this object, taken at Create
    HumanAI ai;                      // the senses

    // Builds the student with index `no` holding item `WeaponNo` in costume `cosNo`. False
    // (with a log line) for an index outside the character table.
    bool Create(int no, int WeaponNo, int cosNo);
    void WarpStartPos();
    void WarpHomePos();
    void WarpSavePos();
    void WarpClubPos();
    void InitFlag();

    int GetIndex() const { return m_Index; }
    int GetWeaponNo() const { return m_WeaponNo; }
    StateType GetState() const { return state; }
    bool IsShock() const { return ShockFlag; }
    bool IsLook() const { return LockPlayerFlag; }

    // Death. For now it leaves a body where the student stood and removes the student; true
    // when the student died from this call.
    bool OnDead(glm::vec3 velo);

    void OnDestroy() override;
    void Inspect(eng::Inspector& in) const override;

  private:
    // The body of `costume` with her hair, accessories and face; the figure stays without one.
    void Dress(const Student::StudentData& data, int costume);
    int m_WeaponNo = 0;  // the held item; moves into the item holder with the models
    bool created_ = false;
};

}  // namespace vornet
