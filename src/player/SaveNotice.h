#pragma once

namespace vornet {

// The in-game save as the player makes it (the phone menu's save button, a rewarded save, the
// console's `save`): stores the current record through the registry and shows the notice
// banner's answer, notice 0 "已保存" when the record was kept, notice 1 when it was not (a full
// disk, a store that cannot be written), so a save is never shown as kept when it is not.
// True when the record was stored.
bool SaveWithNotice();

}  // namespace vornet
