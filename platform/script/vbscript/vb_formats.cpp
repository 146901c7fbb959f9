// FormatNumber, FormatCurrency and FormatPercent, fixed to English (United States):
// "." before the decimals, "," between groups of three, "$" before currency, negative
// currency in parentheses. Halves round away from zero, on the number's shortest decimal
// form.
#include <cmath>

#include "platform/com/number_format.h"
#include "platform/script/vbscript/vb_library.h"

namespace bv::script::vbs::lib {

namespace {

constexpr int32_t kTrue = -1, kFalse = 0, kDefault = -2;

// A tristate argument (vbTrue, vbFalse, vbUseDefault); 5 for anything else.
bool Tristate(Args a, size_t i, bool dflt) {
    if (!Given(a, i)) return dflt;
    const int32_t t = com::CLng(Val(a[i]));
    if (t == kDefault) return dflt;
    if (t != kTrue && t != kFalse && t != 1) BadArgument();
    return t != kFalse;
}

struct Style {
    int digits = 2;
    bool leadingDigit = true;
    bool parens = false;
    bool group = true;
};

// The digits of |d| rounded at `digits` decimals: whole part and decimals.
void Digits(double d, int digits, std::string& whole, std::string& decimals) {
    whole = "0";
    decimals.assign(static_cast<size_t>(digits), '0');
    if (d == 0) return;
    const com::detail::Decimal dec = com::detail::ToDecimal(std::fabs(d));
    // All digits as one string with the point after `point` of them.
    std::string all = dec.digits;
    int point = dec.exp + 1;
    if (point < 0) {
        all.insert(0, static_cast<size_t>(-point), '0');
        point = 0;
    }
    if (static_cast<int>(all.size()) < point + digits) all.append(static_cast<size_t>(point + digits) - all.size(), '0');
    const size_t keep = static_cast<size_t>(point + digits);
    const bool up = keep < all.size() && all[keep] >= '5';
    all.resize(keep);
    if (up) {
        int i = static_cast<int>(keep) - 1;
        while (i >= 0 && all[static_cast<size_t>(i)] == '9') all[static_cast<size_t>(i--)] = '0';
        if (i >= 0) {
            ++all[static_cast<size_t>(i)];
        } else {
            all.insert(all.begin(), '1');
            ++point;
        }
    }
    whole = all.substr(0, static_cast<size_t>(point));
    const size_t nz = whole.find_first_not_of('0');
    whole = nz == std::string::npos ? "0" : whole.substr(nz);
    decimals = all.substr(static_cast<size_t>(point));
}

std::string Grouped(const std::string& whole) {
    std::string out;
    const size_t n = whole.size();
    for (size_t i = 0; i < n; ++i) {
        if (i && (n - i) % 3 == 0) out += ',';
        out += whole[i];
    }
    return out;
}

// The text of a number; `prefix` and `suffix` ("$", "%") go inside the sign.
std::string Format(double d, const Style& s, const char* prefix, const char* suffix) {
    std::string whole, decimals;
    Digits(d, s.digits, whole, decimals);
    const bool zero = whole == "0" && decimals.find_first_not_of('0') == std::string::npos;
    std::string body;
    if (whole != "0" || s.leadingDigit) body = s.group ? Grouped(whole) : whole;
    if (!decimals.empty()) body += "." + decimals;
    if (body.empty()) body = "0";
    body = prefix + body + suffix;
    if (d < 0 && !zero) return s.parens ? "(" + body + ")" : "-" + body;
    return body;
}

// The arguments after the number: digits, leading digit, parentheses, grouping.
Style StyleArgs(Args a, bool parensDefault) {
    Style s;
    s.digits = IntArg(a, 1, -1);
    if (s.digits < -1 || s.digits > 255) BadArgument();
    if (s.digits == -1) s.digits = 2;
    s.leadingDigit = Tristate(a, 2, true);
    s.parens = Tristate(a, 3, parensDefault);
    s.group = Tristate(a, 4, true);
    return s;
}

bool NumberArg(const Variant& arg, double& out) {
    const Variant v = Val(arg);
    if (v.IsNull()) return false;
    out = com::CDbl(v);
    return true;
}

Variant FnFormatNumber(Runtime&, Args a) {
    const Style s = StyleArgs(a, false);
    double d;
    if (!NumberArg(a[0], d)) return Variant::Null();
    return Variant(Format(d, s, "", ""));
}
Variant FnFormatCurrency(Runtime&, Args a) {
    const Style s = StyleArgs(a, true);
    double d;
    if (!NumberArg(a[0], d)) return Variant::Null();
    return Variant(Format(d, s, "$", ""));
}
Variant FnFormatPercent(Runtime&, Args a) {
    const Style s = StyleArgs(a, false);
    double d;
    if (!NumberArg(a[0], d)) return Variant::Null();
    // Scaled by 100 in decimal, not by a binary multiplication (0.145 is 14.5%).
    const com::detail::Decimal dec = com::detail::ToDecimal(d);
    const double scaled = d == 0 ? 0 : std::stod(std::string(dec.neg ? "-" : "") + dec.digits.substr(0, 1) + "." +
                                                 dec.digits.substr(1) + "e" + std::to_string(dec.exp + 2));
    return Variant(Format(scaled, s, "", "%"));
}

constexpr Builtin kFormats[] = {
    {"FormatNumber", FnFormatNumber, 1, 5},
    {"FormatCurrency", FnFormatCurrency, 1, 5},
    {"FormatPercent", FnFormatPercent, 1, 5},
};

}  // namespace

std::span<const Builtin> FormatBuiltins() { return kFormats; }

}  // namespace bv::script::vbs::lib
