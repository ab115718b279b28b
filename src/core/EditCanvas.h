#pragma once
#include "engine/core/Component.h"

namespace vornet {

// The in-game edit panel. For now it only carries its process-wide options that the rest of the
// game reads; the panel itself grows here.
class EditCanvas : public eng::Component {
  public:
    // Blood effects and blood drops on (the effect service, the player's hits, the shower).
    static inline bool Blood = true;
    // Fast time: the clock runs ten times as fast in every phase of the day.
    static inline bool bTimeFaster = false;
    // Outline shading on character materials (read when faces are set).
    static inline bool bOutline = true;
    // The player's hair uses its spring-bone variant in the world too.
    static inline bool bHairPhysics = false;
    // Frames in which a game pad was used; past 3 with a pad connected the on-screen controls
    // hide, and any touch shows them again and zeroes it.
    static inline int GamePadInputCount = 0;

    static void ResetForProcessStart();
};

}  // namespace vornet
