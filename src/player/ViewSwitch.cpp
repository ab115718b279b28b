/*
 * Switches one camera object between following the player and flying over the town, by enabling
 * one set of components and disabling the other. Start applies the stored flag and F4 flips it.
 */
#include "src/player/ViewSwitch.h"

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "src/player/CameraMode.h"
#include "src/player/OrbitCam.h"
#include "src/player/OrbitCamKeys.h"
#include "src/player/OrbitCamMouse.h"
#include "src/world/FlyOverCamera.h"

namespace vornet {

void ViewSwitch::Set(bool on) {
    flyOver = on;
    // Each component is optional; one that is absent is skipped and the rest still switch.
    if (auto* f = GetComponent<world::FlyOverCamera>()) f->SetEnabled(on);
    if (auto* c = GetComponent<OrbitCam>()) c->SetEnabled(!on);
    if (auto* c = GetComponent<OrbitCamKeys>()) c->SetEnabled(!on);
    if (auto* c = GetComponent<OrbitCamMouse>()) c->SetEnabled(!on);
    if (auto* c = GetComponent<CameraMode>()) c->SetEnabled(!on);
    if (auto* lens = GetComponent<eng::Camera>()) lens->nearClip = on ? kFlyOverNear : kFollowNear;
}

void ViewSwitch::Update() {
    const eng::Input* in = engine().GetSystem<eng::Input>();
    if (in && in->GetKeyDown(SDL_SCANCODE_F4)) Set(!flyOver);
}

}  // namespace vornet
