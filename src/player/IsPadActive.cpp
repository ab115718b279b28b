/*
 * Looks for pads on the first enable only; having no input system counts as having no pad.
 */
#include "src/player/IsPadActive.h"

#include "engine/core/Core.h"
#include "engine/input/Input.h"

namespace vornet {

void IsPadActive::OnEnable() {
    if (read_) return;
    read_ = true;
    if (const eng::Input* in = engine().GetSystem<eng::Input>()) mPadName = in->ConnectedPadNames();
    if (mPadName.empty()) scene().Destroy(&gameObject());
}

}  // namespace vornet
