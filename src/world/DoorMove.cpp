/*
 * A request only sets `MoveMode`; the render callback does the moving, advancing `count` by frame
 * time and placing the leaf between its first position and the end marker. Reaching either end
 * clamps `count` and returns the mode to idle, which is what lets CloseDoor be accepted.
 */
#include "src/world/DoorMove.h"

namespace vornet::world {

bool DoorMove::OpenDoor() {
    if (MoveMode != 0 && MoveMode != 2) return false;
    MoveMode = 1;
    return true;
}

bool DoorMove::CloseDoor() {
    if (MoveMode != 0) return false;
    MoveMode = 2;
    return true;
}

void DoorMove::OnWillRenderObject() {
    // The closed position is read before the first move can shift the leaf.
    if (!started_) {
        started_ = true;
        StrPos = transform().position();
    }
    if (MoveMode == 0) return;
    const float dt = engine().time().deltaTime;
    if (MoveMode == 1) {
        count += 3.0f * dt;
        if (count > 1.0f) {
            count = 1.0f;
            MoveMode = 0;
        }
    } else {
        count -= dt;
        if (count < 0.0f) {
            count = 0.0f;
            MoveMode = 0;
        }
    }
    if (eng::GameObject* end = EndPosObj.get())
        transform().SetPosition(eng::math::Lerp(StrPos, end->transform().position(), count));
}

void DoorMove::Inspect(eng::Inspector& in) const {
    in.Field("StrPos", StrPos);
    in.Field("count", count);
    in.Field("EndFlag", EndFlag);
    in.Field("MoveMode", MoveMode);
}

}  // namespace vornet::world
