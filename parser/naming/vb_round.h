// Rounding as the naming rules need it: to the nearest whole number, a tie going to the
// even neighbour (2.5 -> 2, 3.5 -> 4), independent of the floating-point rounding mode.
#pragma once

#include <cmath>

namespace bv::parser {

inline double RoundHalfEven(double x) noexcept {
    const double lower = std::floor(x);
    const double frac = x - lower;
    if (frac < 0.5) return lower;
    if (frac > 0.5) return lower + 1.0;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

}  // namespace bv::parser
