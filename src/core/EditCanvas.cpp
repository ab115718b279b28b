/*
 * Holds the edit options and registers the reset to their start values.
 */
#include "src/core/EditCanvas.h"
#include "src/platform/ProcessState.h"

namespace vornet {

EditCanvasState EditCanvas::processWide;
namespace {
const ProcessState kReset{[] { EditCanvas::processWide = {}; }};
}  // namespace

}  // namespace vornet
