// Ray, sphere and overlap queries of PhysicsWorld.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace {

// Rays longer than this are shortened: Bullet needs finite end points.
constexpr float kMaxQueryDistance = 100000.0f;

// An object without a Collider is turned down here, which is what lets the hit and overlap code
// use the user pointer of a result. The layer picks one bit of the mask: with mask 5 (binary 101),
// layer 2 gives 5 >> 2 = 1 and passes, while layer 1 gives 5 >> 1 = 2, whose lowest bit is 0, and
// fails.
bool Accepts(const btBroadphaseProxy* proxy, unsigned mask, QueryTriggers triggers) {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* c = static_cast<const Collider*>(o->getUserPointer());
    if (!c) return false;
    if (triggers == QueryTriggers::Ignore && c->isTrigger()) return false;
    return (mask >> c->layer()) & 1u;
}

// A Bullet result callback that only considers colliders on the mask (and triggers when asked).
template <class Base>
struct Filtered : Base {
    unsigned mask;
    QueryTriggers triggers;
    Filtered(const btVector3& a, const btVector3& b, unsigned m, QueryTriggers t)
        : Base(a, b), mask(m), triggers(t) {}
    // Replaces Bullet's own group and mask test, so the filter groups an object was added with
    // play no part in queries.
    bool needsCollision(btBroadphaseProxy* p) const override { return Accepts(p, mask, triggers); }
};
// Rays against boxes and other convex shapes by GJK: Bullet's default sub-simplex cast misses a
// large box's face by up to a centimetre (the town's ground is one box), and a character
// standing on a ray's hit would float or sink by that much.
template <class Base>
struct PreciseRay : Filtered<Base> {
    PreciseRay(const btVector3& a, const btVector3& b, unsigned m, QueryTriggers t)
        : Filtered<Base>(a, b, m, t) {
        // The flag is added to those already set. `this->` is needed because m_flags comes from a
        // base that depends on the template parameter.
        this->m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
};
using ClosestRay = PreciseRay<btCollisionWorld::ClosestRayResultCallback>;
using AllRays = PreciseRay<btCollisionWorld::AllHitsRayResultCallback>;
using ClosestSweep = Filtered<btCollisionWorld::ClosestConvexResultCallback>;

// Gathers colliders from single contact points, so one collider can be in `found` several times
// and in no useful order; OverlapSphere sorts and thins the list afterwards.
struct Overlaps : btCollisionWorld::ContactResultCallback {
    unsigned mask;
    QueryTriggers triggers;
    std::vector<Collider*> found;
    Overlaps(unsigned m, QueryTriggers t) : mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return Accepts(p, mask, triggers); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet also reports points where the surfaces are still slightly apart; a positive
        // distance is such a gap and does not count as an overlap.
        if (cp.getDistance() > 0.0f) return 0;
        // The probe may be on either side of the contact. It has no user pointer, so the null test
        // leaves just the collider it met.
        for (const btCollisionObjectWrapper* w : {w0, w1})
            if (auto* c = static_cast<Collider*>(w->getCollisionObject()->getUserPointer()))
                found.push_back(c);
        return 0;
    }
};

struct Ray {
    btVector3 from, to;
    glm::vec3 dir;
    float length;
};

// Gives nothing for input that cannot make a ray, including a direction too short to divide by. An
// infinite maxDistance is allowed and gets capped: direction (0, 0, 2) with infinity becomes dir
// (0, 0, 1) and length 100000. Callers multiply Bullet's hit fraction by `length` to get a
// distance.
std::optional<Ray> MakeRay(glm::vec3 origin, glm::vec3 direction, float maxDistance) {
    if (!math::IsFinite(origin) || !math::IsFinite(direction) || std::isnan(maxDistance))
        return std::nullopt;
    const float len = glm::length(direction);
    if (!(len > 1e-8f) || !(maxDistance > 0.0f)) return std::nullopt;
    const glm::vec3 d = direction / len;
    const float dist = std::min(maxDistance, kMaxQueryDistance);
    return Ray{bt::V(origin), bt::V(origin + d * dist), d, dist};
}

// The object must carry a Collider, since the pointer is dereferenced without a test; the Accepts
// filter ensures that for the callers here.
RaycastHit MakeHit(const btCollisionObject* o, const btVector3& point, const btVector3& normal,
                   float distance) {
    RaycastHit h;
    h.collider = static_cast<Collider*>(o->getUserPointer());
    h.gameObject = &h.collider->gameObject();
    h.point = bt::V(point);
    h.normal = math::SafeNormalize(bt::V(normal));
    h.distance = distance;
    return h;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction,
                                                float maxDistance, unsigned layerMask,
                                                QueryTriggers triggers) {
    const auto ray = MakeRay(origin, direction, maxDistance);
    if (!ray) return std::nullopt;
    // Comes after the input check, so a rejected ray costs no sync, and before the cast, so that
    // pending colliders and moved transforms are in the world.
    PrepareQuery();
    ClosestRay cb(ray->from, ray->to, layerMask, triggers);
    bullet().rayTest(ray->from, ray->to, cb);
    if (!cb.hasHit()) return std::nullopt;
    return MakeHit(cb.m_collisionObject, cb.m_hitPointWorld, cb.m_hitNormalWorld,
                   cb.m_closestHitFraction * ray->length);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                                 float maxDistance, unsigned layerMask,
                                                 QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    const auto ray = MakeRay(origin, direction, maxDistance);
    if (!ray) return hits;
    PrepareQuery();
    AllRays cb(ray->from, ray->to, layerMask, triggers);
    bullet().rayTest(ray->from, ray->to, cb);
    for (int i = 0; i < cb.m_collisionObjects.size(); ++i)
        hits.push_back(MakeHit(cb.m_collisionObjects[i], cb.m_hitPointWorld[i],
                               cb.m_hitNormalWorld[i], cb.m_hitFractions[i] * ray->length));
    // Equal distances are ordered by id, so the result does not depend on the order in which
    // Bullet visits objects.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance
                                        : a.collider->id() < b.collider->id();
    });
    // A mesh can be crossed several times; keep each collider's nearest hit.
    std::vector<RaycastHit> unique;
    // The list is sorted by now, so the first hit seen of a collider is its nearest: A at 2, B at
    // 3, A at 5 becomes A at 2, B at 3.
    for (const RaycastHit& h : hits)
        if (std::none_of(unique.begin(), unique.end(),
                         [&](const RaycastHit& u) { return u.collider == h.collider; }))
            unique.push_back(h);
    return unique;
}

// The distance returned is how far the sphere's centre travels, not how far away the contact point
// is. With radius 0.5, a wall 10 ahead and maxDistance 19, the fraction is about 0.5 and the
// distance about 9.5.
std::optional<RaycastHit> PhysicsWorld::SphereCast(glm::vec3 origin, float radius,
                                                   glm::vec3 direction, float maxDistance,
                                                   unsigned layerMask, QueryTriggers triggers) {
    const auto ray = MakeRay(origin, direction, maxDistance);
    if (!ray || !(radius > 0.0f) || !std::isfinite(radius)) return std::nullopt;
    PrepareQuery();
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ray->from),
        to(btQuaternion::getIdentity(), ray->to);
    ClosestSweep cb(ray->from, ray->to, layerMask, triggers);
    bullet().convexSweepTest(&sphere, from, to, cb);
    if (!cb.hasHit()) return std::nullopt;
    return MakeHit(cb.m_hitCollisionObject, cb.m_hitPointWorld, cb.m_hitNormalWorld,
                   cb.m_closestHitFraction * ray->length);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius,
                                                   unsigned layerMask, QueryTriggers triggers) {
    if (!math::IsFinite(center) || !(radius > 0.0f) || !std::isfinite(radius)) return {};
    PrepareQuery();
    btSphereShape sphere(radius);
    // The probe is not added to the world; the contact test needs no more than its shape and
    // transform. Both live on the stack until the call is done.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt::V(center)));
    Overlaps cb(layerMask, triggers);
    bullet().contactTest(&probe, cb);
    // std::unique drops just neighbouring duplicates, so the sort has to come first.
    std::sort(cb.found.begin(), cb.found.end(),
              [](const Collider* a, const Collider* b) { return a->id() < b->id(); });
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    return cb.found;
}

}  // namespace eng
