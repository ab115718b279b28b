#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Core.h"
#include "src/behaviour/Node.h"

namespace eng {
class NavMeshAgent;
}
namespace eng::anim {
class Animator;
}

namespace vornet {

// The movement engine of every walking character the game steers. The character's behaviour
// picks a mode (`Node`) and, to walk somewhere, a target object; once per frame this steers
// the character's navigation agent, feeds its animator ("speed", "sit", "SitTrigger",
// "SlashTrigger"), turns it toward the player, reports arrival exactly once and strikes in
// chase mode.
//
// Use: `SetAI(animator, agent)` at creation and whenever the model is rebuilt; for each errand
// `SetSitFlag`, `SetPosFlag`, `SetTargetObj`, `SetSpeed` (or `SetAttackDistance` before
// `Chase`) and last `SetNode`; each frame test `GetNode() == Node::Goal` and then
// `GoalTrigger()`.
//
// Lives on the character's object, next to its `NavMeshAgent`. Besides the modes it keeps the
// agent's avoidance quality to the character's distance from the player (careful steering
// where the player can see it, cheap steering far away).
class AIEngine : public eng::Component {
  public:
    static constexpr float kArrivalRadius = 0.5f;  // strictly nearer than this is arrived

    // `a` is the character's animator (none: parameters are not written), `n` its agent.
    void SetAI(eng::anim::Animator* a, eng::NavMeshAgent* n);
    // Chase: strike range, wind-up seconds and pause seconds; the first strike skips the pause.
    void SetAttackDistance(float a, float t, float d);
    float GetTargetDistance() const { return distance; }
    void SetTargetObj(eng::GameObject* obj) { targetObj = obj; }
    void SetPosFlag(bool s) { bPos = s; }
    void SetSitFlag(bool s) { bSit = s; }
    void SetSpeed(float s) { Speed = s; }
    void SetNode(Node n);
    Node GetNode() const { return m_Node; }
    // True exactly once per arrival.
    bool GoalTrigger();
    // Turns the character about the vertical axis toward `Pos` by frame time x `speed`.
    void LookPlayer(glm::vec3 Pos, float speed);

    // Whether the player is dead (a chase leaves a dead player alone). The player controller
    // sits above this layer, so whoever builds the character installs it; none reads "alive".
    std::function<bool()> playerDead;

    // Distance bands of the avoidance quality (metres from the player): nearer than the first
    // steers with level 3, then 2 (see NavAvoidance.h), beyond the second with `farQuality`.
    static constexpr float kQualityBands[2] = {25.0f, 50.0f};
    // Level 1 by default: at level 0 (no sampling) agents meeting in a doorway push at each
    // other until the stuck watch steps in.
    int farQuality = 1;
    static constexpr float kQualityPeriod = 0.5f;  // seconds between re-banding
    // Off: the agent keeps whatever quality it was given.
    bool chooseAvoidance = true;

    void Update() override;
    void Inspect(eng::Inspector& in) const override;

  private:
    void UpdateGotoMove();
    void UpdateFollow();
    void UpdateChase();
    void Stand();
    // The agent's speed and the animator's "speed" move together.
    void Move(float s);
    void ChooseAvoidance(float dt);
    float Dt() const;

    // The animator's parameters; a character without an animator writes nothing.
    void AnimFloat(const char* name, float v);
    void AnimBool(const char* name, bool v);
    void AnimTrigger(const char* name);

    Node m_Node = Node::Normal;
    eng::Handle<eng::GameObject> targetObj;
    eng::Handle<eng::NavMeshAgent> nav;
    eng::Handle<eng::anim::Animator> anim;
    glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 moveDirection{0.0f};
    bool bSit = false;
    bool bPos = true;
    bool bGoalF = false;
    float Speed = 0.0f;
    float distance = 0.0f;
    float count = 0.0f;
    float delayCount = 0.0f;
    float AttackDistance = 2.0f;
    float AttackTime = 2.0f;
    float Delay = 1.0f;
    float qualityClock_ = -1.0f;  // < 0: band at the first frame
};

}  // namespace vornet
