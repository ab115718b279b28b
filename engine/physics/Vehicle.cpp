/*
 * Turns driver input into wheel forces on a Bullet raycast vehicle built on the object's
 * Rigidbody. SetInput only stores cleaned values; PreStep attaches the vehicle if needed and then
 * sets engine force, brake and steering for each wheel, and PostStep can take out roll after the
 * step. The Bullet objects live in `parts_`, which stays null until the Rigidbody has a dynamic
 * body. When that body goes away ForgetBody drops them, and a later PreStep builds them again. The
 * car and motorcycle classes differ only in their settings.
 */
#include "engine/physics/Vehicle.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {

// Wheel rays see solid colliders other than the vehicle itself.
class WheelRaycaster : public btVehicleRaycaster {
  public:
    // Both are borrowed: the world and the chassis must outlive the raycaster.
    WheelRaycaster(btDynamicsWorld& w, const btCollisionObject* self) : world_(w), self_(self) {}
    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        struct Cb : btCollisionWorld::ClosestRayResultCallback {
            const btCollisionObject* self;
            Cb(const btVector3& a, const btVector3& b, const btCollisionObject* s)
                : ClosestRayResultCallback(a, b), self(s) {}
            // Replaces Bullet's group and mask test. The chassis is skipped so that a wheel cannot
            // stand on its own vehicle, and objects without contact response, such as triggers, do
            // not count as ground.
            bool needsCollision(btBroadphaseProxy* p) const override {
                auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
                return o != self && o->hasContactResponse();
            }
        } cb(from, to, self_);
        world_.rayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        // Fraction of the ray from 0 to 1, from which Bullet works out the suspension length.
        result.m_distFraction = cb.m_closestHitFraction;
        // btRaycastVehicle only checks this pointer for null and treats whatever was hit as fixed
        // ground.
        return const_cast<btCollisionObject*>(cb.m_collisionObject);
    }

  private:
    btDynamicsWorld& world_;
    const btCollisionObject* self_;
};

}  // namespace

// Member order matters: members are destroyed in reverse, so the vehicle goes before the raycaster
// it points to. The chassis belongs to the Rigidbody and is not freed here.
struct Vehicle::Parts {
    btRigidBody* chassis = nullptr;
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<WheelRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
};

Vehicle::Vehicle(VehicleSettings settings) : settings_(std::move(settings)) {}
// Defined here because unique_ptr needs the complete Parts to delete it, and the header only
// declares it.
Vehicle::~Vehicle() = default;

// Out-of-range values are clamped and non-finite ones become 0: an accelerator of 1.7 gives 1, a
// brake of -0.5 gives 0, and infinity gives 0, not 1.
void Vehicle::SetInput(const VehicleInput& in) {
    auto clean = [](float v, float lo) {
        return std::isfinite(v) ? std::clamp(v, lo, 1.0f) : 0.0f;
    };
    input_.accelerator = clean(in.accelerator, -1.0f);
    input_.brake = clean(in.brake, 0.0f);
    input_.steering = clean(in.steering, -1.0f);
    input_.handbrake = in.handbrake;
}

void Vehicle::OnEnable() {
    PhysicsOf(*this).Register(*this);
}

void Vehicle::OnDisable() {
    // The world is looked up and may be absent, in which case there is nothing to leave.
    if (PhysicsWorld* w = scene().FindSystem<PhysicsWorld>()) w->Unregister(*this);
}

// Called at every step and cheap once attached. False means the body is not there yet or is
// kinematic; nothing has been changed then, so the next step simply tries again.
bool Vehicle::Attach(PhysicsWorld& w) {
    if (parts_) return true;
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (!rb || !rb->body() || rb->isKinematic()) return false;
    auto p = std::make_unique<Parts>();
    p->chassis = rb->body();
    p->tuning.m_suspensionStiffness = settings_.suspensionStiffness;
    p->tuning.m_suspensionCompression = settings_.suspensionCompression;
    p->tuning.m_suspensionDamping = settings_.suspensionDamping;
    p->tuning.m_frictionSlip = settings_.frictionSlip;
    p->raycaster = std::make_unique<WheelRaycaster>(w.bullet(), p->chassis);
    p->vehicle = std::make_unique<btRaycastVehicle>(p->tuning, p->chassis, p->raycaster.get());
    // Right is x, up is y and forward is z, matching the axes used for the wheels below and in
    // PostStep.
    p->vehicle->setCoordinateSystem(0, 1, 2);
    // Engine force does not wake a body, so a chassis that fell asleep while parked would not
    // drive off.
    p->chassis->setActivationState(DISABLE_DEACTIVATION);
    // Wheel points are given in object space; the body's frame sits at the collider's centre.
    const glm::vec3 offset = rb->shapeCollider()->center() * transform().lossyScale();
    // With a collider centre at y 0.5 and a scale of 2 the offset is 1, so a wheel at y 0 lands at
    // y -1 in the body's frame. Wheels are added in settings order because PreStep uses one index
    // for both lists.
    for (const WheelSpec& s : settings_.wheels) {
        btWheelInfo& wi = p->vehicle->addWheel(
            bt::V(s.connection * transform().lossyScale() - offset), btVector3(0, -1, 0),
            btVector3(-1, 0, 0), settings_.suspensionRest, s.radius, p->tuning, s.steered);
        // Scales the height at which side friction acts; at 0 it pushes level with the centre of
        // mass and cannot tip the vehicle.
        wi.m_rollInfluence = settings_.rollInfluence;
    }
    w.bullet().addVehicle(p->vehicle.get());
    parts_ = std::move(p);
    return true;
}

// The world keeps a raw pointer to the vehicle, so it is removed there before it is freed.
void Vehicle::Detach(PhysicsWorld& w) {
    if (!parts_) return;
    w.bullet().removeVehicle(parts_->vehicle.get());
    parts_.reset();
}

// The vehicle points straight at its chassis and must not be stepped once that body is gone. Other
// bodies are ignored.
void Vehicle::ForgetBody(PhysicsWorld& w, btRigidBody* body) {
    if (parts_ && parts_->chassis == body) Detach(w);  // re-made at the next step
}

void Vehicle::PreStep(PhysicsWorld& w, float /*dt*/) {
    if (!isActiveAndEnabled() || !Attach(w)) return;
    btRaycastVehicle& v = *parts_->vehicle;
    int driven = 0;
    for (const WheelSpec& s : settings_.wheels)
        driven += s.driven;
    // Split evenly: half accelerator with a force of 3000 and two driven wheels gives 750 each. No
    // driven wheels means no force and no division by zero.
    const float engine = driven ? input_.accelerator * settings_.engineForce / driven : 0.0f;
    float brake = input_.brake * settings_.brakeForce;
    // Applies only when both pedals are exactly 0, so the slightest accelerator input releases it.
    if (input_.accelerator == 0.0f && input_.brake == 0.0f) brake = settings_.rollingBrake;
    const float steer = input_.steering * settings_.maxSteerDegrees * math::kDeg2Rad;
    for (int i = 0; i < v.getNumWheels(); ++i) {
        const WheelSpec& s = settings_.wheels[i];
        v.applyEngineForce(s.driven ? engine : 0.0f, i);
        const bool hand = input_.handbrake && !s.steered;
        // The larger force wins, so the handbrake never weakens the foot brake: with the default
        // forces and full brake, steered wheels get 120 and the others 300.
        v.setBrake(hand ? std::max(brake, settings_.handbrakeForce) : brake, i);
        v.setSteeringValue(s.steered ? steer : 0.0f, i);
    }
    if (jumpRequested_) {
        // Cleared even in the air, so a jump pressed there is lost instead of firing on landing.
        jumpRequested_ = false;
        if (grounded()) {
            btRigidBody* c = parts_->chassis;
            c->setLinearVelocity(c->getLinearVelocity() + btVector3(0, settings_.jumpSpeed, 0));
        }
    }
}

// Runs after the step, because the solver may have rolled the body during it.
void Vehicle::PostStep(float /*dt*/) {
    if (!parts_ || !settings_.keepUpright) return;
    btRigidBody* c = parts_->chassis;
    btTransform x = c->getWorldTransform();
    const glm::quat r = bt::Q(x.getRotation());
    const glm::vec3 fwd = r * glm::vec3(0, 0, 1);
    // Keep heading and pitch, drop the roll.
    x.setRotation(bt::Q(math::LookRotation(fwd, {0, 1, 0})));
    c->setWorldTransform(x);
    // The motion state keeps its own transform; without this its readers would still see the
    // rolled pose.
    if (btMotionState* m = c->getMotionState()) m->setWorldTransform(x);
    const glm::vec3 w = bt::V(c->getAngularVelocity());
    // Removes only the spin about the forward axis: with forward along z, (0, 2, 3) becomes (0, 2,
    // 0). Otherwise the roll would build up again in the next step.
    c->setAngularVelocity(bt::V(w - glm::dot(w, fwd) * fwd));
}

// Negative when rolling backwards. It needs only the Rigidbody, so it works before the vehicle is
// attached.
float Vehicle::forwardSpeed() const {
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (!rb) return 0.0f;
    return glm::dot(rb->velocity(), transform().forward());
}

// Reads the contacts of Bullet's last wheel update, so it is false until a step has run with the
// vehicle attached.
bool Vehicle::grounded() const {
    if (!parts_) return false;
    for (int i = 0; i < parts_->vehicle->getNumWheels(); ++i)
        if (parts_->vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact) return true;
    return false;
}

// Falls back to the object's position when not attached or when the index is out of range.
glm::vec3 Vehicle::wheelPosition(std::size_t i) const {
    if (!parts_ || i >= std::size_t(parts_->vehicle->getNumWheels())) return transform().position();
    // Passing false takes the body's own transform instead of the motion state's.
    parts_->vehicle->updateWheelTransform(int(i), false);
    return bt::V(parts_->vehicle->getWheelInfo(int(i)).m_worldTransform.getOrigin());
}

void Vehicle::Inspect(Inspector& in) const {
    in.Field("accelerator", input_.accelerator);
    in.Field("brake", input_.brake);
    in.Field("steering", input_.steering);
    in.Field("handbrake", input_.handbrake);
    in.Field("speed", forwardSpeed());
    in.Field("grounded", grounded());
}

// Presets --------------------------------------------------------------------------------------

VehicleSettings CarController::DefaultSettings() {
    VehicleSettings s;
    for (float z : {1.3f, -1.3f})
        for (float x : {-0.8f, 0.8f})
            s.wheels.push_back({{x, 0.0f, z}, 0.35f, z > 0, z < 0});
    return s;
}
// DefaultSettings is static, so it can be called before the base class is constructed.
CarController::CarController() : Vehicle(DefaultSettings()) {}

VehicleSettings MotorcycleController::DefaultSettings() {
    VehicleSettings s;
    s.wheels.push_back({{0.0f, 0.0f, 0.8f}, 0.33f, true, false});
    s.wheels.push_back({{0.0f, 0.0f, -0.8f}, 0.33f, false, true});
    s.engineForce = 1200.0f;
    s.brakeForce = 60.0f;
    s.handbrakeForce = 120.0f;
    // Side friction then gives no roll, which leaves less for the keepUpright correction in
    // PostStep to undo.
    s.rollInfluence = 0.0f;
    s.keepUpright = true;
    return s;
}
MotorcycleController::MotorcycleController() : Vehicle(DefaultSettings()) {}

}  // namespace eng
