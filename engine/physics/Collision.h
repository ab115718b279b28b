#pragma once
#include <glm/glm.hpp>

namespace eng {

class Collider;
class GameObject;
class Rigidbody;

// A solid contact as seen from one side: `collider` is the other object's collider.
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;  // the other side's body, if it has one
    glm::vec3 point{0.0f};           // a contact point in world space
    glm::vec3 normal{0.0f};          // points from the other object toward this one
    glm::vec3 relativeVelocity{0.0f};
};

// The result of a ray or sphere cast.
struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

// Whether a query reports trigger volumes.
enum class QueryTriggers { Ignore, Collide };

// Every layer.
inline constexpr unsigned kAllLayers = 0xffffffffu;

}  // namespace eng
