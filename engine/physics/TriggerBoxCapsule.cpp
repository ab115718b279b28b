/*
 * Gives Bullet a direct measurement for box against capsule when at least one of them is a
 * trigger. The create function, installed for both orders of the two shapes, picks the algorithm
 * for a pair, and solid pairs go on to the function it was given. At each step the algorithm
 * treats the capsule as a segment with a radius, gets the closest points from ClosestSegmentBox
 * and reports at most one contact. PhysicsWorld reads that contact from the manifold like any
 * other.
 */
#include "engine/physics/TriggerBoxCapsule.h"

#include <btBulletCollisionCommon.h>

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <cmath>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/SegmentBox.h"

namespace eng {

namespace {

const btBoxShape* BoxOf(const btCollisionObjectWrapper* w) {
    return w->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE
               ? static_cast<const btBoxShape*>(w->getCollisionShape())
               : nullptr;
}

const btCapsuleShape* CapsuleOf(const btCollisionObjectWrapper* w) {
    return w->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE
               ? static_cast<const btCapsuleShape*>(w->getCollisionShape())
               : nullptr;
}

class TriggerBoxCapsuleAlgorithm : public btActivatingCollisionAlgorithm {
  public:
    TriggerBoxCapsuleAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                               const btCollisionObjectWrapper* body0,
                               const btCollisionObjectWrapper* body1)
        : btActivatingCollisionAlgorithm(ci, body0, body1), manifold_(ci.m_manifold) {}

    ~TriggerBoxCapsuleAlgorithm() override {
        // A manifold passed in through the construction info belongs to someone else and is not
        // released here.
        if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
    }

    void processCollision(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                          btManifoldResult* result) override {
        if (!manifold_) {
            manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(),
                                                     body1->getCollisionObject());
            ownManifold_ = true;
        }
        result->setPersistentManifold(manifold_);
        // Only this step's answer: a trigger keeps no memory of earlier contacts.
        manifold_->clearManifold();
        const bool boxFirst = BoxOf(body0) != nullptr;
        const btCollisionObjectWrapper* boxW = boxFirst ? body0 : body1;
        const btCollisionObjectWrapper* capW = boxFirst ? body1 : body0;
        const BoxCapsuleContact c = MeasureBoxCapsule(*BoxOf(boxW), boxW->getWorldTransform(),
                                                      *CapsuleOf(capW), capW->getWorldTransform());
        // Points up to this threshold are stored even with a gap; PhysicsWorld applies its own,
        // fixed touch distance afterwards.
        if (c.distance > manifold_->getContactBreakingThreshold()) return;
        // Bullet wants the normal on body1, pointing toward body0, and the point on body1.
        if (boxFirst) {
            // The measured normal points from box to capsule, so it is reversed when the box is
            // body0. With the box's top at y = 1 and a gap of 0.2, the point on the capsule is at
            // y = 1.2.
            const glm::vec3 onCapsule = c.onBox + c.normal * c.distance;
            result->addContactPoint(bt::V(-c.normal), bt::V(onCapsule), c.distance);
        } else {
            result->addContactPoint(bt::V(c.normal), bt::V(c.onBox), c.distance);
        }
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        // 1 means the whole step passes without an earlier impact, so this pair never shortens a
        // motion.
        return 1.0f;
    }

    void getAllContactManifolds(btManifoldArray& out) override {
        if (manifold_ && ownManifold_) out.push_back(manifold_);
    }

  private:
    btPersistentManifold* manifold_;
    bool ownManifold_ = false;
};

}  // namespace

bool MeasurableBox(const btBoxShape& box) {
    const btVector3& inner = box.getHalfExtentsWithoutMargin();
    return inner.x() >= 0.0f && inner.y() >= 0.0f && inner.z() >= 0.0f;
}

BoxCapsuleContact MeasureBoxCapsule(const btBoxShape& box, const btTransform& boxPose,
                                    const btCapsuleShape& capsule, const btTransform& capsulePose) {
    // The capsule's core segment runs from tip to -tip; its radius comes in later as the margin.
    btVector3 tip(0, 0, 0);
    tip[capsule.getUpAxis()] = capsule.getHalfHeight();
    const btTransform rel = boxPose.inverseTimes(capsulePose);
    // ClosestSegmentBox needs half extents of at least zero, so a box that fails MeasurableBox is
    // clamped here.
    const glm::vec3 inner = glm::max(bt::V(box.getHalfExtentsWithoutMargin()), glm::vec3(0.0f));
    const SegmentBoxClosest near = ClosestSegmentBox(inner, bt::V(rel * tip), bt::V(rel * -tip));
    // Bullet rounds both shapes by their margins: the box's (4 cm unless set) and the
    // capsule's, which is its radius.
    const float margins = box.getMargin() + capsule.getMargin();
    glm::vec3 normal;
    float gap;
    if (near.distance > 0.0f) {
        normal = (near.onSegment - near.onBox) / near.distance;
        gap = near.distance;
    } else {
        // The segment is in the inner box: out through the nearest face.
        const glm::vec3 room = inner - glm::abs(near.onSegment);
        // With inner (1,2,1) and the point at (0.8,0,0), room is (0.2,2,1): the way out is +x and
        // gap is -0.2. Ties go to the lower axis.
        int axis = 0;
        for (int i = 1; i < 3; ++i)
            if (room[i] < room[axis]) axis = i;
        normal = glm::vec3(0.0f);
        normal[axis] = near.onSegment[axis] < 0.0f ? -1.0f : 1.0f;
        gap = -room[axis];
    }
    // In that example the point moves 0.2 along x and lands on the face at x = 1.
    const glm::vec3 onInner = near.distance > 0.0f
                                  ? near.onBox
                                  : near.onSegment + normal * (inner - glm::abs(near.onSegment));
    const btMatrix3x3& turn = boxPose.getBasis();
    BoxCapsuleContact out;
    // Zero or less means touching or overlapping. A gap of -0.2 with margins 0.04 and 0.3 gives
    // -0.54.
    out.distance = gap - margins;
    // A direction takes only the rotation, while the point below takes the full pose and is first
    // pushed out by the margin to the real surface.
    out.normal = bt::V(turn * bt::V(normal));
    out.onBox = bt::V(boxPose * bt::V(onInner + normal * box.getMargin()));
    return out;
}

// Runs when a pair first needs an algorithm, and the choice stays with the pair. PhysicsWorld
// makes a new object when it rebuilds a collider, so a changed trigger flag is read afresh.
btCollisionAlgorithm* TriggerBoxCapsuleCreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    const btBoxShape* box = BoxOf(body0) ? BoxOf(body0) : BoxOf(body1);
    const bool trigger = !body0->getCollisionObject()->hasContactResponse() ||
                         !body1->getCollisionObject()->hasContactResponse();
    if (!trigger || !box || !MeasurableBox(*box))
        return solids_->CreateCollisionAlgorithm(ci, body0, body1);
    // Bullet calls the destructor itself and returns the memory to the dispatcher, so it must be
    // allocated there and not with plain new.
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerBoxCapsuleAlgorithm));
    return new (mem) TriggerBoxCapsuleAlgorithm(ci, body0, body1);
}

// The dispatcher keeps the bare pointer and does not own it, so this object must not move or die
// while pairs are still being processed.
void TriggerBoxCapsuleCreateFunc::Install(btCollisionDispatcher& dispatcher) {
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, this);
    dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, this);
}

}  // namespace eng
