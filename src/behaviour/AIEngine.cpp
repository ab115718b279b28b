/*
 * Drives a character each frame by one node of a small state machine: walking to a target,
 * pausing, following or chasing the player, or resting at a goal. SetNode selects the node and
 * Update runs its branch, which mostly sets agent and animator together through Move so that pace
 * and animation agree. A finished walk ends in Stand, which enters Goal and re-arms the flag that
 * GoalTrigger hands out once. Agent, animator and player are looked up at each use and may be
 * absent. The timer count is shared by the pauses and the attack.
 */
#include "src/behaviour/AIEngine.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "src/core/VariableMgr.h"

namespace vornet {

namespace {

constexpr float kStandSeconds = 1.0f;  // Reaction and Stop
constexpr float kRunSpeed = 4.0f, kBriskSpeed = 2.0f;
constexpr float kFollowRunBeyond = 10.0f, kFollowWalkBeyond = 3.0f;
constexpr float kTurnSpeed = 4.0f;
// The last stretch to a place is walked straight, outside the crowd: a place may lie a little
// off the navmesh's eroded edge (a seat by a desk), and between neighbours already seated the
// crowd's separation holds an agent 0.6 to 1.8 m short of it, beyond the arrival radius. No
// place lies this near a wall with a walkway on its other side.
constexpr float kLastStepReach = 2.0f;

eng::GameObject* Player() {
    return VariableMgr::PlayerObj.get();
}

}  // namespace

void AIEngine::SetAI(eng::anim::Animator* a, eng::NavMeshAgent* n) {
    anim = a;
    nav = n;
}

void AIEngine::SetAttackDistance(float a, float t, float d) {
    AttackDistance = a;
    AttackTime = t;
    Delay = d;
    // Starting with the delay already served lets the first attack skip it; only later ones wait.
    delayCount = d;
}

void AIEngine::SetNode(Node n) {
    m_Node = n;
    // Pauses and attacks both time themselves with count, so a leftover value would shorten the
    // next one.
    count = 0.0f;
    switch (n) {
        // Normal and Goal leave "sit" alone, so a seated character stays seated; the other nodes
        // make it stand up.
        case Node::Normal:
            break;
        case Node::GotoMove:
            AnimBool("sit", false);
            bGoalF = false;
            break;
        case Node::Goal:
            bGoalF = false;
            break;
        default:
            AnimBool("sit", false);
            break;
    }
}

bool AIEngine::GoalTrigger() {
    // True once per arming. The node is not tested here, so a caller interested in arrivals has to
    // check for Goal itself.
    if (bGoalF) return false;
    bGoalF = true;
    return true;
}

float AIEngine::Dt() const {
    return time().deltaTime;
}

void AIEngine::LookPlayer(glm::vec3 Pos, float speed) {
    glm::vec3 d = Pos - transform().position();
    // Height is dropped so the character turns about the vertical only and does not tilt towards a
    // higher or lower point.
    d.y = 0.0f;
    moveDirection = eng::math::SafeNormalize(d);
    if (moveDirection == glm::vec3(0.0f)) return;  // standing on the point: no way to face
    targetRotation = eng::math::LookRotation(moveDirection);
    // Turns by a share of the remaining angle: speed 4 at 60 frames a second covers about 7
    // percent per frame, so the turn eases out.
    transform().SetRotation(eng::math::Slerp(transform().rotation(), targetRotation, Dt() * speed));
}

void AIEngine::Move(float s) {
    if (eng::NavMeshAgent* n = nav.get()) n->SetSpeed(s);
    AnimFloat("speed", s);
}

void AIEngine::Stand() {
    Move(0.0f);
    count = 0.0f;
    // "sit" is not touched here, because UpdateGotoMove has just set it for the arrival.
    m_Node = Node::Goal;
    bGoalF = false;
}

void AIEngine::Update() {
    ChooseAvoidance(Dt());
    switch (m_Node) {
        case Node::Normal:
            break;
        case Node::GotoMove:
            UpdateGotoMove();
            break;
        case Node::Reaction:
        case Node::Stop:
            Move(0.0f);
            // Reaction turns to the player while it waits; Stop keeps its heading. Both fall back
            // to Normal after a second.
            if (m_Node == Node::Reaction)
                if (eng::GameObject* p = Player())
                    LookPlayer(p->transform().position(), kTurnSpeed);
            count += Dt();
            if (count > kStandSeconds) {
                m_Node = Node::Normal;
                count = 0.0f;
            }
            break;
        case Node::Follow:
            UpdateFollow();
            break;
        case Node::Chase:
            UpdateChase();
            break;
        case Node::Goal:
            AnimFloat("speed", 0.0f);
            break;
    }
}

void AIEngine::UpdateGotoMove() {
    eng::GameObject* target = targetObj.get();
    if (!target) {
        // A target that is gone ends the walk on the spot and counts as an arrival, so whoever
        // waits for the goal is not left hanging.
        Stand();
        return;
    }
    const glm::vec3 goal = target->transform().position();
    eng::NavMeshAgent* n = nav.get();
    // Asked again every frame, so a target that moves is still reached.
    const bool path = n && n->SetDestination(goal);
    distance = glm::distance(goal, transform().position());
    // Written as a negation so that a NaN distance counts as not arrived.
    if (!(distance < kArrivalRadius)) {
        if (path && distance < kLastStepReach) {
            // The agent stands (the crowd would hold it off the neighbours already seated)
            // and the character steps the rest of the way straight.
            n->SetSpeed(0.0f);
            AnimFloat("speed", Speed);
            transform().SetPosition(
                eng::math::MoveTowards(transform().position(), goal, Speed * Dt()));
        } else {
            // Without a path the character stands still but stays in GotoMove and tries again next
            // frame.
            Move(path ? Speed : 0.0f);
        }
        return;
    }
    // Walking stops anywhere inside the arrival radius; bPos removes that remainder and takes over
    // the target's facing, as a seat needs.
    if (bPos) transform().SetPositionAndRotation(goal, target->transform().rotation());
    if (bSit) {
        AnimTrigger("SitTrigger");
        AnimBool("sit", true);
    } else {
        AnimBool("sit", false);
    }
    Stand();
}

void AIEngine::UpdateFollow() {
    eng::GameObject* p = Player();
    if (!p) return;
    const glm::vec3 at = p->transform().position();
    eng::NavMeshAgent* n = nav.get();
    const bool path = n && n->SetDestination(at);
    distance = glm::distance(at, transform().position());
    // At 12 m it runs at 4, at 5 m it walks at 2, and from 3 m inwards it stands and turns to the
    // player.
    if (!path)
        Move(0.0f);
    else if (distance > kFollowRunBeyond)
        Move(kRunSpeed);
    else if (distance > kFollowWalkBeyond)
        Move(kBriskSpeed);
    else {
        Move(0.0f);
        LookPlayer(at, kTurnSpeed);
    }
}

void AIEngine::UpdateChase() {
    eng::GameObject* p = Player();
    // An unset playerDead counts as a living player.
    if (!p || (playerDead && playerDead())) return;
    const glm::vec3 at = p->transform().position();
    eng::NavMeshAgent* n = nav.get();
    const bool path = n && n->SetDestination(at);
    distance = glm::distance(at, transform().position());
    if (!path) {
        Move(0.0f);
        return;
    }
    if (distance > AttackDistance) {
        Move(kRunSpeed);
        // Leaving reach cancels a started attack, so AttackTime begins again on return. delayCount
        // is kept, so the pause after a slash only runs down within reach.
        count = 0.0f;
        return;
    }
    Move(0.0f);
    LookPlayer(at, kTurnSpeed);
    delayCount += Dt();
    // The two timers run one after the other: with Delay 2 and AttackTime 0.5, slashes come about
    // 2.5 s apart, but the first comes after about 0.5 s.
    if (delayCount > Delay) count += Dt();
    if (count > AttackTime) {
        AnimTrigger("SlashTrigger");
        count = 0.0f;
        delayCount = 0.0f;
    }
}

void AIEngine::ChooseAvoidance(float dt) {
    eng::NavMeshAgent* n = nav.get();
    eng::GameObject* p = Player();
    if (!n || !p || !chooseAvoidance) return;
    // The clock runs only while agent, player and chooseAvoidance are all present, and limits the
    // distance check to one per kQualityPeriod.
    qualityClock_ -= dt;
    if (qualityClock_ > 0.0f) return;
    qualityClock_ = kQualityPeriod;
    const float d = glm::distance(p->transform().position(), transform().position());
    // The bands must ascend, or level 2 could never be chosen.
    const int level = d < kQualityBands[0] ? 3 : d < kQualityBands[1] ? 2 : farQuality;
    n->SetAvoidanceQuality(level);
}

// These three are the only places that talk to the animator.
void AIEngine::AnimFloat(const char* name, float v) {
    // A missing animator is ignored, so the movement logic also works without one.
    if (eng::anim::Animator* a = anim.get()) a->SetFloat(name, v);
}

void AIEngine::AnimBool(const char* name, bool v) {
    if (eng::anim::Animator* a = anim.get()) a->SetBool(name, v);
}

void AIEngine::AnimTrigger(const char* name) {
    if (eng::anim::Animator* a = anim.get()) a->SetTrigger(name);
}

void AIEngine::Inspect(eng::Inspector& in) const {
    in.Field("m_Node", m_Node);
    in.Field("targetObj", targetObj);
    in.Field("nav", nav);
    in.Field("anim", anim);
    in.Field("targetRotation", targetRotation);
    in.Field("moveDirection", moveDirection);
    in.Field("bSit", bSit);
    in.Field("bPos", bPos);
    in.Field("bGoalF", bGoalF);
    in.Field("Speed", Speed);
    in.Field("distance", distance);
    in.Field("count", count);
    in.Field("delayCount", delayCount);
    in.Field("AttackDistance", AttackDistance);
    in.Field("AttackTime", AttackTime);
    in.Field("Delay", Delay);
}

}  // namespace vornet
