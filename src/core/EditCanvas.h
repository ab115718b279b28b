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

    static void ResetForProcessStart();
};

}  // namespace vornet
