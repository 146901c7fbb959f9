// Printing doubles as VB does. Internal to bv_com's conversions.
#pragma once

#include <string>

namespace bv::com::detail {

// The decimal digits of a finite, non-zero double and its exponent (d = ±D.DDD * 10^exp),
// as to_chars writes them in scientific form: the shortest that reads back, or
// `precision` digits after the first.
struct Decimal {
    bool neg = false;
    std::string digits;
    int exp = 0;
};
Decimal ToDecimal(double d, int precision = -1);

// As printf's %.<digits>G, with VB's exponent form (E+20, E-05) and no trailing zeros.
std::string FormatReal(double d, int digits);

}  // namespace bv::com::detail
