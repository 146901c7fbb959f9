// Doubles and Singles printed as VB's CStr prints them.
#include "platform/com/number_format.h"

#include <charconv>
#include <cmath>

#include "platform/com/conversions.h"

namespace bv::com::detail {

Decimal ToDecimal(double d, int precision) {
    char buf[64];
    auto r = precision < 0 ? std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific)
                           : std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific, precision);
    std::string_view sci(buf, static_cast<size_t>(r.ptr - buf));
    Decimal out;
    out.neg = sci.front() == '-';
    if (out.neg) sci.remove_prefix(1);
    size_t epos = sci.find('e');
    for (char ch : sci.substr(0, epos))
        if (ch != '.') out.digits.push_back(ch);
    std::from_chars(sci.data() + epos + 1 + (sci[epos + 1] == '+'), sci.data() + sci.size(), out.exp);
    return out;
}

// As printf's %.<digits>G, with VB's exponent form (E+20, E-05) and no trailing zeros.
std::string FormatReal(double d, int digits) {
    if (std::isnan(d)) return std::signbit(d) ? "-1.#IND" : "1.#QNAN";
    if (std::isinf(d)) return d < 0 ? "-1.#INF" : "1.#INF";
    if (d == 0) return "0";
    auto [neg, mant, exp] = ToDecimal(d, digits - 1);
    while (mant.size() > 1 && mant.back() == '0') mant.pop_back();

    std::string out = neg ? "-" : "";
    if (exp < -4 || exp >= digits) {
        out += mant[0];
        if (mant.size() > 1) {
            out += '.';
            out.append(mant, 1);
        }
        out += exp < 0 ? "E-" : "E+";
        int ae = exp < 0 ? -exp : exp;
        if (ae < 10) out += '0';
        out += std::to_string(ae);
    } else if (exp < 0) {
        out += "0.";
        out.append(static_cast<size_t>(-exp - 1), '0');
        out += mant;
    } else {
        size_t intLen = static_cast<size_t>(exp) + 1;
        if (mant.size() <= intLen) {
            out += mant;
            out.append(intLen - mant.size(), '0');
        } else {
            out.append(mant, 0, intLen);
            out += '.';
            out.append(mant, intLen);
        }
    }
    return out;
}

}  // namespace bv::com::detail

namespace bv::com {
std::string FormatDouble(double d) { return detail::FormatReal(d, 15); }
}  // namespace bv::com
