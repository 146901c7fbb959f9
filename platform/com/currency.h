// Currency (a 64-bit integer scaled by 10,000) from and to numbers and text. Internal to
// bv_com's conversions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bv::com::detail {

// Currency to a whole number, half to even.
int64_t CurrencyToWhole(int64_t scaled);
// A double to currency, rounding its shortest decimal form half to even at the fourth
// decimal; 6 beyond the range.
int64_t DoubleToCurrency(double d);
// Decimal text read exactly as currency (19 digits, where a Double holds 15); false for
// text that is not plain decimal, which takes the general path; 6 when it does not fit.
bool ParseCurrencyText(std::string_view text, int64_t& out);
// Up to 4 decimals, trailing zeros dropped ("1.5").
std::string FormatCurrency(int64_t scaled);

}  // namespace bv::com::detail
