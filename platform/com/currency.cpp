// Currency: whole numbers, Doubles and decimal text to and from the scaled integer.
#include "platform/com/currency.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "platform/com/com_error.h"
#include "platform/com/number_format.h"
#include "platform/com/number_text.h"

namespace bv::com::detail {

// Currency (scaled by 10,000) to a whole number, half to even.
int64_t CurrencyToWhole(int64_t scaled) {
    int64_t q = scaled / 10000;
    int64_t r = scaled % 10000;
    int64_t sign = scaled < 0 ? -1 : 1;
    int64_t ar = r < 0 ? -r : r;
    if (ar > 5000 || (ar == 5000 && (q % 2) != 0)) q += sign;
    return q;
}

// A double to currency, rounding its shortest decimal form half to even at the fourth
// decimal, so that 0.00015 is 0.0002 although 0.00015 * 10000 is 1.4999999999999998.
int64_t DoubleToCurrency(double d) {
    if (!std::isfinite(d) || std::fabs(d) >= 1e15) ThrowVbError(vb::Overflow);
    if (d == 0) return 0;
    auto [neg, digits, exp] = ToDecimal(d);
    // The value is 0.<digits> * 10^(exp + 1); scaled by 10^4 the first exp + 5 digits are whole.
    int whole = exp + 5;
    uint64_t q = 0;
    for (int i = 0; i < whole; ++i)
        q = q * 10 + (i < static_cast<int>(digits.size()) ? static_cast<uint64_t>(digits[i] - '0') : 0);
    std::string dropped = whole >= 0 ? (whole < static_cast<int>(digits.size()) ? digits.substr(whole) : "")
                                     : std::string(static_cast<size_t>(-whole), '0') + digits;
    if (!dropped.empty()) {
        bool up = dropped[0] > '5';
        if (dropped[0] == '5') {
            bool more = dropped.find_first_not_of('0', 1) != std::string::npos;
            up = more || (q % 2 == 1);
        }
        if (up) ++q;
    }
    if (neg) {
        if (q > uint64_t{1} << 63) ThrowVbError(vb::Overflow);
        return static_cast<int64_t>(0 - q);
    }
    if (q > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) ThrowVbError(vb::Overflow);
    return static_cast<int64_t>(q);
}

// Plain decimal text ("-922337203685477.5807") read exactly as currency: a Double holds
// only about 15 digits, currency 19. The digits past the fourth decimal round half to
// even. False for anything else (exponents, &H, not numeric), which takes the general
// path; 6 when the value does not fit.
bool ParseCurrencyText(std::string_view text, int64_t& out) {
    std::string plain;
    if (!NormalizeDecimal(text, plain)) return false;
    std::string_view s = plain;
    size_t p = 0;
    bool neg = false;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) {
        neg = s[p] == '-';
        ++p;
        while (p < s.size() && IsBlank(s[p])) ++p;
    }
    uint64_t q = 0;  // the value scaled by 10,000, as a magnitude
    bool overflow = false;
    auto push = [&](char c) {
        if (q > (std::numeric_limits<uint64_t>::max() - 9) / 10) overflow = true;
        else q = q * 10 + static_cast<uint64_t>(c - '0');
    };
    size_t intDigits = 0, fracDigits = 0;
    for (; p < s.size() && IsDigit(s[p]); ++p, ++intDigits) push(s[p]);
    std::string_view dropped;
    if (p < s.size() && s[p] == '.') {
        ++p;
        const size_t start = p;
        for (; p < s.size() && IsDigit(s[p]); ++p) {
            if (fracDigits < 4) push(s[p]);
            ++fracDigits;
        }
        if (fracDigits > 4) dropped = s.substr(start + 4, fracDigits - 4);
    }
    if (p != s.size() || intDigits + fracDigits == 0) return false;
    for (size_t i = fracDigits; i < 4; ++i) push('0');
    if (!dropped.empty()) {
        bool up = dropped[0] > '5';
        if (dropped[0] == '5') up = dropped.find_first_not_of('0', 1) != std::string_view::npos || q % 2 == 1;
        if (up) ++q;
    }
    const uint64_t limit = neg ? uint64_t{1} << 63 : static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (overflow || q > limit) ThrowVbError(vb::Overflow);
    out = neg ? static_cast<int64_t>(0 - q) : static_cast<int64_t>(q);
    return true;
}

std::string FormatCurrency(int64_t scaled) {
    bool neg = scaled < 0;
    uint64_t a = neg ? static_cast<uint64_t>(-(scaled + 1)) + 1 : static_cast<uint64_t>(scaled);
    std::string out = neg ? "-" : "";
    out += std::to_string(a / 10000);
    unsigned frac = static_cast<unsigned>(a % 10000);
    if (frac) {
        char buf[8];
        std::snprintf(buf, sizeof buf, ".%04u", frac);
        std::string f = buf;
        while (f.back() == '0') f.pop_back();
        out += f;
    }
    return out;
}

}  // namespace bv::com::detail
