#include "src/core/EditCanvas.h"

namespace vornet {

void EditCanvas::ResetForProcessStart() {
    Blood = true;
    bTimeFaster = false;
    bOutline = true;
    bHairPhysics = false;
    GamePadInputCount = 0;
}

}  // namespace vornet
