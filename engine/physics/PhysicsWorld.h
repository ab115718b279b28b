#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/DebugLines.h"
#include "engine/core/FrameSystem.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMatrix.h"

class btDiscreteDynamicsWorld;
class btCollisionWorld;

namespace eng {

class Scene;
class Collider;
class FixedJoint;
class Vehicle;

// The scene's Bullet world. Stepped once per fixed step after FixedUpdate: it takes the
// transforms game code moved, steps, writes dynamic bodies back to their transforms and then
// delivers trigger enter/stay/exit and collision enter to every component of both objects,
// once per pair per step, in a fixed order.
class PhysicsWorld : public FrameSystem {
  public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    void PhysicsStep(float fixedDt) override;

    glm::vec3 gravity() const { return gravity_; }
    void SetGravity(glm::vec3 g);
    LayerMatrix& layers() { return layers_; }

    // Queries. Directions need not be normalised; a zero direction or a non-finite input finds
    // nothing. Triggers are seen only with QueryTriggers::Collide.
    std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                      unsigned layerMask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Ignore);
    // Every collider along the ray, nearest first, one hit per collider.
    std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                       unsigned layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Ignore);
    std::optional<RaycastHit> SphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                         float maxDistance, unsigned layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Ignore);
    // Colliders touching the sphere, in creation order.
    std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius,
                                         unsigned layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Ignore);

    // Takes transforms moved by game code into the world now. Steps and the first query of
    // each frame do this by themselves.
    void SyncTransforms();

    // Collider outlines (green solid, yellow trigger) and joints (blue).
    void DebugDraw(DebugLines& out);

    std::size_t colliderCount() const { return colliders_.size(); }
    // For benchmarks and engine code that needs Bullet directly.
    btDiscreteDynamicsWorld& bullet();

    // Called by the components.
    void Register(Collider& c);
    void Unregister(Collider& c);
    void MarkDirty(Collider& c);
    void Register(FixedJoint& j);
    void Unregister(FixedJoint& j);
    void Register(Vehicle& v);
    void Unregister(Vehicle& v);
    // Builds what is pending (colliders, bodies) so that a component can reach its body now.
    void Flush();

  private:
    struct Pair {
        std::uint64_t key;
        Collider* a;
        Collider* b;
        bool trigger;
        bool operator<(const Pair& o) const { return key < o.key; }
    };
    struct Impl;

    void PrepareQuery();
    void Build(Collider& c);
    void Teardown(Collider& c);
    void PushMoved();
    void PullDynamic();
    void CollectPairs(std::vector<Pair>& out) const;
    void DeliverEvents(std::vector<Pair>& current);
    void CheckJoints();

    Scene& scene_;
    std::unique_ptr<Impl> impl_;
    LayerMatrix layers_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::vector<Collider*> colliders_;  // registered, in registration order
    std::vector<Collider*> dirty_;
    std::vector<Pair> pairs_;  // touching pairs of the last step, sorted by key
    std::vector<FixedJoint*> joints_;
    std::vector<Vehicle*> vehicles_;
    std::int64_t syncedFrame_ = -1;
    float lastStep_ = 0.02f;
    bool stepping_ = false;
};

// The PhysicsWorld of the component's scene (made on first use).
PhysicsWorld& PhysicsOf(const class Component& c);

}  // namespace eng
