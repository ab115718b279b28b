#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace eng {

class NavCrowd;

// What an agent is, given when it is made so that it joins the crowd with its own size and
// speed from its first frame. Lengths in metres, speed in metres per second.
struct NavAgentParams {
    float radius = 0.4f;
    float height = 1.8f;
    float speed = 3.5f;
    float acceleration = 8.0f;  // metres per second squared
};

// A walker on the scene's navmesh. The crowd moves its object's transform each frame; moving
// the transform from game code puts the agent there (the nearest point on the mesh).
//
// An agent that wants to walk but makes no headway for `kSqueezeSeconds` while a character stands
// or comes toward it close ahead (two meeting face to face between desks, or a seated one in
// the aisle) squeezes past: for the next `kSqueezeDistance`, and until it touches nobody, it
// walks its corridor without steering round others, and they make way. One that still makes
// no headway for `kStuckSeconds` is stuck: it first plans its walk anew; stuck again right
// after, it is put back on the nearest point of the mesh. Each recovery logs a line and counts
// in `stuckRecoveries()`. (docs/physics-navigation.md tells why.)
class NavMeshAgent : public Component {
  public:
    NavMeshAgent() = default;
    explicit NavMeshAgent(const NavAgentParams& p);

    // Walks to the nearest point of the mesh to `target`. False (and hasPath() false) when the
    // target is not near the mesh or no walk reaches it.
    bool SetDestination(glm::vec3 target);
    glm::vec3 destination() const { return destination_; }
    // True while a walk to the destination exists (also after arriving, until it changes).
    bool hasPath() const { return hasPath_; }
    // Along the path to the destination; 0 without one.
    float remainingDistance() const;
    glm::vec3 velocity() const;

    float speed() const { return speed_; }
    void SetSpeed(float s);
    bool isStopped() const { return stopped_; }
    void SetStopped(bool on);
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float a);
    float radius() const { return radius_; }
    float height() const { return height_; }
    // Takes effect at once, also on an agent already in the crowd.
    void SetShape(float radius, float height);
    // How carefully the agent steers round others: 0 keeps its distance only (no velocity
    // sampling), 1..3 sample more and more (see NavAvoidance.h). Default 3.
    int avoidanceQuality() const { return quality_; }
    void SetAvoidanceQuality(int level);
    float angularSpeed = 360.0f;  // degrees per second the object turns toward its walk
    bool updateRotation = true;

    // Puts the agent at the nearest mesh point to `position` and drops its path. False when
    // nothing of the mesh is near.
    bool Warp(glm::vec3 position);
    bool isOnNavMesh() const { return index_ >= 0; }
    // How often this agent was found stuck and recovered.
    int stuckRecoveries() const { return stuckRecoveries_; }
    static constexpr float kStuckSeconds = 3.0f;
    static constexpr float kStuckProgress = 0.3f;  // metres of headway that count as moving
    // How often this agent squeezed past someone in its way.
    int squeezes() const { return squeezes_; }
    static constexpr float kSqueezeSeconds = 1.0f;
    static constexpr float kSqueezeDistance = 2.0f;
    static constexpr float kSqueezeLook = 3.0f;  // metres ahead a character counts as in the way
    static constexpr float kCloseToGoal = 4.0f;  // metres from the destination

    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& in) const override;

  private:
    friend class NavCrowd;
    void Place(NavCrowd& crowd, glm::vec3 at);  // (re)joins the crowd at a point
    void Leave(NavCrowd& crowd);
    void PushParams() const;
    void RequestWalk();  // queues the walk to destination_ / targetPoly_
    void PlanWalk();     // plans it, when its turn comes
    void AfterUpdate(float dt);
    bool WantsToWalk() const;
    void WatchForStuck(float dt);
    bool SomeoneInTheWay() const;
    bool Overlapping() const;  // touching another agent
    void SetSqueezing(bool on);
    void SetHeld(bool on);

    NavCrowd* crowd_ = nullptr;
    int index_ = -1;  // in the crowd
    glm::vec3 destination_{0.0f};
    glm::vec3 asked_{0.0f};  // the point last given to SetDestination, before snapping
    std::uint64_t targetPoly_ = 0;
    bool hasTarget_ = false;
    bool hasPath_ = false;
    bool walkQueued_ = false;  // waiting in the crowd's planning queue
    float radius_ = 0.4f;
    float height_ = 1.8f;
    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    int quality_ = 3;
    bool stopped_ = false;
    // Stuck watch: where the current window started and how long it has run.
    glm::vec3 watchFrom_{0.0f};
    float watchSeconds_ = 0.0f;
    bool repathedLast_ = false;  // the last recovery planned anew; the next one warps
    int stuckRecoveries_ = 0;
    bool closeToGoal_ = false;  // within kCloseToGoal of its destination (a weaker push)
    bool held_ = false;         // no headway for kSqueezeSeconds (a weaker push too)
    bool squeezing_ = false;
    glm::vec3 squeezeFrom_{0.0f};
    int squeezes_ = 0;
    unsigned writtenVersion_ = 0;
};

}  // namespace eng
