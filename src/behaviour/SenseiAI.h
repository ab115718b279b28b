#pragma once
#include "engine/core/Core.h"
#include "src/behaviour/AIEngine.h"
#include "src/behaviour/HumanAI.h"
#include "src/behaviour/StateType.h"

namespace vornet {

// A teacher. This holds its creation and placement; its day, greetings and alarm build on it.
class SenseiAI : public eng::Component {
  public:
    StateTypeSensei state = StateTypeSensei::Normal;
    eng::Handle<eng::GameObject> HomeObj;
    eng::Handle<eng::GameObject> StaffRoomObj;  // the movement target at creation
    int m_Index = 0;
    bool LockPlayerFlag = false;
    bool DeadFlag = false;
    float TaskCount = 0.0f;
    eng::Handle<AIEngine> aiEngine;  // the movement engine on this object, taken at Create
    HumanAI ai;                      // the senses

    // False (with a log line) for an index outside the character table.
    bool Create(int no);
    void WarpStartPos();
    void WarpHomePos();
    void WarpSavePos();
    void InitFlag();

    // The player's talk: being asked to talk, greeted and told goodbye. The teachers' own
    // answers come with their behaviour; until then each accepts and changes nothing.
    bool State_Talk() { return true; }
    bool State_ToOhayou() { return true; }
    bool State_ByeBye() { return true; }

    int GetIndex() const { return m_Index; }
    bool IsLook() const { return LockPlayerFlag; }
    // Death: leaves a body and removes the teacher; always true for a living teacher.
    bool OnDead(glm::vec3 velo);

    void OnDestroy() override;
    void Inspect(eng::Inspector& in) const override;

  private:
    bool created_ = false;
};

}  // namespace vornet
