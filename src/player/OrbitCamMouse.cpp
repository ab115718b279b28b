/*
 * Each frame the orbit button decides whether the cursor is locked, and the wheel picks a
 * neighbouring distance preset that is handed to CameraMode. Start fills the two handles only
 * where none was assigned. Without a CameraMode just the wheel is ignored.
 */
#include "src/player/OrbitCamMouse.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "src/player/CameraMode.h"
#include "src/player/OrbitCam.h"

namespace vornet {

// Only the sign of `notches` counts, so 3.0 from 2 still gives 3. The ends clamp instead of
// wrapping: 3 stays 3 on a forward notch.
int OrbitCamMouse::WheelPreset(int current, float notches) {
    // The cycle's presets from far to near: 1 long, 2 middle, 3 short; 0 (none yet) is middle.
    const int from = current >= 1 && current <= 3 ? current : 2;
    if (notches > 0.0f) return std::min(from + 1, 3);
    if (notches < 0.0f) return std::max(from - 1, 1);
    return from;
}

void OrbitCamMouse::Start() {
    if (!_orbitCamera) _orbitCamera = GetComponent<OrbitCam>();
    if (!cameraMode) cameraMode = GetComponent<CameraMode>();
}

void OrbitCamMouse::Update() {
    eng::Input* in = engine().GetSystem<eng::Input>();
    if (!in || !_orbitCamera) return;
    const bool orbit = AlwaysOrbit || in->GetMouseButton(MouseOrbitButton);
    // `locked_` holds the last state sent, so the cursor calls run only when the state changes.
    if (LockCursorOnMouseDown && orbit != locked_) {
        locked_ = orbit;
        in->SetCursorLocked(orbit);
        in->SetCursorVisible(!orbit);
    }
    if (CameraMode* mode = cameraMode.get()) {
        const float wheel = in->GetAxis("Mouse ScrollWheel");
        if (wheel != 0.0f) {
            const int next = WheelPreset(mode->m_CameraMode, wheel);
            if (next != mode->m_CameraMode) {
                mode->m_CameraMode = next;
                mode->SetCameraMode(next);
            }
        }
    }
}

void OrbitCamMouse::Inspect(eng::Inspector& in) const {
    in.Field("MouseOrbitButton", MouseOrbitButton);
    in.Field("AlwaysOrbit", AlwaysOrbit);
    in.Field("LockCursorOnMouseDown", LockCursorOnMouseDown);
}

}  // namespace vornet
