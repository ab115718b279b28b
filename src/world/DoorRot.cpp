/*
 * The four requests choose a mode, and the render callback turns the leaf by slerping from its
 * first orientation to that side's marker, with `count` as the fraction. Modes 1 and 2 use
 * EndRotObj, 3 and 4 EndRotReverseObj, so a close must name the side that was opened.
 */
#include "src/world/DoorRot.h"

namespace vornet::world {

void DoorRot::OpenDoor() {
    count = 0.0f;
    MoveMode = 1;
}
void DoorRot::OpenDoorReverse() {
    count = 0.0f;
    MoveMode = 3;
}
void DoorRot::CloseDoor() {
    // `count` is kept, so closing starts from wherever the leaf stands.
    MoveMode = 2;
}
void DoorRot::CloseDoorReverse() {
    MoveMode = 4;
}

bool DoorRot::IsOpen() const {
    // The exact comparison with 1 works because the clamp in OnWillRenderObject stores exactly
    // 1.0f.
    if (MoveMode == 1 || MoveMode == 3 || count == 1.0f) return true;
    // The leaf's second quaternion component (y, the turn about the hinge) against the markers'.
    const float y = transform().rotation().y;
    for (const auto* h : {&EndRotObj, &EndRotReverseObj})
        if (eng::GameObject* g = h->get(); g && g->transform().rotation().y == y) return true;
    return false;
}

void DoorRot::OnWillRenderObject() {
    if (!started_) {
        started_ = true;
        StrRot = transform().rotation();
    }
    if (MoveMode == 0) return;
    const float dt = engine().time().deltaTime;
    const bool opening = MoveMode == 1 || MoveMode == 3;
    eng::GameObject* end = (MoveMode <= 2 ? EndRotObj : EndRotReverseObj).get();
    count += opening ? 4.0f * dt : -2.0f * dt;
    if (count > 1.0f || count < 0.0f) {
        count = count > 1.0f ? 1.0f : 0.0f;
        MoveMode = 0;
    }
    if (end) transform().SetRotation(eng::math::Slerp(StrRot, end->transform().rotation(), count));
}

void DoorRot::Inspect(eng::Inspector& in) const {
    in.Field("count", count);
    in.Field("EndFlag", EndFlag);
    in.Field("MoveMode", MoveMode);
}

}  // namespace vornet::world
