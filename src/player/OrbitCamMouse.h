#pragma once
#include "engine/core/Core.h"

namespace vornet {

class OrbitCam;
class CameraMode;

// The desktop mouse on the orbit camera. While the orbit button (the right one) is held the
// cursor is locked and hidden, and the mouse's motion turns and tilts the camera: it reaches
// the shared pad record through the input map's right-stick axes, which OrbitCamKeys applies,
// so it is not added a second time here. The wheel steps through the user's distance presets:
// forward nearer (long, middle, short), backward farther.
class OrbitCamMouse : public eng::Component {
  public:
    int MouseOrbitButton = 3;  // SDL's right button
    bool AlwaysOrbit = false;
    bool LockCursorOnMouseDown = true;
    eng::Handle<OrbitCam> _orbitCamera;
    eng::Handle<CameraMode> cameraMode;

    // The preset of the user's cycle one wheel notch away (`notches` > 0 nearer).
    static int WheelPreset(int current, float notches);

    void Start() override;
    void Update() override;
    void Inspect(eng::Inspector& in) const override;

  private:
    bool locked_ = false;
};

}  // namespace vornet
