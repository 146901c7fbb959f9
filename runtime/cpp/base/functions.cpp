// The message formatter and the small string routines beside it.
#include "runtime/cpp/base/functions.h"

#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <type_traits>

#include "runtime/cpp/base/c_locale.h"
#include "runtime/cpp/base/native_text.h"

namespace BvXmlLib5 {

namespace {

// Widths and precisions above this are refused: no message needs them, and an unbounded
// one would overflow the count or ask for gigabytes of padding.
constexpr int kMaxFieldSize = 1 << 20;

// The refused format goes in as the argument of a plain %s, so its own fields are not parsed
// again. The message format has no width or precision, so building it cannot lead back here.
[[noreturn]] void ThrowBadField(const BvChar* format) {
    throw CBvInvalidParamException(
        FormatString(BV_T("The width or precision of a format is too large [%s]"), format));
}

// Reads the digits of a width or precision at p.
int ReadFieldSize(const BvChar*& p, const BvChar* format) {
    // With no digit at p the result is 0 and p stays put, so "%.f" means precision 0.
    int n = 0;
    while (*p >= '0' && *p <= '9') {
        n = n * 10 + (*p++ - '0');
        // Tested after each digit, so n is at most kMaxFieldSize before the next multiplication
        // and the int cannot overflow however many digits follow.
        if (n > kMaxFieldSize) ThrowBadField(format);
    }
    return n;
}

// Ends an argument list also when a refused format throws.
struct ArgListEnd {
    // A reference to the caller's list: declare this after that list, so that it is destroyed
    // first.
    va_list& args;
    ~ArgListEnd() { va_end(args); }
};

// None stands for a plain int or unsigned int.
enum class SizePrefix { None, Hh, H, L, LL, J, Z, T, LongDouble };

struct ConversionSpec {
    std::string flags;  // '#', '-', '+', '0', ' ' as written
    // FormatStringV records a '-' here and not in flags. A negative '*' width sets it as well.
    bool left = false;
    int width = -1;      // -1: none
    int precision = -1;  // -1: none
    SizePrefix size = SizePrefix::None;
    bool forceNarrow = false;  // "h" on a string or character conversion
    bool forceWide = false;    // "l" on a string or character conversion
};

// Widens char by char without decoding, which is enough for the ASCII that number conversions give
// in the C locale.
void AppendAscii(BvString& out, const char* text, std::size_t length) {
    out.append(text, text + length);
}

// The C library does the digits, always in the C locale.
template <typename T>
void AppendNumber(BvString& out, const std::string& spec, T value) {
    // Enough for ordinary numbers; a wide field or a large %f takes the second pass below. The
    // type of value must match the length modifier and conversion in spec, since snprintf reads it
    // by them.
    char buffer[128];
    int n = std::snprintf(buffer, sizeof buffer, spec.c_str(), value);
    if (n < 0) return;
    // n leaves out the terminating NUL, so a result of exactly 128 characters no longer fits and
    // must be formatted again.
    if (static_cast<std::size_t>(n) < sizeof buffer) {
        AppendAscii(out, buffer, static_cast<std::size_t>(n));
        return;
    }
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), spec.c_str(), value);
    AppendAscii(out, big.data(), static_cast<std::size_t>(n));
}

// printf's spec text for the C library, with the width and precision already resolved.
std::string NumberSpec(const ConversionSpec& spec, const char* lengthModifier, char conversion) {
    // Example: flags "0", left, width 8, precision 3, "ll" and 'd' give "%0-8.3lld". The flags
    // must come before the width.
    std::string s(1, '%');
    s += spec.flags;
    if (spec.left && spec.flags.find('-') == std::string::npos) s += '-';
    if (spec.width >= 0) s += std::to_string(spec.width);
    // Precision 0 must be written out, because ".0" and no precision print differently; only -1
    // leaves it out.
    if (spec.precision >= 0) {
        s += '.';
        s += std::to_string(spec.precision);
    }
    s += lengthModifier;
    s += conversion;
    return s;
}

// Width and precision count BvChar units of the converted text. Example: "abc" under "%-6.2s"
// becomes "ab" and four spaces. Padding is with spaces even when the '0' flag was given.
void AppendField(BvString& out, const BvString& text, const ConversionSpec& spec) {
    std::size_t length = text.size();
    if (spec.precision >= 0 && static_cast<std::size_t>(spec.precision) < length)
        length = static_cast<std::size_t>(spec.precision);
    std::size_t pad = spec.width > 0 && static_cast<std::size_t>(spec.width) > length
                          ? static_cast<std::size_t>(spec.width) - length
                          : 0;
    if (!spec.left) out.append(pad, BvChar(' '));
    out.append(text, 0, length);
    if (spec.left) out.append(pad, BvChar(' '));
}

BvString FromNarrow(const char* text) {
#if defined(BVXML_UNICODE)
    // The text is measured up to its NUL before AppendField applies a precision, so the argument
    // must be terminated even when a precision is given.
    return Utf8ToWideLenient(text, std::strlen(text));
#else
    return BvString(text);
#endif
}

BvString FromWide(const wchar_t* text) {
#if defined(BVXML_UNICODE)
    return BvString(text);
#else
    return WideToUtf8Lenient(text, std::wcslen(text));
#endif
}

BvString FromNarrowChar(char c) {
#if defined(BVXML_UNICODE)
    // Through unsigned char, so that a byte above 127 is not sign-extended: 0xE9 becomes character
    // 0xE9 and not a negative value.
    return BvString(1, static_cast<wchar_t>(static_cast<unsigned char>(c)));
#else
    return BvString(1, c);
#endif
}

BvString FromWideChar(wchar_t c) {
#if defined(BVXML_UNICODE)
    return BvString(1, c);
#else
    return WideToUtf8Lenient(&c, 1);
#endif
}

// Lets the c and s conversions choose the argument's character type with one expression in both
// builds.
constexpr bool kWideBuild = std::is_same_v<BvChar, wchar_t>;

// Reads one signed integer argument of the given size and widens it.
long long SignedArg(va_list& args, SizePrefix size) {
    // The list comes by reference so that the caller's next read continues after this argument.
    switch (size) {
    // Variadic calls promote char and short to int, so an int is read and then cut to size: 300
    // under "%hhd" prints 44.
    case SizePrefix::Hh: return static_cast<signed char>(va_arg(args, int));
    case SizePrefix::H: return static_cast<short>(va_arg(args, int));
    case SizePrefix::L: return va_arg(args, long);
    case SizePrefix::LL: return va_arg(args, long long);
    case SizePrefix::J: return static_cast<long long>(va_arg(args, std::intmax_t));
    case SizePrefix::Z: return static_cast<long long>(va_arg(args, std::size_t));
    case SizePrefix::T: return static_cast<long long>(va_arg(args, std::ptrdiff_t));
    default: return va_arg(args, int);
    }
}

unsigned long long UnsignedArg(va_list& args, SizePrefix size) {
    // Widening from the argument's own size adds zero bits, so an unsigned int 0xFFFFFFFF under
    // "%x" prints eight f's although the C library is given a 64-bit value.
    switch (size) {
    case SizePrefix::Hh: return static_cast<unsigned char>(va_arg(args, unsigned int));
    case SizePrefix::H: return static_cast<unsigned short>(va_arg(args, unsigned int));
    case SizePrefix::L: return va_arg(args, unsigned long);
    case SizePrefix::LL: return va_arg(args, unsigned long long);
    case SizePrefix::J: return static_cast<unsigned long long>(va_arg(args, std::uintmax_t));
    case SizePrefix::Z: return va_arg(args, std::size_t);
    case SizePrefix::T: return static_cast<unsigned long long>(va_arg(args, std::ptrdiff_t));
    default: return va_arg(args, unsigned int);
    }
}

}  // namespace

// Arguments are taken strictly in the order of the text: for each conversion a '*' width, then a
// '*' precision, then the value. A null format gives an empty string.
BvString FormatStringV(const BvChar* format, va_list argsIn) {
    BvString out;
    if (format == nullptr) return out;
    CCLocaleScope cLocale;
    va_list args;
    // Works on a copy, so the caller's list is not advanced and the caller still ends it. The copy
    // is also a true va_list object, which the helpers' reference parameters need where va_list is
    // an array type.
    va_copy(args, argsIn);
    ArgListEnd argsEnd{args};

    const BvChar* p = format;
    while (*p != 0) {
        if (*p != '%') {
            const BvChar* run = p;
            while (*p != 0 && *p != '%') ++p;
            out.append(run, static_cast<std::size_t>(p - run));
            continue;
        }
        // Kept so that an unknown or unfinished conversion can be copied out as written.
        const BvChar* start = p++;
        // Only an adjacent pair is an escape; "%5%" runs on to the default case and stays as
        // written.
        if (*p == '%') {
            out.push_back('%');
            ++p;
            continue;
        }
        ConversionSpec spec;
        // Zeros are used up here as flags, so "%05d" yields flag '0' and width 5.
        for (;; ++p) {
            if (*p == '#' || *p == '+' || *p == '0' || *p == ' ') {
                spec.flags.push_back(static_cast<char>(*p));
            } else if (*p == '-') {
                spec.left = true;
            } else {
                break;
            }
        }
        if (*p == '*') {
            int w = va_arg(args, int);
            // A negative '*' width means left alignment: -8 acts like "-8" in the text. INT_MIN
            // has no positive counterpart in int, so it becomes 0 instead of overflowing.
            if (w < 0) {
                spec.left = true;
                w = w == INT_MIN ? 0 : -w;
            }
            if (w > kMaxFieldSize) ThrowBadField(format);
            spec.width = w;
            ++p;
        } else if (*p >= '0' && *p <= '9') {
            spec.width = ReadFieldSize(p, format);
        }
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                int precision = va_arg(args, int);
                if (precision > kMaxFieldSize) ThrowBadField(format);
                // A negative '*' precision counts as none given, unlike 0, which is a real
                // precision.
                spec.precision = precision < 0 ? -1 : precision;
                ++p;
            } else {
                spec.precision = ReadFieldSize(p, format);
            }
        }
        // Size prefixes, including the 64-bit "I64" form of format texts.
        for (bool more = true; more;) {
            // The longer forms must be tried before the bare 'I', which would otherwise take the
            // letter and leave the digits to be read as the conversion.
            if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
                spec.size = SizePrefix::LL;
                p += 3;
            } else if (p[0] == 'I' && p[1] == '3' && p[2] == '2') {
                spec.size = SizePrefix::None;
                p += 3;
            } else if (p[0] == 'I') {
                spec.size = SizePrefix::Z;
                ++p;
            } else if (p[0] == 'h') {
                spec.size = p[1] == 'h' ? SizePrefix::Hh : SizePrefix::H;
                spec.forceNarrow = true;
                p += p[1] == 'h' ? 2 : 1;
            } else if (p[0] == 'l') {
                spec.size = p[1] == 'l' ? SizePrefix::LL : SizePrefix::L;
                // Only a single 'l' marks wide text; "ll" is a matter of integer size.
                spec.forceWide = p[1] != 'l';
                p += p[1] == 'l' ? 2 : 1;
            } else if (p[0] == 'L') {
                spec.size = SizePrefix::LongDouble;
                ++p;
            } else if (p[0] == 'q') {
                spec.size = SizePrefix::LL;
                ++p;
            } else if (p[0] == 'j') {
                spec.size = SizePrefix::J;
                ++p;
            } else if (p[0] == 'z') {
                spec.size = SizePrefix::Z;
                ++p;
            } else if (p[0] == 't') {
                spec.size = SizePrefix::T;
                // strchr also finds the terminating NUL of its list, so without the test for p[1]
                // > 0 an 'F' at the end of the text would be skipped as a mark instead of being
                // the conversion.
                ++p;
            } else if (p[0] == 'N' || (p[0] == 'F' && p[1] > 0 && static_cast<unsigned long>(p[1]) < 128 &&
                                        std::strchr("sScCdiouxXeEfgGpn", static_cast<int>(p[1])) != nullptr)) {
                // Far and near pointer marks of old format texts: no meaning here.
                ++p;
            } else {
                more = false;
            }
        }
        const BvChar conversion = *p;
        // The text ended inside a conversion: "50%" comes out as "50%". The loop is left by break
        // so that the NUL cut below still runs.
        if (conversion == 0) {
            out.append(start, static_cast<std::size_t>(p - start));
            break;
        }
        // Moved on before the switch, so the default case copies the conversion letter too.
        ++p;
        switch (conversion) {
        case 'c':
        case 'C': {
            // Without a prefix, 'c' takes the build's own character type and 'C' the other one. In
            // a narrow build 'c' gives true == false, so narrow, and 'C' gives false == false, so
            // wide. An 'l' wins over an 'h'. Precision is passed on as -1 because it has no
            // meaning for one character.
            bool wide = spec.forceWide || (!spec.forceNarrow && ((conversion == 'c') == kWideBuild));
            if (wide)
                AppendField(out, FromWideChar(static_cast<wchar_t>(va_arg(args, wint_t))),
                            ConversionSpec{{}, spec.left, spec.width, -1, {}, false, false});
            else
                AppendField(out, FromNarrowChar(static_cast<char>(va_arg(args, int))),
                            ConversionSpec{{}, spec.left, spec.width, -1, {}, false, false});
            break;
        }
        case 's':
        case 'S': {
            bool wide = spec.forceWide || (!spec.forceNarrow && ((conversion == 's') == kWideBuild));
            BvString text;
            const void* arg = va_arg(args, const void*);
            // The null text is printed whole or not at all: "%.3s" gives no letters, only the
            // padding of a width.
            if (arg == nullptr) {
                // As the C library prints a null string.
                if (spec.precision < 0 || spec.precision >= 6) text = BV_T("(null)");
            } else if (wide) {
                text = FromWide(static_cast<const wchar_t*>(arg));
            } else {
                text = FromNarrow(static_cast<const char*>(arg));
            }
            AppendField(out, text, spec);
            break;
        }
        case 'd':
        case 'i': {
            // Every size is widened to long long first, so the one modifier "ll" fits whatever
            // prefix the format had.
            long long value = SignedArg(args, spec.size);
            AppendNumber(out, NumberSpec(spec, "ll", 'd'), value);
            break;
        }
        case 'u':
        case 'x':
        case 'X':
        case 'o': {
            unsigned long long value = UnsignedArg(args, spec.size);
            AppendNumber(out, NumberSpec(spec, "ll", static_cast<char>(conversion)), value);
            break;
        }
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            if (spec.size == SizePrefix::LongDouble)
                AppendNumber(out, NumberSpec(spec, "L", static_cast<char>(conversion)),
                             va_arg(args, long double));
            else
                AppendNumber(out, NumberSpec(spec, "", static_cast<char>(conversion)),
                             va_arg(args, double));
            break;
        case 'p':
            AppendNumber(out, NumberSpec(spec, "", 'p'), va_arg(args, void*));
            break;
        case 'n':
            if (spec.size == SizePrefix::LL)
                *va_arg(args, long long*) = static_cast<long long>(out.size());
            else
                *va_arg(args, int*) = static_cast<int>(out.size());
            break;
        default:
            // Not a conversion: the text stands as written.
            out.append(start, static_cast<std::size_t>(p - start));
            break;
        }
    }
    // As with the C library's formatters, the text ends at its first NUL (a %c of 0).
    const std::size_t nul = out.find(BvChar(0));
    // Conversions after the NUL have still been carried out and have used their arguments; only
    // their text is dropped.
    if (nul != BvString::npos) out.resize(nul);
    return out;
}

BvString FormatString(const BvChar* format, ...) {
    va_list args;
    va_start(args, format);
    ArgListEnd argsEnd{args};
    // FormatStringV ends its own copy, and argsEnd ends this list, also when a field size is
    // refused.
    return FormatStringV(format, args);
}

// Works in place in one of two ways. If replace contains find, a single pass is made. Otherwise
// occurrences that a replacement creates are replaced too: two spaces to one turns "a    b" into
// "a b".
void ReplaceAll(BvString& text, const BvString& find, const BvString& replace) {
    // An empty find would match at every position.
    if (find.empty()) return;
    if (replace.find(find) != BvString::npos) {
        // Rescanning would find the replacement itself again without end.
        std::size_t pos = 0;
        while ((pos = text.find(find, pos)) != BvString::npos) {
            text.replace(pos, find.size(), replace);
            // Steps over the inserted text: "a" to "aa" turns "aba" into "aabaa".
            pos += replace.size();
        }
        return;
    }
    // An occurrence that a replacement forms with the text before it starts at most
    // find.size() - 1 characters earlier, and nothing before that can have changed.
    std::size_t from = 0;
    std::size_t pos;
    while ((pos = text.find(find, from)) != BvString::npos) {
        text.replace(pos, find.size(), replace);
        // Example: a match at 5 with a find of 3 characters resumes at 3. The test keeps the
        // unsigned subtraction from wrapping near the start.
        from = pos >= find.size() - 1 ? pos - (find.size() - 1) : 0;
    }
}

// The width is a minimum and counts the sign: 7 at width 3 gives "007", -5 gives "-05", and 1234
// stays "1234".
BvString IntToPaddedString(std::int32_t value, std::uint8_t width) {
    return FormatString(BV_T("%0*d"), static_cast<int>(width), static_cast<int>(value));
}

bool IsDigit(BvChar c) { return c >= '0' && c <= '9'; }

BvString TrimTrailingZeros(BvString text) {
    // The first character is kept, so "000" becomes "0" and "120" becomes "12"; empty text stays
    // empty.
    std::size_t end = text.size();
    while (end > 1 && text[end - 1] == '0') --end;
    text.resize(end);
    return text;
}

// Each argument is one group of three decimal digits and must be 0 to 999, since a larger value
// would widen its group and shift the digits after it. All zero gives an empty string, without a
// point.
BvString FormatFraction(std::uint16_t milliseconds, std::uint16_t microseconds,
                        std::uint16_t nanoseconds) {
    BvString text;
    // The finest group that is not zero decides the length. Groups before it keep all three
    // digits, as their zeros hold places; only the last is trimmed. Example: 1, 20, 0 gives
    // ".00102".
    if (nanoseconds > 0) {
        text.push_back(BvChar('.'));
        text += IntToPaddedString(milliseconds, 3);
        text += IntToPaddedString(microseconds, 3);
        text += TrimTrailingZeros(IntToPaddedString(nanoseconds, 3));
    } else if (microseconds > 0) {
        text.push_back(BvChar('.'));
        text += IntToPaddedString(milliseconds, 3);
        text += TrimTrailingZeros(IntToPaddedString(microseconds, 3));
    } else if (milliseconds > 0) {
        text.push_back(BvChar('.'));
        // The value is above 0 here, so trimming stops at a non-zero digit: 120 gives ".12" and 5
        // gives ".005".
        text += TrimTrailingZeros(IntToPaddedString(milliseconds, 3));
    }
    return text;
}

}  // namespace BvXmlLib5
