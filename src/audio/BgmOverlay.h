#pragma once
#include <vector>

#include "src/audio/BgmManager.h"

namespace eng {
struct OverlayContext;
}

namespace vornet {

// Draws the music manager's debug overlay items into the renderer's overlay pass.
void DrawBgmOverlay(const eng::OverlayContext& ctx, const std::vector<BgmOverlayItem>& items);

}  // namespace vornet
