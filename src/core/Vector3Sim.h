#pragma once
#include <glm/glm.hpp>

namespace vornet {

// A position as stored in save records: double components, so the JSON form keeps every
// digit the game wrote.
struct Vector3Sim {
    double x = 0, y = 0, z = 0;
    Vector3Sim() = default;
    Vector3Sim(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    explicit Vector3Sim(glm::vec3 v) : x(v.x), y(v.y), z(v.z) {}
    glm::vec3 ToVector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    bool operator==(const Vector3Sim&) const = default;
};

}  // namespace vornet
