// The Automation / VB conversions. Number text is read and written with
// std::from_chars / std::to_chars (the C locale); dates are OLE dates.
#include "platform/com/conversions.h"

#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "platform/com/ole_date.h"
#include "platform/text/case_fold.h"

namespace bv::com {

namespace {

// ---------------------------------------------------------------------------------------
// Rounding

// Round half to even, independent of the floating-point rounding mode.
double RoundHalfEven(double x) {
    double f = std::floor(x);
    double diff = x - f;
    if (diff > 0.5) return f + 1;
    if (diff < 0.5) return f;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

// Currency (scaled by 10,000) to a whole number, half to even.
int64_t CurrencyToWhole(int64_t scaled) {
    int64_t q = scaled / 10000;
    int64_t r = scaled % 10000;
    int64_t sign = scaled < 0 ? -1 : 1;
    int64_t ar = r < 0 ? -r : r;
    if (ar > 5000 || (ar == 5000 && (q % 2) != 0)) q += sign;
    return q;
}

// ---------------------------------------------------------------------------------------
// Number text

enum class Parse { Ok, NotNumeric, Overflow };

// The result of reading number text.
struct ParsedNumber {
    enum Kind { Int, Hex, Real } kind = Int;
    int64_t i = 0;   // Int
    uint64_t u = 0;  // Hex (&H / &O): the raw bits
    double d = 0;    // Real
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

Parse ParseText(std::string_view text, ParsedNumber& out) {
    std::string_view s = Trim(text);
    if (s.empty()) return Parse::NotNumeric;

    if (s.front() == '&') {  // &H hex, &O or & octal
        s.remove_prefix(1);
        unsigned base = 8;
        if (!s.empty() && (s.front() == 'H' || s.front() == 'h')) { base = 16; s.remove_prefix(1); }
        else if (!s.empty() && (s.front() == 'O' || s.front() == 'o')) s.remove_prefix(1);
        if (s.empty()) return Parse::NotNumeric;
        uint64_t v = 0;
        bool overflow = false;
        for (char c : s) {
            unsigned dgt;
            if (IsDigit(c)) dgt = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') dgt = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') dgt = static_cast<unsigned>(c - 'A' + 10);
            else return Parse::NotNumeric;
            if (dgt >= base) return Parse::NotNumeric;
            if (v > (std::numeric_limits<uint64_t>::max() - dgt) / base) overflow = true;
            v = v * base + dgt;
        }
        if (overflow) return Parse::Overflow;
        out.kind = ParsedNumber::Hex;
        out.u = v;
        return Parse::Ok;
    }

    std::string buf;
    buf.reserve(s.size() + 2);
    size_t p = 0;
    if (s[p] == '+' || s[p] == '-') {
        if (s[p] == '-') buf.push_back('-');
        ++p;
        while (p < s.size() && IsBlank(s[p])) ++p;
    }
    size_t intDigits = 0, fracDigits = 0;
    bool nonzeroInt = false;
    while (p < s.size() && IsDigit(s[p])) {
        if (s[p] != '0') nonzeroInt = true;
        buf.push_back(s[p++]);
        ++intDigits;
    }
    bool point = false;
    if (p < s.size() && s[p] == '.') {
        point = true;
        ++p;
        if (intDigits == 0) buf.push_back('0');
        buf.push_back('.');
        while (p < s.size() && IsDigit(s[p])) {
            buf.push_back(s[p++]);
            ++fracDigits;
        }
        if (fracDigits == 0) buf.pop_back();  // "5." is 5
    }
    if (intDigits + fracDigits == 0) return Parse::NotNumeric;
    bool exponent = false, negExponent = false;
    if (p < s.size() && (s[p] == 'e' || s[p] == 'E' || s[p] == 'd' || s[p] == 'D')) {
        exponent = true;
        ++p;
        buf.push_back('e');
        if (p < s.size() && (s[p] == '+' || s[p] == '-')) {
            negExponent = s[p] == '-';
            buf.push_back(s[p++]);
        }
        size_t expDigits = 0;
        while (p < s.size() && IsDigit(s[p])) {
            buf.push_back(s[p++]);
            ++expDigits;
        }
        if (expDigits == 0) return Parse::NotNumeric;
    }
    if (p != s.size()) return Parse::NotNumeric;

    const char* first = buf.data();
    const char* last = buf.data() + buf.size();
    if (!point && !exponent) {
        int64_t iv = 0;
        auto r = std::from_chars(first, last, iv);
        if (r.ec == std::errc() && r.ptr == last) {
            out.kind = ParsedNumber::Int;
            out.i = iv;
            return Parse::Ok;
        }
    }
    double dv = 0;
    auto r = std::from_chars(first, last, dv);
    if (r.ec == std::errc::result_out_of_range) {
        // Too small underflows to zero; too large overflows.
        if (negExponent || (!exponent && !nonzeroInt)) dv = 0;
        else return Parse::Overflow;
    } else if (r.ec != std::errc() || r.ptr != last) {
        return Parse::NotNumeric;
    }
    out.kind = ParsedNumber::Real;
    out.d = dv;
    return Parse::Ok;
}

// ---------------------------------------------------------------------------------------
// Numbers of any kind

// A value reduced to one of four numeric forms.
struct Num {
    enum Kind { I, U, D, C } kind = I;
    int64_t i = 0;      // I: signed integers and Boolean; C: currency scaled
    uint64_t u = 0;     // U: UI8 and &H/&O text
    double d = 0;       // D: reals and dates
    bool isBool = false;
    bool isHex = false;
};

Num NumOfParsed(const ParsedNumber& p) {
    Num n;
    switch (p.kind) {
    case ParsedNumber::Int: n.kind = Num::I; n.i = p.i; break;
    case ParsedNumber::Hex: n.kind = Num::U; n.u = p.u; n.isHex = true; break;
    case ParsedNumber::Real: n.kind = Num::D; n.d = p.d; break;
    }
    return n;
}

Num NumOfString(const std::string& s) {
    ParsedNumber p;
    switch (ParseText(s, p)) {
    case Parse::Ok: return NumOfParsed(p);
    case Parse::Overflow: ThrowVbError(vb::Overflow);
    case Parse::NotNumeric: break;
    }
    ThrowVbError(vb::TypeMismatch);
}

Num ToNum(const Variant& v) {
    Num n;
    switch (v.vt()) {
    case VT_EMPTY: return n;
    case VT_NULL: ThrowVbError(vb::InvalidUseOfNull);
    case VT_BOOL: n.i = v.intVal(); n.isBool = true; return n;
    case VT_I1: case VT_I2: case VT_I4: case VT_I8:
    case VT_UI1: case VT_UI2: case VT_UI4:
        n.i = v.intVal();
        return n;
    case VT_UI8: n.kind = Num::U; n.u = v.uintVal(); return n;
    case VT_R4: case VT_R8: case VT_DATE: n.kind = Num::D; n.d = v.dblVal(); return n;
    case VT_CY: n.kind = Num::C; n.i = v.cyVal().scaled; return n;
    case VT_BSTR: return NumOfString(v.strVal());
    case VT_DISPATCH: case VT_UNKNOWN: return ToNum(ValueOf(v));
    default: ThrowVbError(vb::TypeMismatch);
    }
}

// Sign-extends the low `bits` of u.
int64_t SignExtend(uint64_t u, int bits) {
    if (bits >= 64) return static_cast<int64_t>(u);
    uint64_t sign = uint64_t{1} << (bits - 1);
    uint64_t mask = (uint64_t{1} << bits) - 1;
    u &= mask;
    return static_cast<int64_t>((u ^ sign) - sign);
}

// The value as a signed integer of `bits` bits, rounded half to even; 6 when it does not fit.
int64_t ToSigned(const Num& n, int bits) {
    const int64_t max = bits >= 64 ? std::numeric_limits<int64_t>::max()
                                   : (int64_t{1} << (bits - 1)) - 1;
    const int64_t min = -max - 1;
    int64_t r = 0;
    switch (n.kind) {
    case Num::I:
        r = n.i;
        break;
    case Num::U:
        if (n.isHex && (bits >= 64 || n.u <= ((uint64_t{1} << bits) - 1))) return SignExtend(n.u, bits);
        if (n.u > static_cast<uint64_t>(max)) ThrowVbError(vb::Overflow);
        return static_cast<int64_t>(n.u);
    case Num::D: {
        if (std::isnan(n.d)) ThrowVbError(vb::Overflow);
        double x = RoundHalfEven(n.d);
        // 2^63 is exact as a double; anything at or beyond it does not fit.
        if (!(x >= -9223372036854775808.0 && x < 9223372036854775808.0)) ThrowVbError(vb::Overflow);
        r = static_cast<int64_t>(x);
        break;
    }
    case Num::C:
        r = CurrencyToWhole(n.i);
        break;
    }
    if (r < min || r > max) ThrowVbError(vb::Overflow);
    return r;
}

// The value as an unsigned integer of `bits` bits; True is all ones, as Automation has it.
uint64_t ToUnsigned(const Num& n, int bits) {
    const uint64_t max = bits >= 64 ? std::numeric_limits<uint64_t>::max()
                                    : (uint64_t{1} << bits) - 1;
    switch (n.kind) {
    case Num::I:
        if (n.isBool) return n.i ? max : 0;
        if (n.i < 0 || static_cast<uint64_t>(n.i) > max) ThrowVbError(vb::Overflow);
        return static_cast<uint64_t>(n.i);
    case Num::U:
        if (n.u > max) ThrowVbError(vb::Overflow);
        return n.u;
    case Num::D: {
        if (std::isnan(n.d)) ThrowVbError(vb::Overflow);
        double x = RoundHalfEven(n.d);
        if (!(x > -1.0 && x < 18446744073709551616.0)) ThrowVbError(vb::Overflow);
        uint64_t r = static_cast<uint64_t>(x < 0 ? 0 : x);
        if (r > max) ThrowVbError(vb::Overflow);
        return r;
    }
    case Num::C: {
        int64_t w = CurrencyToWhole(n.i);
        if (w < 0 || static_cast<uint64_t>(w) > max) ThrowVbError(vb::Overflow);
        return static_cast<uint64_t>(w);
    }
    }
    return 0;
}

double ToDouble(const Num& n) {
    switch (n.kind) {
    case Num::I: return static_cast<double>(n.i);
    case Num::U:
        // &H / &O text: up to 32 bits read as a Long (so &HFFFFFFFF is -1), wider as 64 bits.
        if (n.isHex) return static_cast<double>(SignExtend(n.u, n.u <= 0xFFFFFFFFu ? 32 : 64));
        return static_cast<double>(n.u);
    case Num::D: return n.d;
    case Num::C: return static_cast<double>(n.i) / 10000.0;
    }
    return 0;
}

// The decimal digits of a finite, non-zero double and its exponent (d = ±D.DDD * 10^exp),
// as to_chars writes them in scientific form: the shortest that reads back, or
// `precision` digits after the first.
struct Decimal {
    bool neg = false;
    std::string digits;
    int exp = 0;
};

Decimal ToDecimal(double d, int precision = -1) {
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
    std::string_view s = Trim(text);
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

int64_t ToCurrencyScaled(const Num& n) {
    constexpr int64_t limit = std::numeric_limits<int64_t>::max() / 10000;
    switch (n.kind) {
    case Num::I:
        if (n.i > limit || n.i < -limit) ThrowVbError(vb::Overflow);
        return n.i * 10000;
    case Num::U: {
        int64_t w = n.isHex ? SignExtend(n.u, n.u <= 0xFFFFFFFFu ? 32 : 64) : 0;
        if (!n.isHex) {
            if (n.u > static_cast<uint64_t>(limit)) ThrowVbError(vb::Overflow);
            w = static_cast<int64_t>(n.u);
        }
        if (w > limit || w < -limit) ThrowVbError(vb::Overflow);
        return w * 10000;
    }
    case Num::D: return DoubleToCurrency(n.d);
    case Num::C: return n.i;
    }
    return 0;
}

bool NumIsNonZero(const Num& n) {
    switch (n.kind) {
    case Num::I: case Num::C: return n.i != 0;
    case Num::U: return n.u != 0;
    case Num::D: return n.d != 0;
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// Dates

// The time of a day before the epoch counts away from zero, so the whole of 100-01-01 lies
// between -657434 (midnight) and -657435: both bounds are exclusive.
constexpr double kMinDate = -657435.0;   // past the end of 100-01-01
constexpr double kMaxDate = 2958466.0;   // 10000-01-01

bool DateInRange(double d) { return d > kMinDate && d < kMaxDate; }

unsigned DaysInMonth(int64_t y, unsigned m) {
    static const unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
    return days[m - 1];
}

// OLE date of a day and a time of day (seconds); the time fraction is added away from zero
// on days before the epoch, as OLE dates have it.
double MakeOleDate(int64_t day, double seconds) {
    double frac = seconds / 86400.0;
    return day >= 0 ? static_cast<double>(day) + frac : static_cast<double>(day) - frac;
}

// A small cursor over date text.
struct Cursor {
    std::string_view s;
    size_t p = 0;
    bool End() const { return p >= s.size(); }
    void SkipBlanks() { while (p < s.size() && IsBlank(s[p])) ++p; }
    bool Eat(char c) {
        if (p < s.size() && s[p] == c) { ++p; return true; }
        return false;
    }
    // Digits; answers the count (0: none).
    int Number(int64_t& v, int maxDigits = 9) {
        int n = 0;
        v = 0;
        while (p < s.size() && IsDigit(s[p]) && n < maxDigits) {
            v = v * 10 + (s[p++] - '0');
            ++n;
        }
        return n;
    }
};

// h:mm[:ss[.fff]] [AM|PM]; answers the seconds of the day.
bool ParseTime(Cursor& c, double& seconds, bool allowAmPm) {
    int64_t h, m, sec = 0;
    if (!c.Number(h, 2)) return false;
    if (!c.Eat(':')) return false;
    if (c.Number(m, 2) != 2) return false;
    double frac = 0;
    if (c.Eat(':')) {
        if (c.Number(sec, 2) != 2) return false;
        if (c.Eat('.')) {
            double scale = 0.1;
            while (!c.End() && IsDigit(c.s[c.p])) {
                frac += (c.s[c.p++] - '0') * scale;
                scale /= 10;
            }
        }
    }
    if (allowAmPm) {
        size_t save = c.p;
        c.SkipBlanks();
        if (c.p + 2 <= c.s.size()) {
            char a = static_cast<char>(c.s[c.p] | 0x20), b = static_cast<char>(c.s[c.p + 1] | 0x20);
            if ((a == 'a' || a == 'p') && b == 'm') {
                if (h < 1 || h > 12) return false;
                if (h == 12) h = 0;
                if (a == 'p') h += 12;
                c.p += 2;
                save = c.p;
            }
        }
        c.p = save;
    }
    if (h > 23 || m > 59 || sec > 59) return false;
    seconds = static_cast<double>(h * 3600 + m * 60 + sec) + frac;
    return true;
}

bool ValidDate(int64_t y, int64_t m, int64_t d) {
    return y >= 100 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 &&
           d <= static_cast<int64_t>(DaysInMonth(y, static_cast<unsigned>(m)));
}

// ISO (YYYY-MM-DD[ hh:mm[:ss]] with ' ' or 'T'), US (M/D/YYYY [h:mm[:ss] [AM|PM]]),
// YYYY/MM/DD, or a time alone.
bool ParseDateText(std::string_view text, double& out) {
    Cursor c{Trim(text)};
    if (c.s.empty()) return false;
    // A time alone?
    {
        Cursor t = c;
        double secs;
        if (ParseTime(t, secs, true) && (t.SkipBlanks(), t.End())) {
            out = secs / 86400.0;
            return true;
        }
    }
    int64_t a, b, y;
    int na = c.Number(a, 4);
    if (!na) return false;
    int64_t year, month, day;
    if (na == 4 && (c.Eat('-') || c.Eat('/'))) {
        char sep = c.s[c.p - 1];
        if (!c.Number(b, 2) || !c.Eat(sep) || !c.Number(day, 2)) return false;
        year = a;
        month = b;
    } else if (na <= 2 && c.Eat('/')) {
        int nb = c.Number(b, 2);
        if (!nb || !c.Eat('/')) return false;
        int ny = c.Number(y, 4);
        if (ny == 2) y += y < 30 ? 2000 : 1900;  // the two-digit year window 1930..2029
        else if (ny < 3) return false;  // years 100..9999 as written
        year = y;
        month = a;
        day = b;
        if (month > 12 && day <= 12) std::swap(month, day);  // D/M/YYYY, as VB reads it
    } else {
        return false;
    }
    if (!ValidDate(year, month, day)) return false;
    double secs = 0;
    if (!c.End()) {
        bool iso = na == 4;
        if (iso && c.Eat('T')) {
        } else {
            size_t before = c.p;
            c.SkipBlanks();
            if (c.p == before) return false;
        }
        if (!ParseTime(c, secs, !iso)) return false;
        c.SkipBlanks();
        if (!c.End()) return false;
    }
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kOleEpochDays;
    out = MakeOleDate(days, secs);
    return true;
}

std::string FormatDate(double v) {
    if (!DateInRange(v)) ThrowVbError(vb::Overflow);
    double dayPart = std::trunc(v);
    double frac = std::fabs(v - dayPart);
    int64_t day = static_cast<int64_t>(dayPart);
    int64_t secs = static_cast<int64_t>(std::llround(frac * 86400.0));
    if (secs >= 86400) {  // rounds up to the next calendar day
        secs -= 86400;
        day += 1;
    }
    std::string out;
    char buf[64];
    if (day != 0) {
        int64_t y;
        unsigned m, d;
        CivilFromDays(day + kOleEpochDays, y, m, d);
        std::snprintf(buf, sizeof buf, "%u/%u/%lld", m, d, static_cast<long long>(y));
        out = buf;
    }
    if (secs != 0 || day == 0) {
        int64_t h = secs / 3600, mi = (secs / 60) % 60, s = secs % 60;
        const char* ampm = h < 12 ? "AM" : "PM";
        int64_t h12 = h % 12 == 0 ? 12 : h % 12;
        std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld %s", static_cast<long long>(h12),
                      static_cast<long long>(mi), static_cast<long long>(s), ampm);
        if (!out.empty()) out += ' ';
        out += buf;
    }
    return out;
}

double CheckedDate(double d) {
    if (!DateInRange(d)) ThrowVbError(vb::Overflow);
    return d;
}

// ---------------------------------------------------------------------------------------
// Number printing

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

bool BoolFromText(std::string_view s, bool& out) {
    std::string_view t = Trim(s);
    if (text::EqualsNoCase(t, "True")) { out = true; return true; }
    if (text::EqualsNoCase(t, "False")) { out = false; return true; }
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------

bool CBool(const Variant& v) {
    switch (v.vt()) {
    case VT_BSTR: {
        bool b;
        if (BoolFromText(v.strVal(), b)) return b;
        return NumIsNonZero(NumOfString(v.strVal()));
    }
    case VT_DISPATCH: case VT_UNKNOWN: return CBool(ValueOf(v));
    default: return NumIsNonZero(ToNum(v));
    }
}

uint8_t CByte(const Variant& v) { return static_cast<uint8_t>(ToUnsigned(ToNum(v), 8)); }
int16_t CInt(const Variant& v) { return static_cast<int16_t>(ToSigned(ToNum(v), 16)); }
int32_t CLng(const Variant& v) { return static_cast<int32_t>(ToSigned(ToNum(v), 32)); }
int64_t CLngLng(const Variant& v) { return ToSigned(ToNum(v), 64); }

float CSng(const Variant& v) {
    double d = ToDouble(ToNum(v));
    float f = static_cast<float>(d);
    if (std::isinf(f) && !std::isinf(d)) ThrowVbError(vb::Overflow);
    return f;
}

double CDbl(const Variant& v) { return ToDouble(ToNum(v)); }

Currency CCur(const Variant& v) {
    int64_t scaled = 0;
    if (v.vt() == VT_BSTR && ParseCurrencyText(v.strVal(), scaled)) return Currency{scaled};
    return Currency{ToCurrencyScaled(ToNum(v))};
}

Date CDate(const Variant& v) {
    switch (v.vt()) {
    case VT_DATE: return Date{v.dblVal()};
    case VT_BSTR: {
        double d;
        if (ParseDateText(v.strVal(), d)) return Date{d};
        ThrowVbError(vb::TypeMismatch);
    }
    case VT_DISPATCH: case VT_UNKNOWN: return CDate(ValueOf(v));
    default: return Date{CheckedDate(ToDouble(ToNum(v)))};
    }
}

std::string CStr(const Variant& v) {
    switch (v.vt()) {
    case VT_EMPTY: return {};
    case VT_NULL: ThrowVbError(vb::InvalidUseOfNull);
    case VT_BOOL: return v.boolVal() ? "True" : "False";
    case VT_I1: case VT_I2: case VT_I4: case VT_I8:
    case VT_UI1: case VT_UI2: case VT_UI4:
        return std::to_string(v.intVal());
    case VT_UI8: return std::to_string(v.uintVal());
    case VT_R4: return FormatReal(v.dblVal(), 7);
    case VT_R8: return FormatReal(v.dblVal(), 15);
    case VT_CY: return FormatCurrency(v.cyVal().scaled);
    case VT_DATE: return FormatDate(v.dblVal());
    case VT_BSTR: return v.strVal();
    case VT_ERROR: return "Error " + std::to_string(v.scode());
    case VT_DISPATCH: case VT_UNKNOWN: return CStr(ValueOf(v));
    default: ThrowVbError(vb::TypeMismatch);
    }
}

Variant ChangeType(const Variant& v, uint16_t vt) {
    if (v.vt() == vt || vt == VT_VARIANT) return v;
    if (v.IsNull()) {
        if (vt == VT_EMPTY) ThrowVbError(vb::TypeMismatch);
        ThrowVbError(vb::InvalidUseOfNull);
    }
    switch (vt) {
    case VT_EMPTY:
        if (v.IsEmpty()) return v;
        ThrowVbError(vb::TypeMismatch);
    case VT_NULL:
        if (v.IsEmpty()) return Variant::Null();
        ThrowVbError(vb::TypeMismatch);
    case VT_BOOL: return Variant(CBool(v));
    case VT_I1: return Variant(static_cast<int8_t>(ToSigned(ToNum(v), 8)));
    case VT_I2: return Variant(CInt(v));
    case VT_I4: return Variant(CLng(v));
    case VT_I8: return Variant(CLngLng(v));
    case VT_UI1: return Variant(CByte(v));
    case VT_UI2: return Variant(static_cast<uint16_t>(ToUnsigned(ToNum(v), 16)));
    case VT_UI4: return Variant(static_cast<uint32_t>(ToUnsigned(ToNum(v), 32)));
    case VT_UI8: return Variant(static_cast<uint64_t>(ToUnsigned(ToNum(v), 64)));
    case VT_R4: return Variant(CSng(v));
    case VT_R8: return Variant(CDbl(v));
    case VT_CY: return Variant(CCur(v));
    case VT_DATE: return Variant(CDate(v));
    case VT_BSTR: return Variant(CStr(v));
    case VT_DISPATCH: case VT_UNKNOWN:
        if (v.IsObject()) return v;
        ThrowVbError(vb::ObjectRequired);
    case VT_ARRAY | VT_VARIANT:
    case VT_ARRAY | VT_UI1:
        // Between the two array kinds, element by element, keeping the bounds.
        if (v.IsArray()) {
            const std::vector<ArrayBound> bounds = v.ArrayBounds();
            Variant out = Variant::MakeArray(bounds, vt & ~VT_ARRAY);
            if (vt == (VT_ARRAY | VT_UI1)) {
                ByteArray& bytes = out.bytesRef();
                for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = CByte(v.arrayVal()[i]);
            } else {
                VariantArray& items = out.arrayRef();
                for (std::size_t i = 0; i < items.size(); ++i) items[i] = Variant(v.bytesVal()[i]);
            }
            return out;
        }
        ThrowVbError(vb::TypeMismatch);
    default:
        ThrowVbError(vb::TypeMismatch);
    }
}

std::string TypeName(const Variant& v) {
    switch (v.vt()) {
    case VT_EMPTY: return "Empty";
    case VT_NULL: return "Null";
    case VT_BOOL: return "Boolean";
    case VT_I1: return "SByte";
    case VT_I2: return "Integer";
    case VT_I4: return "Long";
    case VT_I8: return "LongLong";
    case VT_UI1: return "Byte";
    case VT_UI2: return "UInteger";
    case VT_UI4: return "ULong";
    case VT_UI8: return "ULongLong";
    case VT_R4: return "Single";
    case VT_R8: return "Double";
    case VT_CY: return "Currency";
    case VT_DATE: return "Date";
    case VT_BSTR: return "String";
    case VT_ERROR: return "Error";
    case VT_ARRAY | VT_VARIANT: return "Variant()";
    case VT_ARRAY | VT_UI1: return "Byte()";
    case VT_DISPATCH: case VT_UNKNOWN: {
        const Object* o = v.objVal().get();
        if (!o) return "Nothing";
        if (auto* d = dynamic_cast<const Dispatch*>(o)) return d->TypeName();
        return "Object";
    }
    default: return "Unknown";
    }
}

Variant ValueOf(const Variant& v) {
    Variant cur = v;
    for (int depth = 0; cur.IsObject(); ++depth) {
        Object* o = cur.objVal().get();
        if (!o) ThrowVbError(vb::ObjectVariableNotSet);
        auto* d = dynamic_cast<Dispatch*>(o);
        if (!d) ThrowVbError(vb::TypeMismatch);
        if (depth >= 16) ThrowVbError(vb::TypeMismatch);
        Ptr<Object> hold = cur.objVal();  // keeps the object alive through the call
        cur = d->Invoke("", DISPATCH_PROPERTYGET, {});
    }
    return cur;
}

namespace {

enum class Cls { Empty, Number, String };

int Sign3(long double x, long double y) { return x < y ? -1 : (x > y ? 1 : 0); }

long double AsLongDouble(const Num& n) {
    switch (n.kind) {
    case Num::I: return static_cast<long double>(n.i);
    case Num::U: return static_cast<long double>(n.u);
    case Num::D: return static_cast<long double>(n.d);
    case Num::C: return static_cast<long double>(n.i) / 10000.0L;
    }
    return 0;
}

Cls Classify(const Variant& v) {
    switch (v.vt()) {
    case VT_EMPTY: return Cls::Empty;
    case VT_BSTR: return Cls::String;
    case VT_NULL: ThrowVbError(vb::InvalidUseOfNull);
    case VT_BOOL: case VT_I1: case VT_I2: case VT_I4: case VT_I8:
    case VT_UI1: case VT_UI2: case VT_UI4: case VT_UI8:
    case VT_R4: case VT_R8: case VT_CY: case VT_DATE:
        return Cls::Number;
    default: ThrowVbError(vb::TypeMismatch);
    }
}

int CompareStrings(std::string_view a, std::string_view b, bool textCompare) {
    if (textCompare) return text::CompareNoCase(a, b);
    int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

int CompareValues(const Variant& a0, const Variant& b0, bool textCompare) {
    Variant a = a0.IsObject() ? ValueOf(a0) : a0;
    Variant b = b0.IsObject() ? ValueOf(b0) : b0;
    Cls ca = Classify(a), cb = Classify(b);
    if (ca == Cls::Empty && cb == Cls::Empty) return 0;
    if (ca == Cls::String || cb == Cls::String) {
        if (ca == Cls::Number) return -1;  // a number is less than a string
        if (cb == Cls::Number) return 1;
        return CompareStrings(ca == Cls::String ? std::string_view(a.strVal()) : std::string_view(),
                              cb == Cls::String ? std::string_view(b.strVal()) : std::string_view(),
                              textCompare);
    }
    Num x = ToNum(a), y = ToNum(b);
    if (x.kind == Num::C && y.kind == Num::C) return x.i < y.i ? -1 : (x.i > y.i ? 1 : 0);
    if (x.kind == Num::I && y.kind == Num::I) return x.i < y.i ? -1 : (x.i > y.i ? 1 : 0);
    return Sign3(AsLongDouble(x), AsLongDouble(y));
}

bool ParseNumber(std::string_view text, double& out) {
    ParsedNumber p;
    if (ParseText(text, p) != Parse::Ok) return false;
    out = ToDouble(NumOfParsed(p));
    return true;
}

std::string FormatDouble(double d) { return FormatReal(d, 15); }

}  // namespace bv::com
