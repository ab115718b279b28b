#include "src/core/EditCanvas.h"

namespace vornet {

void EditCanvas::ResetForProcessStart() {
    Blood = true;
    bTimeFaster = false;
    GamePadInputCount = 0;
}

}  // namespace vornet
