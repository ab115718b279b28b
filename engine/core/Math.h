#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Maths helpers on GLM with the conventions the game's numbers assume: +Y up, +Z forward,
// +X right; Euler angles in degrees, applied Z first, then X, then Y (yaw last).
namespace eng::math {

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

glm::quat Euler(glm::vec3 degrees);
inline glm::quat Euler(float x, float y, float z) {
    return Euler(glm::vec3(x, y, z));
}
// Euler angles in 0..360 for each axis, inverse of Euler() away from gimbal lock.
glm::vec3 EulerAngles(glm::quat q);
glm::quat AngleAxis(float degrees, glm::vec3 axis);
// Rotation whose +Z points along forward and whose +Y is as close to up as possible.
// A zero forward gives identity.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});
// A quaternion from stored components; normalised, and all-zero means identity.
glm::quat QuatFromRaw(double x, double y, double z, double w);
float Angle(glm::quat a, glm::quat b);               // degrees between two rotations
glm::quat Slerp(glm::quat a, glm::quat b, float t);  // t clamped to 0..1
glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees);

float Lerp(float a, float b, float t);  // t clamped to 0..1
glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t);
float InverseLerp(float a, float b, float v);
float LerpAngle(float a, float b, float t);  // degrees, along the shorter way
float MoveTowards(float current, float target, float maxDelta);
glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistance);
float MoveTowardsAngle(float current, float target, float maxDelta);
float DeltaAngle(float current, float target);  // shortest difference in -180..180
float WrapAngle(float degrees);                 // into -180..180
float Repeat(float t, float length);
float Clamp01(float v);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);

float Angle(glm::vec3 from, glm::vec3 to);  // unsigned, degrees
float SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis);
glm::vec3 ProjectOnPlane(glm::vec3 v, glm::vec3 normal);
glm::vec3 SafeNormalize(glm::vec3 v);  // zero stays zero
bool IsFinite(glm::vec3 v);
bool IsFinite(glm::quat q);

}  // namespace eng::math
