#include "runtime/com/helpers/xml_encoding.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <type_traits>
#include <limits>
#include <system_error>

#include "runtime/com/helpers/help_error.h"
#include "runtime/com/helpers/utf16_bytes.h"
#include "runtime/cpp/base/c_locale.h"

namespace BvXmlComHelp5 {

namespace {
constexpr std::string_view kClass = "XmlEncoding";

template <class T>
std::string ShortestText(T value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

// True when `format` holds exactly one floating-point conversion (flags, width and
// precision allowed; no '*', no length modifier) besides literal text and "%%".
bool IsNumberFormat(const std::string& format) {
    int conversions = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        ++i;
        if (i < format.size() && format[i] == '%') continue;
        while (i < format.size() && std::string_view("-+ #0").find(format[i]) != std::string_view::npos) ++i;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9') ++i;
        if (i < format.size() && format[i] == '.') {
            ++i;
            while (i < format.size() && format[i] >= '0' && format[i] <= '9') ++i;
        }
        if (i >= format.size() || std::string_view("eEfFgGaA").find(format[i]) == std::string_view::npos)
            return false;
        ++conversions;
    }
    return conversions == 1;
}

std::string FormatByOverride(double value, const std::string& format) {
    if (!IsNumberFormat(format))
        Fail(kClass, "Failed to format the number, invalid format override [" + format + "]");
    // The C locale for this thread only, for the duration of the call.
    BvXmlLib5::CCLocaleScope cLocale;
    char small[128];
    int n = std::snprintf(small, sizeof small, format.c_str(), value);
    if (n < 0) Fail(kClass, "Failed to format the number, invalid format override [" + format + "]");
    if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, static_cast<std::size_t>(n));
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), format.c_str(), value);
    big.resize(static_cast<std::size_t>(n));
    return big;
}

// The longest number at the start of `text` after blanks, as strtod reads it (a sign,
// digits with a point, an exponent, or inf/infinity/nan), in the C locale; 0 without one.
template <class T>
T ReadNumber(const std::string& text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
        if (p < end && (*p == '+' || *p == '-')) return T(0);  // from_chars would take a second sign
    }
    T value = 0;
    auto r = std::from_chars(p, end, value, std::chars_format::general);
    if (r.ec == std::errc::invalid_argument) return T(0);
    if (r.ec == std::errc::result_out_of_range) {
        // Beyond the type's range: infinity or zero, as strtod gives, read by the C
        // locale's strtod on the number alone.
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
        const std::string number(p, r.ptr);
        if constexpr (std::is_same_v<T, float>) value = strtof_l(number.c_str(), nullptr, cLocale);
        else value = strtod_l(number.c_str(), nullptr, cLocale);
    }
    return negative ? -value : value;
}
}  // namespace

const bv::com::DispatchTable<CXmlEncoding>& CXmlEncoding::Table() {
    static const bv::com::DispatchTable<CXmlEncoding> t =
        bv::com::DispatchTable<CXmlEncoding>("XmlEncoding")
            .Method("UnicodeToUtf8", &CXmlEncoding::UnicodeToUtf8)
            .Method("UnicodeToUnicode", &CXmlEncoding::UnicodeToUnicode)
            .Method("DoubleToString", &CXmlEncoding::DoubleToString)
            .Method("FloatToString", &CXmlEncoding::FloatToString)
            .Method("StringToDouble", &CXmlEncoding::StringToDouble)
            .Method("StringToFloat", &CXmlEncoding::StringToFloat)
            .Method("DoubleToStringEx", &CXmlEncoding::DoubleToStringEx)
            .Method("FloatToStringEx", &CXmlEncoding::FloatToStringEx);
    return t;
}

bv::com::Variant CXmlEncoding::UnicodeToUtf8(const std::string& unicodeString) const {
    return bv::com::Variant(Utf8Bytes(unicodeString));
}

bv::com::Variant CXmlEncoding::UnicodeToUnicode(const std::string& unicodeString) const {
    return bv::com::Variant(Utf16LeBytes(unicodeString));
}

std::string CXmlEncoding::DoubleToString(double d) const { return ShortestText(d); }
std::string CXmlEncoding::FloatToString(float d) const { return ShortestText(d); }
double CXmlEncoding::StringToDouble(const std::string& d) const { return ReadNumber<double>(d); }
float CXmlEncoding::StringToFloat(const std::string& d) const { return ReadNumber<float>(d); }

std::string CXmlEncoding::DoubleToStringEx(double d, const std::string& formatOverride) const {
    return formatOverride.empty() ? ShortestText(d) : FormatByOverride(d, formatOverride);
}

std::string CXmlEncoding::FloatToStringEx(float d, const std::string& formatOverride) const {
    return formatOverride.empty() ? ShortestText(d) : FormatByOverride(static_cast<double>(d), formatOverride);
}

}  // namespace BvXmlComHelp5
