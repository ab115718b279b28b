// libFuzzer target for the save record reader: any text must either read as a record or be
// refused with a reason; whatever reads must write and read back to the same record.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "src/core/VornetSaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::log::SetConsoleEnabled(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto record = vornet::VornetSaveData::FromJson(text, error);
    if (!record) {
        if (error.empty()) std::abort();
        return 0;
    }
    auto again = vornet::VornetSaveData::FromJson(record->ToJson(), error);
    if (!again || !(*again == *record)) std::abort();
    return 0;
}
