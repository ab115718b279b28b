#pragma once
#include <ctime>
#include <optional>

namespace vornet {

// The device clock's process-wide field: the time tests pin, none for the real clock.
struct DeviceClockState {
    std::optional<std::tm> fixed{};
};

// The device's local date and time. Tests pin it with `fixed`.
struct DeviceClock {
    // The process-wide fields (src/platform/ProcessState.h), read under their own names.
    static DeviceClockState processWide;
    static inline std::optional<std::tm>& fixed = processWide.fixed;
    static std::tm LocalNow();
};

}  // namespace vornet
