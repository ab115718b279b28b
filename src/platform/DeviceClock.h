#pragma once
#include <ctime>
#include <optional>

namespace vornet {

// The device's local date and time. Tests pin it with `fixed`.
struct DeviceClock {
    static std::optional<std::tm> fixed;
    static std::tm LocalNow();
    static void ResetForProcessStart() { fixed.reset(); }
};

}  // namespace vornet
