#pragma once
#include "engine/core/Core.h"

namespace vornet::world {

// A hinged door leaf: turns between its orientation when it first ran (`StrRot`) and the
// orientation of one of two end markers, one per side, as `count` goes from 0 to 1. Opens in
// 0.25 s and closes in 0.5 s, only while a camera draws it.
class DoorRot : public eng::Component {
  public:
    eng::Handle<eng::GameObject> EndRotObj, EndRotReverseObj;
    glm::quat StrRot{1.0f, 0.0f, 0.0f, 0.0f};
    float count = 0.0f;
    bool EndFlag = false;  // kept for the door's data; the door logic never reads it
    // 0 idle, 1 opening toward EndRotObj, 2 closing from it, 3 opening toward
    // EndRotReverseObj, 4 closing from it.
    int MoveMode = 0;

    // Restart from the closed orientation toward one side.
    void OpenDoor();
    void OpenDoorReverse();
    void CloseDoor();
    void CloseDoorReverse();
    // Opening, fully open, or standing exactly at an end marker's orientation.
    bool IsOpen() const;
    void OnWillRenderObject() override;
    void Inspect(eng::Inspector& in) const override;

  private:
    bool started_ = false;
};

}  // namespace vornet::world
