#pragma once
#include "engine/core/Core.h"

namespace vornet::world {

// A sliding door leaf: moves between where it stood when it first ran (`StrPos`) and the
// position of `EndPosObj` as `count` goes from 0 (closed) to 1 (open). Opens in 1/3 s and
// closes in 1 s. It moves only while a camera draws it, so headless runs keep doors still.
class DoorMove : public eng::Component {
  public:
    eng::Handle<eng::GameObject> EndPosObj;
    glm::vec3 StrPos{0.0f};
    float count = 0.0f;
    bool EndFlag = false;  // kept for the door's data; the door logic never reads it
    int MoveMode = 0;      // 0 idle, 1 opening, 2 closing

    // Starts opening from idle or closing (a closing leaf turns round where it is).
    bool OpenDoor();
    // Starts closing from idle only; a leaf still opening ignores it.
    bool CloseDoor();
    void OnWillRenderObject() override;
    void Inspect(eng::Inspector& in) const override;

  private:
    bool started_ = false;
};

}  // namespace vornet::world
