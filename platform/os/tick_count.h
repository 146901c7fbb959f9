// A monotonic millisecond tick count, for durations (never the time of day).
#pragma once

#include <cstdint>

namespace bv::os {

// Milliseconds since an arbitrary fixed point; wraps after about 49.7 days as the
// system's 32-bit tick count does. Differences of two readings are durations.
uint32_t TickCount() noexcept;
// The same without wrapping.
uint64_t TickCount64() noexcept;

}  // namespace bv::os
