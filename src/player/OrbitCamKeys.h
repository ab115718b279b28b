#pragma once
#include "engine/core/Core.h"

namespace vornet {

class OrbitCam;

// Turns and tilts the orbit camera from the shared pad record (the right stick, the camera
// drag area, and on desktop the mouse through the input map) and, with the look-around switch
// on, from the device's gyroscope (turning the phone turns the view). While the player holds the
// gun on foot, turning turns the player instead. Does nothing while the camera eases (Smoothing).
class OrbitCamKeys : public eng::Component {
  public:
    eng::Handle<eng::GameObject> Target;
    bool AllowRotate = true;
    float RotateSpeed = 100.0f;
    bool AllowTilt = true;
    float TiltSpeed = 50.0f;
    eng::Handle<OrbitCam> _orbitCamera;

    void Start() override;
    void Update() override;
    void Inspect(eng::Inspector& in) const override;
};

}  // namespace vornet
