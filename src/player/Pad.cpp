/*
 * Holds the single storage behind Pad's static functions, registers a function that puts it back
 * to its start values, and lists the fields for the inspector.
 */
#include "src/player/Pad.h"

#include "src/platform/ProcessState.h"

namespace vornet {

PadValues Pad::values;

namespace {
const ProcessState kReset{[] { Pad::values = {}; }};
}  // namespace

void Pad::Inspect(eng::Inspector& in) const {
    in.Field("m_InputX", values.m_InputX);
    in.Field("m_InputY", values.m_InputY);
    in.Field("m_RotationX", values.m_RotationX);
    in.Field("m_RotationY", values.m_RotationY);
    in.Field("bPressX", values.bPressX);
    in.Field("bPressY", values.bPressY);
    in.Field("bPressA", values.bPressA);
}

}  // namespace vornet
