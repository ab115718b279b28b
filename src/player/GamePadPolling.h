#pragma once
#include <glm/glm.hpp>

namespace eng {
class Input;
}

namespace vornet {

// What the game pad and the on-screen controls need of the player: the operations a press
// calls and the three flags the polling keeps. The player controller implements it; polling is
// the last step of its frame, and the touch controls (TouchControls.h) call the same
// operations.
class PadPlayer {
  public:
    virtual ~PadPlayer() = default;
    virtual void OnJump_A() = 0;
    virtual void OnAttack_B() = 0;
    virtual void OnCrouch_X() = 0;
    virtual void OnAisatsu_Y() = 0;
    virtual void OnVision() = 0;
    virtual void OffVision() = 0;
    virtual void OnButtonWepon() = 0;  // the item button
    virtual void OnClickShare() = 0;   // the share button

    bool IsGamePad = false;     // a game-pad control was used in this frame
    bool IsGamePadBuf = false;  // IsGamePad at the end of the last frame
    bool m_bDash = false;       // the dash control is held

    void PressDash() { m_bDash = true; }
    void OffDash() { m_bDash = false; }
    // Halves the movement values unless dash is held (digital directions only).
    void CalDash();
};

// The unit direction of the digital pad for the axis readings h (right positive) and
// v (up positive), and whether any direction is pressed (beyond 0.1). Right beats left and up
// beats down; right alone points one degree clockwise of straight right.
bool DigitalDirection(float h, float v, glm::vec2& out);

// Reads the prefixed game-pad names of the input map into Pad and calls the player's
// operations. Skip it while the player is dead.
void PollGamePad(const eng::Input& input, PadPlayer& player);

}  // namespace vornet
