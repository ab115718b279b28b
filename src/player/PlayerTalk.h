#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Core.h"

namespace vornet {

struct PromptFacts;

// Who a talk target is, for its floating label and the calls the player makes on it.
enum class TalkKind { None, Student, Teacher, Police, ClubLeader, Staff, Cat, Other };
const char* EnumName(TalkKind k);

// What the floating label is made from: the character's name and number (students and
// teachers), whether a student sits on the council, the officer's number, the club's or the
// staff member's name (`name` too).
struct TalkLabelInfo {
    TalkKind kind = TalkKind::Other;
    std::string name;
    int number = 0;
    bool council = false;
};

// The label over a talk target: "(Y) 名字  No.12" for students (two blanks; " [理事会]" after
// a council member's number), "(Y) 名字 No.101" for teachers (one blank), "(Y) 安保 No.N" for an
// officer, "(Y) " and the club or staff name, "(Y)猫" for the cat, "(Y) 交谈" for anything else.
std::string TalkLabelText(const TalkLabelInfo& info);

// On the player: the talk target. A character the player bumps into (a student or teacher
// who is neither shocked nor hostile to the player) becomes the target, with a floating label
// over its head and the number of the conversation menu that belongs to it (`UIIndex`: 0 a
// student or the cat, 1 a club leader, 2 a teacher, 3 the lover, 4 an officer, 5 a staff
// member, 6 the store clerk). The target is forgotten when the player walks more than 2.5
// units away, when it turns shocked or hostile, or when it disappears.
//
// Bumping: our player's wall sweep stops its capsule 0.02 short of whatever it walks into, so
// the two capsules never touch. A contact is therefore a character coming within
// `kContactReach` of the player's capsule, tested each physics step; one that was not in reach
// in the step before is a contact that starts.
class PlayerTalk : public eng::Component {
  public:
    static constexpr float kKeepDistance = 2.5f;
    static constexpr float kContactReach = 0.15f;  // beyond the body capsule's radius
    static constexpr float kLabelRise = 0.3f;      // above the head anchor

    unsigned layerMaskStudent = 1u << 15;  // the characters' layer, where contacts are looked for
    eng::Handle<eng::GameObject> StudentArrowObj;  // the label shown, or none
    eng::Handle<eng::GameObject> TalkGirlObj;      // the target, or none
    bool TalkCollisionF = false;                   // a target is marked and still valid
    int UIIndex = 0;
    TalkKind kind = TalkKind::None;

    // Asks the target into its talk state; false without a marked, labelled, living target.
    bool OnTalk();
    // Marks `obj` as the target of menu `index` with the label over `anchor`.
    void DispArrow(eng::GameObject& obj, eng::GameObject& anchor, int index);
    void DeleteArrow();  // the label goes, the target stays
    void RemoveArrow();  // the label goes and the target is forgotten

    bool IsTalk() const { return TalkGirlObj.get() != nullptr; }
    bool IsStudent() const;
    bool IsArrowDisp() const { return StudentArrowObj.get() != nullptr; }
    int GetUIIndex() const { return UIIndex; }
    eng::GameObject* GetTalkingObj() const { return TalkGirlObj.get(); }
    std::string labelText() const;

    // A contact that starts between the player and `other`.
    void OnContact(eng::GameObject& other);
    // What the prompts need of the talk: the menu open, the label shown, a student target.
    void FillPromptFacts(PromptFacts& f) const;

    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void Inspect(eng::Inspector& in) const override;

  private:
    void Keep();
    void SenseContacts();
    std::vector<eng::Handle<eng::GameObject>> touching_;  // characters in reach last step
};

}  // namespace vornet
