/*
 * Reads the steady clock in milliseconds, so setting the system's time does not disturb measured
 * durations.
 */
#include "platform/os/tick_count.h"

#include <chrono>

namespace bv::os {

uint64_t TickCount64() noexcept {
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

uint32_t TickCount() noexcept { return static_cast<uint32_t>(TickCount64()); }

}  // namespace bv::os
