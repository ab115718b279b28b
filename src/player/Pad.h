#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Inspector.h"

namespace vornet {

// The shared values, process-wide (see Pad), with their start values.
struct PadValues {
    float m_InputX = 0.0f;     // movement, right positive, -1..1
    float m_InputY = 0.0f;     // movement, forward positive, -1..1
    float m_RotationX = 0.0f;  // camera turn
    float m_RotationY = 0.0f;  // camera tilt
    bool bPressX = false;
    bool bPressY = false;
    bool bPressA = false;
};

// The one input record that the player, the camera and a ridden vehicle read: the touch
// controls write it through the operations below, the game-pad polling (GamePadPolling.h)
// writes the same values. The values are process-wide; one `Pad` component sits on the touch
// controls and clears them when it starts.
class Pad : public eng::Component {
  public:
    // The process-wide fields (src/platform/ProcessState.h).
    static PadValues values;

    static void Move(glm::vec2 v) {
        values.m_InputX = v.x;
        values.m_InputY = v.y;
    }
    static void MoveEnd() { Move({0.0f, 0.0f}); }
    static void Rotate(glm::vec2 v) {
        values.m_RotationX = v.x;
        values.m_RotationY = v.y;
    }
    static void RotateEnd() { Rotate({0.0f, 0.0f}); }
    static void OnPress_A() { values.bPressA = true; }
    static void OnUp_A() { values.bPressA = false; }
    static void OnPress_X() { values.bPressX = true; }
    static void OnUp_X() { values.bPressX = false; }
    static void OnPress_Y() { values.bPressY = true; }
    static void OnUp_Y() { values.bPressY = false; }
    static void InitInput() { values = {}; }

    void Start() override { InitInput(); }
    void Inspect(eng::Inspector& in) const override;
};

}  // namespace vornet
