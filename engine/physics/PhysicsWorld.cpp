/*
 * Mirrors the scene's colliders into a Bullet world, steps it and turns the contacts it finds into
 * trigger and collision callbacks. Changes to a collider are queued by MarkDirty and built later
 * by Flush, while plain movement is noticed in PushMoved by comparing transform versions. A step
 * takes in game changes, simulates, writes dynamic poses back, then compares this step's touching
 * pairs with pairs_ to choose the events. Colliders, joints and vehicles are held as raw pointers,
 * so they must be unregistered before they are destroyed. Callbacks can change these lists, so
 * events carry handles and go out once the lists are up to date.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerBoxCapsule.h"
#include "engine/physics/Vehicle.h"

namespace eng {

namespace {

// Contacts closer than this count as touching; Bullet keeps points a little apart as well.
constexpr float kTouchDistance = 0.005f;

// Build stores the Collider as the user pointer of the objects it adds. An object that carries no
// pointer gives null, which callers have to handle.
Collider* ColliderOf(const btCollisionObject* o) {
    return o ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
}

// Colliders that belong to one body never pair: the same object, or both under the same
// Rigidbody (a body and a trigger that rides on it).
bool SameBody(const Collider& a, const Collider& b) {
    if (&a.gameObject() == &b.gameObject()) return true;
    Rigidbody* ra = a.gameObject().GetComponentInParent<Rigidbody>();
    // The test of ra matters: two unrelated colliders with no Rigidbody above them both yield null
    // and must not count as one body.
    return ra && ra == b.gameObject().GetComponentInParent<Rigidbody>();
}

// Bullet flags kinematic bodies as static too; only truly fixed objects count here.
bool IsFixed(const btCollisionObject& o) {
    return o.isStaticObject() && !o.isKinematicObject();
}

// A fixed solid and a solid that is not dynamic and keeps out of the level's contacts.
bool SkipsLevel(const btCollisionObject& fixed, const Collider& fc, const btCollisionObject& o,
                const Collider& oc) {
    // The rule is one-sided, so the filter calls it with the arguments both ways round. A
    // kinematic solid with levelContacts() off makes no pair with a fixed solid wall, yet it still
    // pairs with a dynamic crate or a trigger.
    return IsFixed(fixed) && !fc.isTrigger() && !oc.isTrigger() && !oc.levelContacts() &&
           o.isStaticOrKinematicObject();
}

// Takes the place of Bullet's group and mask test, whose defaults keep kinematic objects from
// pairing with static ones. Bullet asks when two bounding boxes start to overlap and then keeps
// the pair, so a later change to the LayerMatrix is not seen here for pairs that exist already.
struct PairFilter : btOverlapFilterCallback {
    const LayerMatrix* layers = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        // Level geometry against level geometry never matters.
        if (IsFixed(*o0) && IsFixed(*o1)) return false;
        Collider* c0 = ColliderOf(o0);
        Collider* c1 = ColliderOf(o1);
        // Without a Collider there is no layer to look up, so such an object pairs with anything,
        // apart from the fixed pairs refused above.
        if (!c0 || !c1) return true;
        if (SkipsLevel(*o0, *c0, *o1, *c1) || SkipsLevel(*o1, *c1, *o0, *c0)) return false;
        if (SameBody(*c0, *c1)) return false;
        return layers->Collides(c0->layer(), c1->layer());
    }
};

// A solid pair produces CollisionEnter and nothing afterwards; the other three kinds belong to
// pairs with a trigger.
enum class EventKind { Enter, Stay, Exit, CollisionEnter };

// Holds handles, not pointers: a callback run for an earlier event may destroy a collider that a
// later event names.
struct Event {
    EventKind kind;
    Handle<Collider> a, b;
};

}  // namespace

// Declaration order matters. The world keeps pointers to the dispatcher, broadphase, solver and
// configuration, so it has to be built after them and destroyed before them.
struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    // Receives Bullet's own box and capsule algorithm as the fallback for pairs it does not
    // measure itself.
    TriggerBoxCapsuleCreateFunc boxCapsule{
        config.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE)};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    // Kept from step to step: a town's characters stand in trigger zones, a few hundred
    // events every step, and growing fresh lists each step showed in profiles.
    std::vector<Event> events;
    std::vector<Pair> spare;  // the pairs of the step before last, for the next step to fill
};

PhysicsWorld& PhysicsOf(const Component& c) {
    return c.scene().System<PhysicsWorld>();
}

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>()) {
    impl_->filter.layers = &layers_;
    // Has to happen before the first collider is added, because a pair keeps the algorithm it was
    // given when it was first processed.
    impl_->boxCapsule.Install(impl_->dispatcher);
    impl_->world.getPairCache()->setOverlapFilterCallback(&impl_->filter);
    impl_->world.setGravity(bt::V(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
    // Unregister erases from vehicles_, so the loop walks a copy.
    for (Vehicle* v : std::vector<Vehicle*>(vehicles_))
        Unregister(*v);
    for (FixedJoint* j : joints_)
        j->Detach();
    for (Collider* c : colliders_) {
        Teardown(*c);
        // With no world set, a later Unregister of this collider returns at once and does not
        // touch the destroyed world. No exit events are sent on this path.
        c->world_ = nullptr;
    }
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() {
    return impl_->world;
}

void PhysicsWorld::SetGravity(glm::vec3 g) {
    gravity_ = g;
    impl_->world.setGravity(bt::V(g));
    // Bullet's setGravity also writes the new value into the active dynamic bodies, so those with
    // gravity switched off are put back to zero.
    for (Collider* c : colliders_)
        if (Rigidbody* rb = c->isBodyShape_ ? c->attachedRigidbody() : nullptr)
            if (!rb->useGravity() && rb->body()) rb->body()->setGravity(btVector3(0, 0, 0));
}

// Registration ---------------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& c) {
    if (c.world_ == this) return;
    c.world_ = this;
    // Unregister leaves dirty_ set, and MarkDirty ignores a collider that is already flagged.
    // Without this reset a collider that is registered again would never be queued.
    c.dirty_ = false;
    colliders_.push_back(&c);
    MarkDirty(c);
}

// Cheap to call repeatedly: the flag keeps a collider in dirty_ at most once, and several changes
// before the next Flush cost one rebuild.
void PhysicsWorld::MarkDirty(Collider& c) {
    if (c.world_ != this || c.dirty_) return;
    c.dirty_ = true;
    dirty_.push_back(&c);
}

void PhysicsWorld::Unregister(Collider& c) {
    if (c.world_ != this) return;
    // Exits go out while the collider still exists, so both sides can read it.
    std::vector<std::pair<Handle<Collider>, Handle<Collider>>> exits;
    // pairs_ holds raw pointers, so each pair that names this collider must go now. Solid pairs
    // are dropped silently, since they have no exit event.
    std::erase_if(pairs_, [&](const Pair& p) {
        if (p.a != &c && p.b != &c) return false;
        if (p.trigger) exits.emplace_back(p.a, p.b);
        return true;
    });
    std::erase(colliders_, &c);
    std::erase(dirty_, &c);
    const bool wasBody = c.isBodyShape_;
    Teardown(c);
    c.world_ = nullptr;
    c.dirty_ = true;
    // The loop also meets c itself, but MarkDirty skips it because its world_ is already null.
    if (wasBody)  // another collider on the object may take over the body
        for (Collider* other : c.gameObject().GetComponents<Collider>())
            MarkDirty(*other);
    auto send = [](GameObject& g, Collider& other) {
        const auto& comps = g.components();
        for (std::size_t i = 0; i < comps.size(); ++i)
            if (comps[i]->isActiveAndEnabled()) comps[i]->OnTriggerExit(other);
    };
    // Sent last, when the lists no longer mention c, so a callback may register, unregister or
    // query. The handles are tested each time because an earlier callback may have destroyed
    // either side.
    for (auto& [a, b] : exits) {
        if (!a || !b) continue;
        send(a->gameObject(), *b);
        send(b->gameObject(), *a);
    }
}

void PhysicsWorld::Register(FixedJoint& j) {
    if (std::find(joints_.begin(), joints_.end(), &j) == joints_.end()) joints_.push_back(&j);
}
void PhysicsWorld::Unregister(FixedJoint& j) {
    j.Detach();
    std::erase(joints_, &j);
}
void PhysicsWorld::Register(Vehicle& v) {
    if (std::find(vehicles_.begin(), vehicles_.end(), &v) == vehicles_.end())
        vehicles_.push_back(&v);
}
void PhysicsWorld::Unregister(Vehicle& v) {
    // Detach comes first, while the vehicle is still listed and this world can be passed to it.
    v.Detach(*this);
    std::erase(vehicles_, &v);
}

// Building bodies ------------------------------------------------------------------------------

namespace {
// The centre is scaled, then rotated, then added to the position. With centre (0,1,0), scale 2, no
// rotation and the transform at y = 3, the object sits at y = 5. PullDynamic applies the inverse,
// so the two must change together.
btTransform PoseOf(const Collider& c, glm::vec3 scale) {
    const Transform& t = c.transform();
    const glm::quat r = t.rotation();
    return btTransform(bt::Q(r), bt::V(t.position() + r * (c.center() * scale)));
}
}  // namespace

// Leaves pairs_ alone, so a collider that is only rebuilt and still touches the same trigger gets
// Stay, not Exit and Enter. moving_ survives as well.
void PhysicsWorld::Teardown(Collider& c) {
    if (!c.object_) return;
    if (c.isBodyShape_) {
        Rigidbody* rb = c.GetComponent<Rigidbody>();
        btRigidBody* body = btRigidBody::upcast(c.object_.get());
        // Joints and vehicles must let go of the body before it leaves the world and is freed.
        for (FixedJoint* j : joints_)
            j->ForgetBody(body);
        for (Vehicle* v : std::vector<Vehicle*>(vehicles_))
            v->ForgetBody(*this, body);
        if (rb && rb->body_ == body) {
            // Velocities are saved in the Rigidbody, so a rebuild in mid-flight does not lose
            // them.
            rb->velocity_ = bt::V(body->getLinearVelocity());
            rb->angularVelocity_ = bt::V(body->getAngularVelocity());
            rb->body_ = nullptr;
            rb->collider_ = nullptr;
        }
        impl_->world.removeRigidBody(body);
    } else {
        impl_->world.removeCollisionObject(c.object_.get());
    }
    // The Bullet object points at its motion state and shape, so it is freed before them.
    c.object_.reset();
    c.motion_.reset();
    c.shape_.reset();
    c.isBodyShape_ = false;
}

void PhysicsWorld::Build(Collider& c) {
    Teardown(c);
    c.dirty_ = false;
    const Transform& t = c.transform();
    const glm::vec3 scale = t.lossyScale();
    c.shape_ = c.MakeShape(scale);
    c.builtScale_ = scale;
    c.syncedVersion_ = t.version();
    if (!c.shape_) return;  // nothing to collide with (an empty mesh)

    Rigidbody* rb = c.isTrigger() ? nullptr : c.attachedRigidbody();
    // A Rigidbody takes one collider as its shape, the first one built. Further colliders fall
    // through to the plain collision object below.
    if (rb && rb->collider_ && rb->collider_ != &c) rb = nullptr;  // another collider is the shape
    if (rb && !rb->isKinematic() && !c.canBeDynamic()) {
        log::Warn("'{}': a mesh collider cannot move as a dynamic body; it stays static",
                  c.gameObject().name());
        rb = nullptr;
    }
    const btTransform pose = PoseOf(c, scale);
    if (rb) {
        // Bullet reads mass 0 as immovable. That is wanted for a kinematic body, but a dynamic one
        // given mass 0 gets 0.001 so that it still moves.
        const float mass = rb->isKinematic() ? 0.0f : std::max(rb->mass(), 1e-3f);
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) c.shape_->calculateLocalInertia(mass, inertia);
        c.motion_ = std::make_unique<btDefaultMotionState>(pose);
        // Given a motion state, Bullet takes the body's starting pose from it, so no separate
        // setWorldTransform is needed.
        btRigidBody::btRigidBodyConstructionInfo info(mass, c.motion_.get(), c.shape_.get(),
                                                      inertia);
        auto body = std::make_unique<btRigidBody>(info);
        if (rb->isKinematic()) {
            body->setCollisionFlags(body->getCollisionFlags() |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
            // Must precede addRigidBody, which puts a body flagged static to sleep, as mass 0
            // makes this one, unless deactivation is disabled.
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        // Adding a body can run PairFilter at once for whatever it overlaps, so the user pointer
        // and flags have to be in place by then.
        body->setUserPointer(&c);
        impl_->world.addRigidBody(body.get());
        rb->body_ = body.get();
        rb->collider_ = &c;
        // Comes after addRigidBody because that call overwrites a dynamic body's gravity with the
        // world's.
        rb->ApplyTo(*body);
        c.isBodyShape_ = true;
        c.object_ = std::move(body);
        return;
    }
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(c.shape_.get());
    obj->setWorldTransform(pose);
    // A collider starts out static and counts as moving once PushMoved has seen it move. Static
    // objects are cheaper, as PairFilter drops static against static.
    int flags =
        c.moving_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // Contacts are still found but push nothing. This flag also makes TriggerBoxCapsuleCreateFunc
    // choose its own algorithm.
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    if (c.moving_) obj->setActivationState(DISABLE_DEACTIVATION);
    obj->setUserPointer(&c);
    impl_->world.addCollisionObject(obj.get());
    c.object_ = std::move(obj);
}

void PhysicsWorld::Flush() {
    // Repeats until nothing is pending, so colliders marked during a build are built in the same
    // call. The dirty_ test skips those that were built or unregistered in the meantime.
    while (!dirty_.empty()) {
        std::vector<Collider*> todo;
        todo.swap(dirty_);
        for (Collider* c : todo)
            if (c->world_ == this && c->dirty_) Build(*c);
    }
}

void PhysicsWorld::PushMoved() {
    for (Collider* c : colliders_) {
        if (c->dirty_ || !c->object_) continue;
        const Transform& t = c->transform();
        if (t.version() == c->syncedVersion_) continue;
        const glm::vec3 scale = t.lossyScale();
        // The scale is baked into the shape, so a new scale needs a rebuild, while a new pose is
        // just copied across.
        if (scale != c->builtScale_) {
            if (!c->isBodyShape_) c->moving_ = true;
            Build(*c);
            continue;
        }
        c->syncedVersion_ = t.version();
        const btTransform pose = PoseOf(*c, scale);
        btCollisionObject* o = c->object_.get();
        if (c->isBodyShape_) {
            auto* body = btRigidBody::upcast(o);
            // Bullet reads a kinematic body's pose from its motion state at each step, so changing
            // the body alone would be undone.
            c->motion_->setWorldTransform(pose);
            body->setWorldTransform(pose);
            // A dynamic body is teleported: its interpolation pose moves too, and it wakes in case
            // its support is gone. A kinematic body keeps the old interpolation pose, because
            // Bullet derives its velocity from the difference: 0.1 units in a 0.02 s step gives 5
            // units per second.
            if (!body->isKinematicObject()) {
                body->setInterpolationWorldTransform(pose);
                body->activate(true);
            }
        } else {
            o->setWorldTransform(pose);
            if (!c->moving_) {
                // From now on it moves: re-adding lets it pair with static geometry.
                c->moving_ = true;
                impl_->world.removeCollisionObject(o);
                o->setCollisionFlags(
                    (o->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                    btCollisionObject::CF_KINEMATIC_OBJECT);
                o->setActivationState(DISABLE_DEACTIVATION);
                impl_->world.addCollisionObject(o);
            }
        }
        // A query may come before the next step, and it would miss the object if its bounding box
        // were still at the old place.
        impl_->world.updateSingleAabb(o);
    }
}

void PhysicsWorld::PullDynamic() {
    for (Collider* c : colliders_) {
        if (!c->isBodyShape_ || !c->object_) continue;
        auto* body = btRigidBody::upcast(c->object_.get());
        // Sleeping bodies have not moved, so their transforms and versions are left untouched.
        if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
        const btTransform& x = body->getWorldTransform();
        const glm::quat r = bt::Q(x.getRotation());
        Transform& t = c->transform();
        t.SetPositionAndRotation(bt::V(x.getOrigin()) - r * (c->center() * c->builtScale_), r);
        // Records our own write as already synced; otherwise the next PushMoved would take it for
        // a move by game code and wake the body.
        c->syncedVersion_ = t.version();
    }
}

void PhysicsWorld::SyncTransforms() {
    // Flush goes first because PushMoved passes over colliders that are still dirty or have no
    // object.
    Flush();
    PushMoved();
    syncedFrame_ = scene_.engine().time().frameCount;
}

void PhysicsWorld::PrepareQuery() {
    // A transform moved after the frame's first query is not noticed here; game code that needs it
    // sooner calls SyncTransforms.
    if (syncedFrame_ != scene_.engine().time().frameCount || !dirty_.empty()) SyncTransforms();
}

// The step ---------------------------------------------------------------------------------------

void PhysicsWorld::PhysicsStep(float dt) {
    // Written this way round so that NaN is refused along with zero and negative values.
    if (!(dt > 0.0f)) return;
    lastStep_ = dt;
    Flush();
    PushMoved();
    for (FixedJoint* j : joints_)
        j->Attach();
    for (Vehicle* v : std::vector<Vehicle*>(vehicles_))
        v->PreStep(*this, dt);
    // With zero substeps allowed, Bullet advances by exactly dt in a single step and keeps no
    // leftover time.
    impl_->world.stepSimulation(dt, 0, dt);
    for (Vehicle* v : std::vector<Vehicle*>(vehicles_))
        v->PostStep(dt);
    PullDynamic();
    syncedFrame_ = -1;  // children of moved bodies catch up before the next query
    for (FixedJoint* j : std::vector<FixedJoint*>(joints_))
        j->CheckBreak(dt);
    // Two buffers take turns: this one is filled, DeliverEvents swaps it with pairs_, and the old
    // pairs' storage comes back to be reused.
    std::vector<Pair> current = std::move(impl_->spare);
    current.clear();
    CollectPairs(current);
    DeliverEvents(current);
    impl_->spare = std::move(current);  // now the last step's pairs
}

void PhysicsWorld::CollectPairs(std::vector<Pair>& out) const {
    btCollisionDispatcher& d = impl_->dispatcher;
    const int n = d.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        bool touching = false;
        // A manifold can exist with no points, or with points that are still apart, so its mere
        // presence does not mean touching.
        for (int k = 0; k < m->getNumContacts() && !touching; ++k)
            touching = m->getContactPoint(k).getDistance() <= kTouchDistance;
        if (!touching) continue;
        Collider* a = ColliderOf(m->getBody0());
        Collider* b = ColliderOf(m->getBody1());
        if (!a || !b || a == b) continue;
        if (!layers_.Collides(a->layer(), b->layer())) continue;
        // Ordering by id gives a pair the same key whichever way round Bullet lists it. Ids 7 and
        // 3 become a = 3, b = 7 and key (3 << 32) | 7.
        if (a->id() > b->id()) std::swap(a, b);
        out.push_back(
            {(std::uint64_t(a->id()) << 32) | b->id(), a, b, a->isTrigger() || b->isTrigger()});
    }
    std::sort(out.begin(), out.end());
    // Two objects may share several manifolds, and the pair must still yield one event per step.
    // unique needs the sort above, and so does the merge in DeliverEvents.
    out.erase(std::unique(out.begin(), out.end(),
                          [](const Pair& x, const Pair& y) { return x.key == y.key; }),
              out.end());
}

namespace {

// Builds the collision as one side sees it. Without a manifold or contact points, point and normal
// keep their defaults.
Collision Describe(Collider& self, Collider& other, btPersistentManifold* m) {
    Collision c;
    c.collider = &other;
    c.gameObject = &other.gameObject();
    c.rigidbody = other.attachedRigidbody();
    if (m && m->getNumContacts() > 0) {
        const btManifoldPoint& p = m->getContactPoint(0);
        const bool selfIsB = ColliderOf(m->getBody1()) == &self;
        // Bullet's normal points from body1 toward body0.
        c.point = bt::V(selfIsB ? p.getPositionWorldOnB() : p.getPositionWorldOnA());
        // Either way the normal ends up pointing from the other object toward self.
        c.normal = bt::V(selfIsB ? -p.m_normalWorldOnB : p.m_normalWorldOnB);
    }
    auto velocityOf = [](const Collider& col) {
        const Rigidbody* rb = col.attachedRigidbody();
        return rb ? rb->velocity() : glm::vec3(0.0f);
    };
    // A collider without a Rigidbody counts as still. If self moves at (3,0,0) toward a wall, the
    // result is (-3,0,0).
    c.relativeVelocity = velocityOf(other) - velocityOf(self);
    return c;
}

// Bullet may list the two objects in either order, so both are tried. Null is possible, as an
// earlier callback may have rebuilt or removed a collider.
btPersistentManifold* FindManifold(btCollisionDispatcher& d, const Collider& a, const Collider& b) {
    for (int i = 0; i < d.getNumManifolds(); ++i) {
        btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        Collider* x = ColliderOf(m->getBody0());
        Collider* y = ColliderOf(m->getBody1());
        if ((x == &a && y == &b) || (x == &b && y == &a)) return m;
    }
    return nullptr;
}

}  // namespace

// Walks the old and new pairs together, both sorted by key. With old trigger keys {1,2} and new
// {2,3}, it queues Exit for 1, Stay for 2 and Enter for 3.
void PhysicsWorld::DeliverEvents(std::vector<Pair>& current) {
    // Taken out for the step: a callback may query the world, and the list stays this call's.
    std::vector<Event> events = std::move(impl_->events);
    events.clear();
    std::size_t i = 0, k = 0;
    while (i < pairs_.size() || k < current.size()) {
        if (k == current.size() || (i < pairs_.size() && pairs_[i].key < current[k].key)) {
            if (pairs_[i].trigger) events.push_back({EventKind::Exit, pairs_[i].a, pairs_[i].b});
            ++i;
        } else if (i == pairs_.size() || current[k].key < pairs_[i].key) {
            const Pair& p = current[k];
            events.push_back({p.trigger ? EventKind::Enter : EventKind::CollisionEnter, p.a, p.b});
            ++k;
        } else {
            const Pair &was = pairs_[i], &now = current[k];
            // A pair whose trigger state changed while touching is treated as ended and begun
            // anew, so a trigger that turns solid gives Exit and then CollisionEnter.
            if (was.trigger == now.trigger) {
                if (now.trigger) events.push_back({EventKind::Stay, now.a, now.b});
            } else {
                if (was.trigger) events.push_back({EventKind::Exit, was.a, was.b});
                events.push_back(
                    {now.trigger ? EventKind::Enter : EventKind::CollisionEnter, now.a, now.b});
            }
            ++i;
            ++k;
        }
    }
    std::swap(pairs_, current);  // `current` keeps the old pairs' storage for the next step

    for (const Event& e : events) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        // A callback earlier in this list may have disabled one side; its exit went out then.
        if (!a || !b) continue;
        // An Exit still goes out after a side is unregistered: its trigger pair has already left
        // pairs_, so Unregister did not send it.
        if (e.kind != EventKind::Exit && (a->world_ != this || b->world_ != this)) continue;
        for (int side = 0; side < 2; ++side) {
            Collider& self = side ? *b : *a;
            Collider& other = side ? *a : *b;
            GameObject& g = self.gameObject();
            Collision col;
            if (e.kind == EventKind::CollisionEnter)
                col = Describe(self, other, FindManifold(impl_->dispatcher, self, other));
            const auto& comps = g.components();
            // Indexed, with the size read again each time, because a callback may add components
            // and move the array's storage.
            for (std::size_t n = 0; n < comps.size(); ++n) {
                Component* c = comps[n].get();
                if (!c->isActiveAndEnabled()) continue;
                switch (e.kind) {
                    case EventKind::Enter:
                        c->OnTriggerEnter(other);
                        break;
                    case EventKind::Stay:
                        c->OnTriggerStay(other);
                        break;
                    case EventKind::Exit:
                        c->OnTriggerExit(other);
                        break;
                    case EventKind::CollisionEnter:
                        c->OnCollisionEnter(col);
                        break;
                }
            }
        }
    }
    // Clearing keeps the capacity, which is handed back for the next step.
    events.clear();
    impl_->events = std::move(events);
}

// Debug drawing ----------------------------------------------------------------------------------

void PhysicsWorld::DebugDraw(DebugLines& out) {
    for (Collider* c : colliders_)
        c->DebugDraw(out,
                     c->isTrigger() ? glm::vec4(1, 0.9f, 0.1f, 1) : glm::vec4(0.2f, 1, 0.3f, 1));
    for (FixedJoint* j : joints_)
        j->DebugDraw(out);
}

}  // namespace eng
