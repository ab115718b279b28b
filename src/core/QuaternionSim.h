#pragma once
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Math.h"

namespace vornet {

// A rotation as stored in save records: raw components x, y, z, w. The stored values need not
// be a unit quaternion ((0, 180, 0, 0) is a half turn about the vertical axis); ToQuaternion
// normalises, and all zeros mean no turn.
struct QuaternionSim {
    double x = 0, y = 0, z = 0, w = 0;
    QuaternionSim() = default;
    QuaternionSim(double x_, double y_, double z_, double w_) : x(x_), y(y_), z(z_), w(w_) {}
    explicit QuaternionSim(glm::quat q) : x(q.x), y(q.y), z(q.z), w(q.w) {}
    glm::quat ToQuaternion() const { return eng::math::QuatFromRaw(x, y, z, w); }
    bool operator==(const QuaternionSim&) const = default;
};

}  // namespace vornet
