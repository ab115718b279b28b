/*
 * Turns pad and gyroscope input into yaw and tilt for OrbitCam. Each Update joins the two sources
 * into one rate per axis, scales it by speed and frame time, and adds it to the requested Rotation
 * and Tilt. OrbitCam wraps and limits those values in its LateUpdate, so no limits are applied
 * here.
 */
#include "src/player/OrbitCamKeys.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "src/player/OrbitCam.h"
#include "src/player/Pad.h"

namespace vornet {

void OrbitCamKeys::Start() {
    if (!_orbitCamera) _orbitCamera = GetComponent<OrbitCam>();
}

void OrbitCamKeys::Update() {
    OrbitCam* cam = _orbitCamera.get();
    // While OrbitCam is smoothing, this input is ignored altogether.
    if (!Target || !cam || cam->Smoothing) return;
    const float dt = time().deltaTime;
    // The gyroscope's rate (radians per second about the device's axes) reads 0 while its
    // look-around switch is off or the device has none.
    const eng::Input* input = engine().GetSystem<eng::Input>();
    const glm::vec3 gyro = input ? input->gyroRate() : glm::vec3(0.0f);
    if (AllowRotate) {
        const float rx = Pad::values.m_RotationX - gyro.y;
        if (std::fabs(rx) > 0.001f) {
            eng::GameObject* p = cam->Player.get();
            // With the gun aimed, the yaw turns the player instead of the camera. A player
            // attached to a parent object is not turned, and the camera takes the yaw as usual.
            if (p && cam->playerAimsGun && cam->playerAimsGun(*p) && !p->transform().parent())
                p->transform().Rotate({0.0f, rx * RotateSpeed * dt, 0.0f});
            else
                cam->Rotation += rx * RotateSpeed * dt;
        }
    }
    if (AllowTilt) {
        // The gyroscope counts double for tilt: a pad value of 0.5 with a gyro.x of 0.1 gives 0.3.
        const float ry = Pad::values.m_RotationY - 2.0f * gyro.x;
        if (std::fabs(ry) > 0.001f) cam->Tilt += ry * TiltSpeed * dt;
    }
}

void OrbitCamKeys::Inspect(eng::Inspector& in) const {
    in.Field("AllowRotate", AllowRotate);
    in.Field("RotateSpeed", RotateSpeed);
    in.Field("AllowTilt", AllowTilt);
    in.Field("TiltSpeed", TiltSpeed);
}

}  // namespace vornet
