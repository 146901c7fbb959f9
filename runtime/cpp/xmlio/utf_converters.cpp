/*
 * Runs the six conversions through one template, Convert, which pairs a Decode overload picked by
 * the source unit type with an encoder struct passed by the caller. Decode advances a pointer past
 * one code point or stops; Units then checks the value and gives its length in target units; Write
 * stores it. Nothing is kept between calls, and a character is written whole or not at all.
 */
#include "runtime/cpp/xmlio/utf_converters.h"

namespace BvXmlLib5 {

namespace {

// Trailing bytes by lead byte: 0 for 00-BF, 1 for C0-DF, 2 for E0-EF, 3 for F0-F7,
// 4 for F8-FB, 5 for FC-FF.
int TrailingBytes(std::uint8_t lead) {
    if (lead < 0xC0) return 0;
    if (lead < 0xE0) return 1;
    if (lead < 0xF0) return 2;
    if (lead < 0xF8) return 3;
    if (lead < 0xFC) return 4;
    return 5;
}

enum class Step { Ok, Stop };

// One code point from each kind of source.
Step Decode(const std::uint8_t*& p, const std::uint8_t* end, char32_t& cp) {
    const int extra = TrailingBytes(*p);
    // The length test comes first so that IsLegalUtf8 reads only bytes inside the range. The
    // legality test also limits extra to 3, which keeps the kOffsets index in bounds.
    if (end - p <= extra || !IsLegalUtf8(p, extra + 1)) return Step::Stop;
    // Each offset is the sum of the marker bits that adding whole bytes leaves in. For C3 A9,
    // (0xC3 << 6) + 0xA9 = 0x3169, and minus 0x3080 that is 0xE9.
    static constexpr char32_t kOffsets[4] = {0x00000000, 0x00003080, 0x000E2080, 0x03C82080};
    char32_t value = 0;
    for (int i = 0; i <= extra; ++i) value = (value << 6) + *p++;
    cp = value - kOffsets[extra];
    return Step::Ok;
}

Step Decode(const char16_t*& p, const char16_t* end, char32_t& cp) {
    char32_t c = *p;
    if (c >= 0xD800 && c <= 0xDBFF) {
        if (end - p < 2) return Step::Stop;
        char32_t low = p[1];
        if (low < 0xDC00 || low > 0xDFFF) return Step::Stop;
        // Each half carries ten bits: D83D DE00 gives (0x3D << 10) + 0x200 + 0x10000 = 0x1F600.
        cp = ((c - 0xD800) << 10) + (low - 0xDC00) + 0x10000;
        p += 2;
        return Step::Ok;
    }
    if (c >= 0xDC00 && c <= 0xDFFF) return Step::Stop;
    cp = c;
    ++p;
    return Step::Ok;
}

// Accepts any value; range and surrogate checks are left to the encoder's Units.
Step Decode(const char32_t*& p, const char32_t*, char32_t& cp) {
    cp = *p++;
    return Step::Ok;
}

bool IsSurrogate(char32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }

// Units needed for a code point in each target form; 0 stops the conversion.
struct ToUtf8 {
    bool replaceAboveMax;
    // Takes cp by reference because a replacement must also reach Write.
    int Units(char32_t& cp) const {
        if (IsSurrogate(cp)) return 0;
        if (cp > 0x10FFFF) {
            if (!replaceAboveMax) return 0;
            cp = 0xFFFD;
        }
        return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
    }
    static void Write(char32_t cp, int units, std::uint8_t* t) {
        static constexpr std::uint8_t kFirstMark[5] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};
        // Fills from the last byte back, six bits at a time, so what remains of cp fits beside the
        // lead mark: 0x20AC becomes E2 82 AC.
        for (int i = units - 1; i > 0; --i) {
            t[i] = static_cast<std::uint8_t>((cp & 0x3F) | 0x80);
            cp >>= 6;
        }
        t[0] = static_cast<std::uint8_t>(cp | kFirstMark[units]);
    }
};

struct ToUtf16 {
    int Units(char32_t& cp) const {
        if (IsSurrogate(cp) || cp > 0x10FFFF) return 0;
        return cp < 0x10000 ? 1 : 2;
    }
    static void Write(char32_t cp, int units, char16_t* t) {
        if (units == 1) {
            t[0] = static_cast<char16_t>(cp);
        } else {
            cp -= 0x10000;
            t[0] = static_cast<char16_t>((cp >> 10) + 0xD800);
            t[1] = static_cast<char16_t>((cp & 0x3FF) + 0xDC00);
        }
    }
};

struct ToUtf32 {
    int Units(char32_t& cp) const { return IsSurrogate(cp) || cp > 0x10FFFF ? 0 : 1; }
    static void Write(char32_t cp, int, char32_t* t) { t[0] = cp; }
};

template <typename In, typename Out, typename Encoder>
std::size_t Convert(const In* s, const In* se, Out* t, Out* te, const Encoder& encoder) {
    std::size_t count = 0;
    // When only counting, te is not read.
    const bool countOnly = t == nullptr;
    while (s < se) {
        const In* next = s;
        char32_t cp = 0;
        if (Decode(next, se, cp) != Step::Ok) return countOnly ? 0 : count;
        const int units = encoder.Units(cp);
        if (units == 0) return countOnly ? 0 : count;
        if (!countOnly) {
            if (te - t < units) return count;
            Encoder::Write(cp, units, t);
            t += units;
        }
        count += static_cast<std::size_t>(units);
        s = next;
    }
    return count;
}

}  // namespace

bool IsLegalUtf8(const std::uint8_t* bytes, int length) {
    if (length < 1 || length > 4 || bytes == nullptr) return false;
    const std::uint8_t lead = bytes[0];
    // 80 to BF are continuation bytes, C0 and C1 could only start overlong forms, and leads above
    // F4 would exceed 0x10FFFF.
    if ((lead >= 0x80 && lead < 0xC2) || lead > 0xF4) return false;
    if (TrailingBytes(lead) + 1 != length) return false;
    for (int i = 1; i < length; ++i)
        if (bytes[i] < 0x80 || bytes[i] > 0xBF) return false;
    if (length >= 2) {
        const std::uint8_t second = bytes[1];
        // Some leads narrow the second byte: E0 and F0 would otherwise admit overlong forms, ED
        // surrogates (ED A0 80 is 0xD800), and F4 values above 0x10FFFF.
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
            (lead == 0xF4 && second > 0x8F))
            return false;
    }
    return true;
}

bool IsLegalUtf8Sequence(const std::uint8_t* start, const std::uint8_t* end) {
    if (start == nullptr || start >= end) return false;
    const int length = TrailingBytes(*start) + 1;
    if (end - start < length) return false;
    return IsLegalUtf8(start, length);
}

std::size_t Utf32ToUtf16(const char32_t* s, const char32_t* se, char16_t* t, char16_t* te) {
    return Convert(s, se, t, te, ToUtf16{});
}
std::size_t Utf16ToUtf32(const char16_t* s, const char16_t* se, char32_t* t, char32_t* te) {
    return Convert(s, se, t, te, ToUtf32{});
}
std::size_t Utf16ToUtf8(const char16_t* s, const char16_t* se, std::uint8_t* t, std::uint8_t* te) {
    // The flag has no effect here, since a surrogate pair decodes to 0x10FFFF at most.
    return Convert(s, se, t, te, ToUtf8{false});
}
std::size_t Utf8ToUtf16(const std::uint8_t* s, const std::uint8_t* se, char16_t* t, char16_t* te) {
    return Convert(s, se, t, te, ToUtf16{});
}
std::size_t Utf32ToUtf8(const char32_t* s, const char32_t* se, std::uint8_t* t, std::uint8_t* te) {
    return Convert(s, se, t, te, ToUtf8{true});
}
std::size_t Utf8ToUtf32(const std::uint8_t* s, const std::uint8_t* se, char32_t* t, char32_t* te) {
    return Convert(s, se, t, te, ToUtf32{});
}

}  // namespace BvXmlLib5
