#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace eng {

class NavCrowd;

// A walker on the scene's navmesh. The crowd moves its object's transform each frame; moving
// the transform from game code puts the agent there (the nearest point on the mesh).
class NavMeshAgent : public Component {
  public:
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
    float radius = 0.4f;
    float height = 1.8f;
    float angularSpeed = 360.0f;  // degrees per second the object turns toward its walk
    bool updateRotation = true;

    // Puts the agent at the nearest mesh point to `position` and drops its path. False when
    // nothing of the mesh is near.
    bool Warp(glm::vec3 position);
    bool isOnNavMesh() const { return index_ >= 0; }

    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& in) const override;

  private:
    friend class NavCrowd;
    void Place(NavCrowd& crowd, glm::vec3 at);  // (re)joins the crowd at a point
    void Leave(NavCrowd& crowd);
    void PushParams() const;
    void AfterUpdate(float dt);

    NavCrowd* crowd_ = nullptr;
    int index_ = -1;  // in the crowd
    glm::vec3 destination_{0.0f};
    std::uint64_t targetPoly_ = 0;
    bool hasTarget_ = false;
    bool hasPath_ = false;
    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    bool stopped_ = false;
    unsigned writtenVersion_ = 0;
};

}  // namespace eng
