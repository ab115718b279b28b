#pragma once
// Bullet's narrow phase for a trigger box against a capsule; engine/physics internal.
//
// The characters walk through the classrooms' zone boxes all day, and Bullet's generic convex
// test (GJK, then EPA once the capsule is inside) costs far more than the question needs: does
// the capsule touch the box? That has an exact answer in closed form (the segment of the capsule
// against the box), so pairs where either side is a trigger use it. Pairs of two solids keep
// Bullet's own test: their contacts push bodies and report normals and depths.
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <LinearMath/btTransform.h>

#include <glm/glm.hpp>

class btBoxShape;
class btCapsuleShape;
class btCollisionDispatcher;
class btCollisionConfiguration;

namespace eng {

// A box and a capsule as Bullet's convex test sees them: the box's inner box (its half extents
// less the margin) rounded by the margin, the capsule's segment rounded by its radius.
struct BoxCapsuleContact {
    // Between the two surfaces; negative when they overlap (then only a rough depth).
    float distance = 0.0f;
    glm::vec3 normal{0, 1, 0};  // world, from the box toward the capsule
    glm::vec3 onBox{0};         // world, the box's surface point nearest the capsule
};
BoxCapsuleContact MeasureBoxCapsule(const btBoxShape& box, const btTransform& boxPose,
                                    const btCapsuleShape& capsule, const btTransform& capsulePose);

// Whether the closed form agrees with Bullet's convex test for this box: it does unless the box
// is thinner than twice its margin somewhere (Bullet's inner box is then inside out).
bool MeasurableBox(const btBoxShape& box);

// Makes the dispatcher use the closed form for box and capsule pairs with a trigger on either
// side, handing every other box and capsule pair to what the configuration had for them. It
// must outlive the dispatcher's use of it.
struct TriggerBoxCapsuleCreateFunc : btCollisionAlgorithmCreateFunc {
    explicit TriggerBoxCapsuleCreateFunc(btCollisionAlgorithmCreateFunc* solids)
        : solids_(solids) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
    void Install(btCollisionDispatcher& dispatcher);

  private:
    btCollisionAlgorithmCreateFunc* solids_;
};

}  // namespace eng
