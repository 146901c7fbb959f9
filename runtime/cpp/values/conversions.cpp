// CConversions: the lexical forms of the primitive item types.
#include "bvxmllib5/conversions.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <limits>

#include "bvxmllib5/bv_exception.h"
#include "runtime/cpp/base/c_locale.h"
#include "runtime/cpp/base/functions.h"

namespace BvXmlLib5 {

namespace {

using WS = CWhitespaceUtils;

// The white space that the C library's number readers skip (isspace in the C locale).
bool IsCSpace(BvChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// A decimal integer as the C library's strtol reads it: leading white space, one optional
// sign, digits. `end` is where reading stopped (0 when no digit was found).
struct IntegerText {
    bool negative = false;
    bool digits = false;
    bool overflow = false;  // the magnitude exceeds 64 bits
    std::uint64_t magnitude = 0;
    std::size_t end = 0;
};

IntegerText ReadInteger(const BvString& text) {
    IntegerText r;
    std::size_t pos = 0;
    while (pos < text.size() && IsCSpace(text[pos])) ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) r.negative = text[pos++] == '-';
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
        const auto digit = static_cast<std::uint64_t>(text[pos] - '0');
        if (r.magnitude > (UINT64_MAX - digit) / 10) r.overflow = true;
        if (!r.overflow) r.magnitude = r.magnitude * 10 + digit;
        r.digits = true;
    }
    r.end = r.digits ? pos : 0;
    return r;
}

[[noreturn]] void ThrowTooLarge(const BvString& text, const BvChar* type) {
    throw CBvInvalidValueException(
        FormatString(BV_T("The value [%s] is to large to fit in a %s"), text.c_str(), type));
}

[[noreturn]] void ThrowNotConverted(const BvString& text, const BvChar* type) {
    throw CBvInvalidValueException(
        FormatString(BV_T("The value [%s] can not be converted to a %s"), text.c_str(), type));
}

// A signed integer within [min, max]; an empty text is 0 unless `emptyRefused`.
std::int64_t ReadSigned(const BvString& text, std::int64_t min, std::int64_t max, const BvChar* type,
                        bool emptyRefused) {
    if (text.empty()) {
        if (emptyRefused) ThrowNotConverted(text, type);
        return 0;
    }
    const IntegerText r = ReadInteger(text);
    if (r.digits) {
        const std::uint64_t limit = r.negative ? static_cast<std::uint64_t>(-(min + 1)) + 1
                                               : static_cast<std::uint64_t>(max);
        if (r.overflow || r.magnitude > limit) ThrowTooLarge(text, type);
    }
    if (r.end != text.size()) ThrowNotConverted(text, type);
    return r.negative ? static_cast<std::int64_t>(0 - r.magnitude) : static_cast<std::int64_t>(r.magnitude);
}

// An unsigned integer up to `max`; a negative number is refused, not wrapped.
std::uint64_t ReadUnsigned(const BvString& text, std::uint64_t max, const BvChar* type, bool emptyRefused) {
    if (text.empty()) {
        if (emptyRefused) ThrowNotConverted(text, type);
        return 0;
    }
    const IntegerText r = ReadInteger(text);
    if (r.digits && (r.overflow || r.magnitude > max)) ThrowTooLarge(text, type);
    if (r.end != text.size() || (r.negative && r.magnitude != 0)) ThrowNotConverted(text, type);
    return r.magnitude;
}

// True when `text` (after leading blanks, as the C readers skip them) is a float or double
// of XML Schema's lexical space: a decimal mantissa with an optional exponent, or INF, -INF
// or NaN. Hexadecimal numbers, "inf", "infinity" and "nan" are the C library's, not XML's.
bool IsXsdReal(const BvString& text, std::size_t pos) {
    const std::size_t n = text.size();
    auto rest = [&](const BvChar* word) { return text.compare(pos, BvString::npos, word) == 0; };
    if (rest(BV_T("INF")) || rest(BV_T("-INF")) || rest(BV_T("NaN"))) return true;
    if (pos < n && (text[pos] == '+' || text[pos] == '-')) ++pos;
    std::size_t digits = 0;
    for (; pos < n && IsDigit(text[pos]); ++pos) ++digits;
    if (pos < n && text[pos] == '.')
        for (++pos; pos < n && IsDigit(text[pos]); ++pos) ++digits;
    if (digits == 0) return false;
    if (pos < n && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < n && (text[pos] == '+' || text[pos] == '-')) ++pos;
        std::size_t exponent = 0;
        for (; pos < n && IsDigit(text[pos]); ++pos) ++exponent;
        if (exponent == 0) return false;
    }
    return pos == n;
}

// The text checked against XML Schema's lexical space; `type` names the type in the message.
void CheckReal(const BvString& text, const BvChar* type) {
    std::size_t pos = 0;
    while (pos < text.size() && IsCSpace(text[pos])) ++pos;
    if (!IsXsdReal(text, pos)) ThrowNotConverted(text, type);
}

double ReadDouble(const BvString& text) {
    if (text.empty()) return 0.0;
    CheckReal(text, BV_T("r8"));
    CCLocaleScope cLocale;
    BvChar* end = nullptr;
#if defined(BVXML_UNICODE)
    const double value = std::wcstod(text.c_str(), &end);
#else
    const double value = std::strtod(text.c_str(), &end);
#endif
    if (end != text.c_str() + text.size()) ThrowNotConverted(text, BV_T("r8"));
    return value;
}

// Read as a float directly: narrowing the double would round twice, and the shortest text of
// FLT_MAX (3.4028235e+38) lies above FLT_MAX as a double.
float ReadFloat(const BvString& text) {
    if (text.empty()) return 0.0f;
    CheckReal(text, BV_T("r8"));  // both readers name r8, as they always have
    CCLocaleScope cLocale;
    BvChar* end = nullptr;
#if defined(BVXML_UNICODE)
    const float value = std::wcstof(text.c_str(), &end);
#else
    const float value = std::strtof(text.c_str(), &end);
#endif
    if (end != text.c_str() + text.size()) ThrowNotConverted(text, BV_T("r8"));
    return value;
}

BvString FormatNumber(const BvChar* format, double value) {
    CCLocaleScope cLocale;
    return FormatString(format, value);
}

BvChar LowerAscii(BvChar c) { return c >= 'A' && c <= 'Z' ? static_cast<BvChar>(c - 'A' + 'a') : c; }

bool EqualsNoCase(const BvString& a, const BvChar* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != 0; ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return i == a.size() && b[i] == 0;
}

}  // namespace

// --- binary ------------------------------------------------------------------------------

BvString CConversions::hexBinaryToString(const CBinaryData& value) { return value.GetAsHexString(); }

CBinaryData CConversions::hexBinaryFromString(const BvString& text, Rule rule) {
    CBinaryData data;
    data.SetAsHexString(WS::ApplyRule(rule, text).c_str());
    return data;
}

BvString CConversions::base64BinaryToString(const CBinaryData& value) { return value.GetAsBase64(); }

CBinaryData CConversions::base64BinaryFromString(const BvString& text, Rule rule) {
    CBinaryData data;
    data.SetAsBase64(WS::ApplyRule(rule, text).c_str());
    return data;
}

// --- integers ----------------------------------------------------------------------------

namespace {
// Decimal digits of an integer, as "%d" and "%u" print them, without the formatter's cost
// (integers are the most frequent values a document holds).
template <class T>
BvString DecimalDigits(T value) {
    char digits[24];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    return BvString(digits, end.ptr);
}
}  // namespace

BvString CConversions::i1ToString(std::int8_t value) { return DecimalDigits(static_cast<int>(value)); }
BvString CConversions::i2ToString(std::int16_t value) { return DecimalDigits(static_cast<int>(value)); }
BvString CConversions::i4ToString(std::int32_t value) { return DecimalDigits(value); }
BvString CConversions::i8ToString(std::int64_t value) { return DecimalDigits(value); }
BvString CConversions::ui1ToString(std::uint8_t value) { return DecimalDigits(static_cast<unsigned>(value)); }
BvString CConversions::ui2ToString(std::uint16_t value) { return DecimalDigits(static_cast<unsigned>(value)); }
BvString CConversions::ui4ToString(std::uint32_t value) { return DecimalDigits(value); }
BvString CConversions::ui8ToString(std::uint64_t value) { return DecimalDigits(value); }

std::int32_t CConversions::i4FromString(const BvString& text, Rule rule) {
    return static_cast<std::int32_t>(
        ReadSigned(WS::ApplyRule(rule, text), INT32_MIN, INT32_MAX, BV_T("i4"), false));
}

std::int8_t CConversions::i1FromString(const BvString& text, Rule rule) {
    const std::int32_t value = i4FromString(text, rule);
    if (value < -128 || value > 127) ThrowTooLarge(text, BV_T("i1"));
    return static_cast<std::int8_t>(value);
}

std::int16_t CConversions::i2FromString(const BvString& text, Rule rule) {
    const std::int32_t value = i4FromString(text, rule);
    if (value < -32768 || value > 32767) ThrowTooLarge(text, BV_T("i2"));
    return static_cast<std::int16_t>(value);
}

std::int64_t CConversions::i8FromString(const BvString& text, Rule rule) {
    return ReadSigned(WS::ApplyRule(rule, text), INT64_MIN, INT64_MAX, BV_T("i8"), true);
}

std::uint32_t CConversions::ui4FromString(const BvString& text, Rule rule) {
    return static_cast<std::uint32_t>(ReadUnsigned(WS::ApplyRule(rule, text), UINT32_MAX, BV_T("ui4"), false));
}

std::uint8_t CConversions::ui1FromString(const BvString& text, Rule rule) {
    const std::uint32_t value = ui4FromString(text, rule);
    if (value > 255) ThrowTooLarge(text, BV_T("ui1"));
    return static_cast<std::uint8_t>(value);
}

std::uint16_t CConversions::ui2FromString(const BvString& text, Rule rule) {
    const std::uint32_t value = ui4FromString(text, rule);
    if (value > 65535) ThrowTooLarge(text, BV_T("ui2"));
    return static_cast<std::uint16_t>(value);
}

std::uint64_t CConversions::ui8FromString(const BvString& text, Rule rule) {
    return ReadUnsigned(WS::ApplyRule(rule, text), UINT64_MAX, BV_T("ui8"), true);
}

// --- floating point -----------------------------------------------------------------------

namespace {
// A caller's format text for one double: any literal text and "%%", and exactly one e, f,
// g or a conversion (either case) with flags, a width and a precision written as digits.
// Anything else (another conversion, "*", a size prefix, a second conversion) would make
// the formatter read arguments that are not there.
void CheckRealFormat(const BvChar* format) {
    constexpr int kMaxField = 4096;  // widths and precisions beyond this are no real format
    int conversions = 0;
    bool bad = false;
    for (const BvChar* p = format; *p != 0 && !bad;) {
        if (*p++ != '%') continue;
        if (*p == '%') {
            ++p;
            continue;
        }
        while (*p == '#' || *p == '+' || *p == '0' || *p == ' ' || *p == '-') ++p;
        int width = 0;
        while (*p >= '0' && *p <= '9' && width <= kMaxField) width = width * 10 + (*p++ - '0');
        int precision = 0;
        if (*p == '.') {
            ++p;
            while (*p >= '0' && *p <= '9' && precision <= kMaxField) precision = precision * 10 + (*p++ - '0');
        }
        const BvChar c = *p;
        const bool real = c == 'e' || c == 'E' || c == 'f' || c == 'F' || c == 'g' || c == 'G' || c == 'a' || c == 'A';
        bad = !real || width > kMaxField || precision > kMaxField || ++conversions > 1;
        if (c != 0) ++p;
    }
    if (bad || conversions != 1)
        throw CBvInvalidParamException(FormatString(BV_T("Invalid format for a floating point value [%s]"), format));
}

// The shortest digits that read back to the same value, laid out as printf's g conversion
// with the precision the library always used (16 for double, 7 for float) lays them out:
// plain for decimal exponents from -4 to below that precision, else with an exponent. So
// every value that those precisions wrote exactly prints as before (0.1, 1.5, 1e+300).
template <typename Real>
BvString ShortestText(Real value) {
    constexpr int kPlainLimit = sizeof(Real) == sizeof(float) ? 7 : 16;
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const char* mark = std::find(buffer, result.ptr, 'e');
    int exponent = 0;
    std::from_chars(mark + 1 + (mark[1] == '+' ? 1 : 0), result.ptr, exponent);
    if (exponent >= -4 && exponent < kPlainLimit)
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return BvString(buffer, result.ptr);
}

template <typename Real>
BvString FormatReal(Real value, const BvChar* format) {
    if (format != nullptr) {
        CheckRealFormat(format);
        return FormatNumber(format, static_cast<double>(value));
    }
    if (std::isnan(value)) return BV_T("NaN");
    if (std::isinf(value)) return value < 0 ? BV_T("-INF") : BV_T("INF");
    return ShortestText(value);
}
}  // namespace

BvString CConversions::r4ToString(float value, const BvChar* format) { return FormatReal(value, format); }

BvString CConversions::r8ToString(double value, const BvChar* format) { return FormatReal(value, format); }

float CConversions::r4FromString(const BvString& text, Rule rule) { return ReadFloat(WS::ApplyRule(rule, text)); }

double CConversions::r8FromString(const BvString& text, Rule rule) { return ReadDouble(WS::ApplyRule(rule, text)); }

// --- dates, times, durations ---------------------------------------------------------------

BvString CConversions::durationToString(const CDateTimeSpan& value) { return value.ToString(); }

CDateTimeSpan CConversions::durationFromString(const BvString& text, Rule rule) {
    CDateTimeSpan span;
    span.ParseXSDDuration(WS::ApplyRule(rule, text).c_str());
    return span;
}

namespace {
// The text of a date or time value to write. A value never given one (no kind, or a year,
// month or day of 0 in a kind that has it) has no lexical form: it is refused, not written
// as a text no reader takes.
BvString DateText(const CDateTime& value, const BvChar* kind) {
    const DTType type = value.GetType();
    const bool hasYear = type == DTType::dateTime || type == DTType::date || type == DTType::gYear ||
                         type == DTType::gYearMonth;
    const bool hasMonth = type == DTType::dateTime || type == DTType::date || type == DTType::gYearMonth ||
                          type == DTType::gMonth || type == DTType::gMonthDay;
    const bool hasDay = type == DTType::dateTime || type == DTType::date || type == DTType::gMonthDay ||
                        type == DTType::gDay;
    if (type == DTType::yearZero || (hasYear && value.GetYear() == 0) || (hasMonth && value.GetMonth() == 0) ||
        (hasDay && value.GetDay() == 0))
        throw CBvInvalidValueException(FormatString(
            BV_T("The %s value was never set and can not be written [%s]"), kind, value.ToString(BV_T("s")).c_str()));
    return value.ToString(BV_T("s"));
}

CDateTime ReadDate(const BvString& text, CConversions::Rule rule, DTType type) {
    CDateTime value(type);
    const BvString s = WS::ApplyRule(rule, text);
    if (type == DTType::dateTime)
        value.ParseXSDDateTime(s.c_str());
    else if (type == DTType::time)
        value.ParseXSDTime(s.c_str());
    else
        value.ParseXSDDate(s.c_str());
    return value;
}
}  // namespace

BvString CConversions::yearMonthToString(const CDateTime& value) { return DateText(value, BV_T("gYearMonth")); }
CDateTime CConversions::yearMonthFromString(const BvString& text, Rule rule) {
    return ReadDate(text, rule, DTType::gYearMonth);
}
BvString CConversions::monthDayToString(const CDateTime& value) { return DateText(value, BV_T("gMonthDay")); }
CDateTime CConversions::monthDayFromString(const BvString& text, Rule rule) {
    return ReadDate(text, rule, DTType::gMonthDay);
}
BvString CConversions::dateToString(const CDateTime& value) { return DateText(value, BV_T("date")); }
CDateTime CConversions::dateFromString(const BvString& text, Rule rule) { return ReadDate(text, rule, DTType::date); }
BvString CConversions::datetimeToString(const CDateTime& value) { return DateText(value, BV_T("dateTime")); }
CDateTime CConversions::datetimeFromString(const BvString& text, Rule rule) {
    return ReadDate(text, rule, DTType::dateTime);
}
BvString CConversions::timeToString(const CDateTime& value) { return DateText(value, BV_T("time")); }
CDateTime CConversions::timeFromString(const BvString& text, Rule rule) { return ReadDate(text, rule, DTType::time); }

BvString CConversions::yearToString(std::uint16_t value) {
    return FormatString(BV_T("%04u"), static_cast<unsigned>(value));
}
std::uint16_t CConversions::yearFromString(const BvString& text, Rule rule) {
    return static_cast<std::uint16_t>(ReadDate(text, rule, DTType::gYear).GetYear());
}
BvString CConversions::monthToString(std::uint8_t value) {
    return FormatString(BV_T("--%02u"), static_cast<unsigned>(value));
}
std::uint8_t CConversions::monthFromString(const BvString& text, Rule rule) {
    return ReadDate(text, rule, DTType::gMonth).GetMonth();
}
BvString CConversions::dayToString(std::uint8_t value) {
    return FormatString(BV_T("---%02u"), static_cast<unsigned>(value));
}
std::uint8_t CConversions::dayFromString(const BvString& text, Rule rule) {
    return ReadDate(text, rule, DTType::gDay).GetDay();
}

// --- text, boolean, decimal, integer -------------------------------------------------------

BvString CConversions::charToString(BvChar value) {
    return value == 0 ? BvString() : BvString(1, value);
}

BvChar CConversions::charFromString(const BvString& text, Rule rule) {
    const BvString s = WS::ApplyRule(rule, text);
    if (s.size() != 1)
        throw CBvInvalidValueException(FormatString(
            BV_T("The value [%s] can not be a char as it is either empty of greater than 1 char long"), s.c_str()));
    return s[0];
}

BvString CConversions::stringToString(const BvString& value) { return value; }
BvString CConversions::stringFromString(const BvString& text, Rule rule) { return WS::ApplyRule(rule, text); }

BvString CConversions::booleanToString(bool value) { return value ? BV_T("true") : BV_T("false"); }

bool CConversions::booleanFromString(const BvString& text, Rule rule) {
    const BvString s = WS::ApplyRule(rule, text);
    if (EqualsNoCase(s, BV_T("true")) || s == BV_T("1")) return true;
    if (EqualsNoCase(s, BV_T("false")) || s == BV_T("0")) return false;
    throw CBvInvalidValueException(FormatString(BV_T("A Boolean Value read from an XML document was invalid [%s]. ")
                                                    BV_T("Valid values are 'true', 'false', '1', or '0'"),
                                                text.c_str()));
}

BvString CConversions::decimalToString(const CDecimal& value, const BvChar* format) {
    if (format == nullptr) return value.ToString();
    // The format is a count of fraction digits, read as the C library's atoi would.
    const IntegerText r = ReadInteger(format);
    const std::uint64_t limit = static_cast<std::uint64_t>(INT32_MAX);
    const int digits = static_cast<int>(r.overflow || r.magnitude > limit ? limit : r.magnitude);
    return value.ToString(r.negative ? -digits : digits);
}

CDecimal CConversions::decimalFromString(const BvString& text, Rule rule) {
    return CDecimal(WS::ApplyRule(rule, text).c_str());
}

BvString CConversions::integerToString(const CBigInteger& value) { return value.ToString(); }

CBigInteger CConversions::integerFromString(const BvString& text, Rule rule) {
    // XML Schema's integer has neither a point nor an exponent, which the big-integer reader
    // takes: "1.5" is not 1. Everything else is the reader's to refuse.
    const BvString s = WS::ApplyRule(rule, text);
    const std::size_t bad = s.find_first_of(BV_T(".eE"));
    if (bad != BvString::npos)
        throw CBvInvalidValueException(
            FormatString(BV_T("The string representing an Integer, contained an invalid char at position %d [%s]"),
                         static_cast<int>(bad), s.c_str()));
    return CBigInteger(s.c_str());
}

}  // namespace BvXmlLib5
