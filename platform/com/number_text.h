// Reading number text as VB does under an English (United States) locale. Internal to
// bv_com's conversions.
#pragma once

#include <cstdint>
#include <string_view>

namespace bv::com::detail {

enum class Parse { Ok, NotNumeric, Overflow };

// The result of reading number text.
struct ParsedNumber {
    enum Kind { Int, Hex, Real } kind = Int;
    int64_t i = 0;   // Int
    uint64_t u = 0;  // Hex (&H / &O): the raw bits
    double d = 0;    // Real
};

inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
std::string_view Trim(std::string_view s);

// Number text: blanks around; &H hex, &O or & octal; or a decimal number with a sign
// before or after it or parentheses around it ("-5", "5-", "(5)"), an optional "$" next
// to the digits, "," thousands separators in the whole part and an E / D exponent.
Parse ParseText(std::string_view text, ParsedNumber& out);

// The decimal forms above reduced to plain text ("-1000.5"): sign, digits, one ".",
// exponent. False when the text is none of them (hex text included).
bool NormalizeDecimal(std::string_view text, std::string& out);

}  // namespace bv::com::detail
