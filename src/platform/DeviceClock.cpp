/*
 * Returns the pinned time if there is one, and otherwise converts the system clock to local time
 * with localtime_r, which fills a local buffer.
 */
#include "src/platform/DeviceClock.h"
#include "src/platform/ProcessState.h"

#include <chrono>

namespace vornet {

DeviceClockState DeviceClock::processWide;
namespace {
const ProcessState kReset{[] { DeviceClock::processWide = {}; }};
}  // namespace

std::tm DeviceClock::LocalNow() {
    if (fixed) return *fixed;
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&now, &tm);
    return tm;
}

}  // namespace vornet
