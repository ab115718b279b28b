#pragma once
// Inside a student's model, on the object that carries its animator: the bones at which held
// items hang, the item shown, and the relay of the model's animation events to the student.
//
// The student's GirlAI adds one to every model it builds and hands itself over with
// `CreateItem(owner, n)`; events that arrive before then are ignored. Item 1 (the school bag)
// hangs at the left shoulder, every other item at the right hand (2 is the phone). A student
// built without a model carries it on its own object and hangs items there.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Core.h"

namespace vornet {

class GirlAI;

class StudentWeapon : public eng::Component {
  public:
    // Item templates by item number; an empty name (0, numbers past the end) shows nothing,
    // though the number is still held and saved.
    std::vector<std::string> WeponList{"", "StudentBag", "StudentPhone"};
    eng::Handle<eng::GameObject> WeaponObj;  // the item shown
    eng::Handle<eng::GameObject> HeadTrans, LeftShoulderTrans, RightHandTrans, RightFootTrans;
    int m_WeaponNo = 0;
    eng::Handle<GirlAI> ai;  // the owner, from the first CreateItem
    bool bLookF = false;     // a head look is active (the look helpers set it)

    // Remembers `owner`; for `n` other than 0 shows item `n` at its bone in place of the one
    // shown and holds `n`. For 0 it only takes the shown item away: the number stays.
    void CreateItem(GirlAI* owner, int n);
    // Takes the shown item away and holds nothing.
    void DeleteItem();
    // Takes the shown item away; the number stays.
    void Delete();
    int GetNo() const { return m_WeaponNo; }
    eng::Transform* GetTransformObj() const;

    // The model's animation events, passed on to the owner.
    void TalkAnim();
    void OhayouAnimation();
    void ByeByeAnimation();
    void FollowMeAnimation();
    void GotGiftAnimation();
    void AnimKiss(std::string_view text);
    void PhoneAppearAnimation();
    void AnimationPhone();
    void TackleAnimation();
    void AttackAnimation(std::string_view text);  // passed on only with "start"

    // The item templates ("StudentBag", "StudentPhone"), registered once per engine.
    static void RegisterItems(eng::Engine& engine);

    void Awake() override;
    void Inspect(eng::Inspector& in) const override;

  private:
    // The owner when it is known and alive, else null (the event is dropped).
    GirlAI* Owner() const;
};

}  // namespace vornet
