#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

class btRigidBody;

namespace eng {

class PhysicsWorld;

// What a driver asks of a vehicle this step. Gameplay (the player riding, a police car) feeds
// it; the vehicle does the rest.
struct VehicleInput {
    float accelerator = 0.0f;  // -1 (reverse) .. 1
    float brake = 0.0f;        // 0 .. 1
    float steering = 0.0f;     // -1 (left) .. 1 (right)
    bool handbrake = false;
};

// The small interface gameplay drives vehicles through.
class VehicleControl {
  public:
    virtual ~VehicleControl() = default;
    virtual void SetInput(const VehicleInput& input) = 0;
    virtual void OnJump() = 0;
    virtual float forwardSpeed() const = 0;  // units per second along the vehicle's forward
    virtual bool grounded() const = 0;       // some wheel touches the ground
};

struct WheelSpec {
    glm::vec3 connection{0.0f};  // in the vehicle's object space, where the suspension starts
    float radius = 0.35f;
    bool steered = false;
    bool driven = false;
};

struct VehicleSettings {
    std::vector<WheelSpec> wheels;
    float engineForce = 3000.0f;    // at full accelerator, shared by the driven wheels
    float brakeForce = 120.0f;      // at full brake, on every wheel
    float handbrakeForce = 300.0f;  // on the wheels that are not steered
    float rollingBrake = 5.0f;      // engine braking when nothing is pressed
    float maxSteerDegrees = 30.0f;
    float jumpSpeed = 5.0f;  // upward velocity change of a jump
    float suspensionRest = 0.3f;
    float suspensionStiffness = 30.0f;
    float suspensionCompression = 4.4f;
    float suspensionDamping = 2.3f;
    float frictionSlip = 2.0f;
    float rollInfluence = 0.1f;
    bool keepUpright = false;  // two-wheelers: never roll over
};

// A Bullet raycast vehicle on its object's Rigidbody (which must be dynamic, with a solid
// collider for the chassis). Input is applied at each physics step.
class Vehicle : public Component, public VehicleControl {
  public:
    explicit Vehicle(VehicleSettings settings);
    ~Vehicle() override;

    void SetInput(const VehicleInput& input) override;
    const VehicleInput& input() const { return input_; }
    void OnJump() override { jumpRequested_ = true; }
    float forwardSpeed() const override;
    bool grounded() const override;
    const VehicleSettings& settings() const { return settings_; }
    std::size_t wheelCount() const { return settings_.wheels.size(); }
    glm::vec3 wheelPosition(std::size_t i) const;

    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& in) const override;

  private:
    friend class PhysicsWorld;
    bool Attach(PhysicsWorld& w);
    void Detach(PhysicsWorld& w);
    void ForgetBody(PhysicsWorld& w, btRigidBody* body);
    void PreStep(PhysicsWorld& w, float dt);
    void PostStep(float dt);

    VehicleSettings settings_;
    VehicleInput input_;
    bool jumpRequested_ = false;
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// A four-wheeled car: front wheels steer, rear wheels drive.
class CarController : public Vehicle {
  public:
    CarController();
    static VehicleSettings DefaultSettings();
};

// A motorcycle: one wheel front (steers), one rear (drives), kept upright.
class MotorcycleController : public Vehicle {
  public:
    MotorcycleController();
    static VehicleSettings DefaultSettings();
};

}  // namespace eng
