#pragma once
#include "engine/core/Component.h"

namespace vornet {

// The edit panel's process-wide options with their start values.
struct EditCanvasState {
    // Blood effects and blood drops on (the effect service, the player's hits, the shower).
    bool Blood = true;
    // Fast time: the clock runs ten times as fast in every phase of the day.
    bool bTimeFaster = false;
    // Outline shading on character materials (read when faces are set).
    bool bOutline = true;
    // The player's hair uses its spring-bone variant in the world too.
    bool bHairPhysics = false;
    // Frames in which a game pad was used; past 3 with a pad connected the on-screen controls
    // hide, and any touch shows them again and zeroes it.
    int GamePadInputCount = 0;
    // The gyroscope turns the follow camera (look-around mode); kept in the settings store
    // (src/core/InputSettings.h).
    bool bGyro = false;
};

// The in-game edit panel. For now it only carries its process-wide options that the rest of the
// game reads; the panel itself grows here.
class EditCanvas : public eng::Component {
  public:
    // The process-wide fields (src/platform/ProcessState.h), read under their own names.
    static EditCanvasState processWide;
    static inline bool& Blood = processWide.Blood;
    static inline bool& bTimeFaster = processWide.bTimeFaster;
    static inline bool& bOutline = processWide.bOutline;
    static inline bool& bHairPhysics = processWide.bHairPhysics;
    static inline int& GamePadInputCount = processWide.GamePadInputCount;
    static inline bool& bGyro = processWide.bGyro;
};

}  // namespace vornet
