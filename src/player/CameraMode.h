#pragma once
#include <glm/glm.hpp>

#include "engine/core/Core.h"

namespace vornet {

class OrbitCam;

// The six camera distance presets: 1 long, 2 middle, 3 short (the user's cycle), 4 shooting,
// 5 super long, 6 the gun. A request eases the distance at 4 units per second and moves the
// look-at point (a child of the player) to the preset's offset.
class CameraMode : public eng::Component {
  public:
    eng::Handle<eng::GameObject> TargetObj;
    glm::vec3 NormalPos{0.0f, 1.3f, 0.0f};
    glm::vec3 ShotPos{0.0f, 1.5f, 0.0f};
    glm::vec3 GunPos{0.35f, 1.6f, 0.0f};
    eng::Handle<OrbitCam> orbitCamera;
    int m_CameraMode = 0;
    int m_Index = 0;
    float distance = 2.7f;
    float Short_distance = 1.0f;
    float Middle_distance = 2.7f;
    float Long_distance = 5.0f;
    float SuperLong_distance = 16.0f;
    float shooting_distance = 0.0f;
    float Gun_distance = 1.8f;

    void SetCameraMode(int index) { m_Index = index; }
    // The user's cycle: long, middle, short, long, ...
    void Add();
    // The distance and look-at offset of a preset (1..6); false for other numbers.
    bool Preset(int index, float& dist, glm::vec3& offset) const;

    void Start() override;
    void Update() override;
    void Inspect(eng::Inspector& in) const override;
};

}  // namespace vornet
