/*
 * Saves first, then passes the outcome to the banner; a missing banner or NoticeUI drops the
 * notice, not the result.
 */
#include "src/player/SaveNotice.h"

#include "engine/core/Core.h"
#include "src/core/VariableMgr.h"
#include "src/player/NoticeUI.h"

namespace vornet {

bool SaveWithNotice() {
    const bool kept = VariableMgr::Save();
    if (eng::GameObject* banner = VariableMgr::noticeUI.get())
        if (auto* notice = banner->GetComponent<NoticeUI>()) notice->OnDispUI(kept ? 0 : 1);
    return kept;
}

}  // namespace vornet
