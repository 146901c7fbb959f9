// Timing for the small benchmark drivers that print their own tables.
#pragma once

#include <chrono>

namespace bv::bench {

// The fastest of `runs` calls of f, in milliseconds (the least disturbed by the machine).
template <class F>
double BestMs(int runs, F&& f) {
    double best = 1e300;
    for (int r = 0; r < runs; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (ms < best) best = ms;
    }
    return best;
}

}  // namespace bv::bench
