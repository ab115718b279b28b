/*
 * Switches an NPC's face through the functions shared with FaceTextureChange; nothing here picks a
 * first face, so the template's own stays until SetFace is called.
 */
#include "src/appearance/NpcFaceTexChange.h"

#include "src/appearance/FaceTextureChange.h"
#include "src/core/EditCanvas.h"

namespace vornet {

void NpcFaceTexChange::SetFace(int no) {
    if (!mesh) mesh = &gameObject();
    if (no < 0 || no >= int(TexList.size())) {
        eng::log::Warn("NpcFaceTexChange: face {} is not in the list of {}", no, TexList.size());
    } else {
        ApplyFace(*mesh, matno, TexList[std::size_t(no)]);
        // BlinkList may be shorter than TexList; a face without an entry passes null.
        FollowBlink(*mesh, TexList[std::size_t(no)],
                    no < int(BlinkList.size()) ? BlinkList[std::size_t(no)] : nullptr);
    }
    SetOutLine(EditCanvas::bOutline);
}

void NpcFaceTexChange::SetOutLine(bool bline) {
    if (!mesh) mesh = &gameObject();
    ApplyOutline(*mesh, matno, bline);
}

}  // namespace vornet
