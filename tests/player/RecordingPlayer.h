#pragma once
#include <string>

#include "src/player/GamePadPolling.h"

// A player that records the operations the pad and the on-screen controls call, in order.
struct RecordingPlayer : vornet::PadPlayer {
    std::string calls;
    void OnJump_A() override { calls += "A"; }
    void OnAttack_B() override { calls += "B"; }
    void OnCrouch_X() override { calls += "X"; }
    void OnAisatsu_Y() override { calls += "Y"; }
    void OnVision() override { calls += "R+"; }
    void OffVision() override { calls += "R-"; }
    void OnButtonWepon() override { calls += "I"; }
    void OnClickShare() override { calls += "S"; }
};
