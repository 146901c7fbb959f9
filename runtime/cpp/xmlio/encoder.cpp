/*
 * Converts between the runtime's text type and UTF-8 or UTF-16LE octets. With BVXML_UNICODE
 * defined, text is wide and conversion goes by way of code points; otherwise text is in a local
 * character set chosen by one global code page number, and iconv translates it with UTF-8 as the
 * form in between. Pure ASCII takes shortcuts past the general route. Ill-formed input throws with
 * its position, while characters that the local set lacks become question marks on the way out.
 */
#include "runtime/cpp/xmlio/encoder.h"

#include <iconv.h>
#include <langinfo.h>
#include <strings.h>

#include <cerrno>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "bvxmllib5/bv_exception.h"
#include "runtime/cpp/base/functions.h"
#include "runtime/cpp/xmlio/utf_converters.h"

namespace BvXmlLib5 {

namespace {

// The position counts elements of the input form: octets for UTF-8, code points for UTF-32. The
// form is a narrow string in both builds, hence %hs in the format.
[[noreturn]] void ThrowIllFormed(const char* form, std::size_t position) {
    throw CBvInvalidValueException(
        FormatString(BV_T("The text is not valid %hs at position [%u]"), form, static_cast<unsigned>(position)));
}

// The last argument is false because the vector frees its own memory, so the result must not take
// that pointer over. Buffers made with new[] are passed with true instead.
CBinaryData Adopt(std::vector<std::uint8_t>& bytes) {
    return CBinaryData(bytes.data(), static_cast<std::uint32_t>(bytes.size()), false);
}

// The cast matters where char is signed: an octet such as 0xE9 would be negative there and pass as
// ASCII. Empty input counts as ASCII.
bool IsAscii(const char* s, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(s[i]) > 127) return false;
    return true;
}

// UTF-16LE bytes of text whose every character is one code unit (ASCII, or Unicode text of
// the Basic Multilingual Plane without surrogates), written straight into the buffer the
// result adopts: no intermediate copy of the document. False when some character is not.
template <class Char>
bool SingleUnitsToUtf16Le(const Char* s, std::size_t n, char32_t limit, CBinaryData& out) {
    // Empty input is left to the caller's general route.
    if (n == 0) return false;
    // The whole text is checked before anything is allocated, so a refusal leaves no buffer to
    // free and `out` untouched.
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = static_cast<char32_t>(static_cast<std::make_unsigned_t<Char>>(s[i]));
        // The limit is 0x80 for local text, which admits ASCII only, and 0x10000 for wide text.
        // Surrogate values are turned away so that the general route can report them.
        if (c >= limit || (c >= 0xD800 && c <= 0xDFFF)) return false;
    }
    // The octet count is stored in 32 bits: 0x7FFFFFFF units make 0xFFFFFFFE octets, the largest
    // even number that fits.
    if (n > 0x7FFFFFFFu) return false;
    auto* bytes = new std::uint8_t[2 * n];
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = static_cast<char32_t>(static_cast<std::make_unsigned_t<Char>>(s[i]));
        // Low octet first, so U+20AC is stored as AC 20 whatever the byte order of the machine.
        bytes[2 * i] = static_cast<std::uint8_t>(c & 0xFF);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(c >> 8);
    }
    // Ownership of the new[] buffer passes to the result.
    out = CBinaryData(bytes, static_cast<std::uint32_t>(2 * n), true);
    return true;
}

// Code points of well-formed UTF-8, or a throw at the first ill-formed sequence.
[[maybe_unused]] std::u32string DecodeUtf8(const char* utf8, std::size_t length) {  // wide build only
    const auto* s = reinterpret_cast<const std::uint8_t*>(utf8);
    // A code point takes at least one octet, so the octet count is enough room; the surplus is cut
    // off at the end.
    std::u32string out(length, U'\0');
    std::size_t written = Utf8ToUtf32(s, s + length, out.data(), out.data() + out.size());
    if (Utf8ToUtf32(s, s + length, nullptr, nullptr) == 0 && length > 0) {
        // Find where it went wrong, for the message.
        std::size_t i = 0;
        // Steps over whole sequences by their lead octet, 0xE2 meaning three for instance, until
        // one is not legal. That offset goes into the message.
        while (i < length && IsLegalUtf8Sequence(s + i, s + length)) {
            const std::uint8_t lead = s[i];
            i += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        }
        ThrowIllFormed("UTF-8", i);
    }
    out.resize(written);
    return out;
}

std::vector<std::uint8_t> EncodeUtf8(const char32_t* s, std::size_t n) {
    // The call without an output range only measures; the second call fills a buffer of exactly
    // that size.
    std::size_t size = Utf32ToUtf8(s, s + n, nullptr, nullptr);
    if (size == 0 && n > 0) {
        for (std::size_t i = 0; i < n; ++i)
            if ((s[i] >= 0xD800 && s[i] <= 0xDFFF)) ThrowIllFormed("UTF-32", i);
    }
    std::vector<std::uint8_t> out(size);
    Utf32ToUtf8(s, s + n, out.data(), out.data() + out.size());
    return out;
}

[[maybe_unused]] std::u16string EncodeUtf16(const char32_t* s, std::size_t n) {  // wide build only
    std::size_t size = Utf32ToUtf16(s, s + n, nullptr, nullptr);
    // A size of zero for non-empty input means it cannot be encoded. The scan then looks for the
    // first value that UTF-16 has no form for: a surrogate or anything above 0x10FFFF.
    if (size == 0 && n > 0) {
        for (std::size_t i = 0; i < n; ++i)
            if ((s[i] >= 0xD800 && s[i] <= 0xDFFF) || s[i] > 0x10FFFF) ThrowIllFormed("UTF-32", i);
    }
    std::u16string out(size, u'\0');
    Utf32ToUtf16(s, s + n, out.data(), out.data() + out.size());
    return out;
}

std::u32string DecodeUtf16(const char16_t* s, std::size_t n) {
    // A surrogate pair becomes one code point and other units map one to one, so n elements are
    // always enough.
    std::u32string out(n, U'\0');
    std::size_t written = Utf16ToUtf32(s, s + n, out.data(), out.data() + out.size());
    if (Utf16ToUtf32(s, s + n, nullptr, nullptr) == 0 && n > 0) {
        std::size_t i = 0;
        // Looks for the first surrogate without a partner: a high one followed by a low one is
        // passed as a pair, any other stops the walk. In the units 0041 D83D 0042 it stops at
        // position 1.
        while (i < n) {
            char16_t c = s[i];
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF)
                i += 2;
            else if (c >= 0xD800 && c <= 0xDFFF)
                break;
            else
                ++i;
        }
        throw CBvInvalidValueException(FormatString(BV_T("The text holds an unpaired surrogate [0x%04X] at position [%u]"),
                                                    static_cast<unsigned>(i < n ? s[i] : 0), static_cast<unsigned>(i)));
    }
    out.resize(written);
    return out;
}

[[maybe_unused]] CBinaryData Utf16LeBytes(const std::u16string& units) {  // wide build only
    // Splitting by mask and shift fixes the octet order as little-endian on any machine.
    std::vector<std::uint8_t> bytes(units.size() * 2);
    for (std::size_t i = 0; i < units.size(); ++i) {
        bytes[2 * i] = static_cast<std::uint8_t>(units[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(units[i] >> 8);
    }
    return Adopt(bytes);
}

// Counts code units, not characters, so a surrogate pair adds two. The text must not be null; the
// caller tests that first.
std::size_t Utf16Length(const char16_t* text) {
    std::size_t n = 0;
    while (text[n] != 0) ++n;
    return n;
}

#if !defined(BVXML_UNICODE)

// The values 0 to 3 all select the locale. The number is read afresh for each conversion, so a
// change takes effect with the next call.
unsigned int g_localCodePage = 3;  // the calling thread's locale character set

// iconv's name of the local character set, "" when it is UTF-8.
std::string LocalCharset() {
    const unsigned int cp = g_localCodePage;
    if (cp == 0 || cp == 1 || cp == 2 || cp == 3) {
        const char* codeset = nl_langinfo(CODESET);
        // The plain C locale reports ASCII; its text is taken as UTF-8.
        if (codeset == nullptr || strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0 ||
            strcasecmp(codeset, "ANSI_X3.4-1968") == 0 || strcasecmp(codeset, "ASCII") == 0)
            return "";
        return codeset;
    }
    if (cp == 65001) return "";
    // Named as ASCII, so octets above 127 are refused on the way in. ASCII reported by the locale,
    // in contrast, is treated as UTF-8.
    if (cp == 20127) return "ASCII";
    // The code pages run in step with the parts of the standard: 28591 gives ISO-8859-1 and 28605
    // gives ISO-8859-15.
    if (cp >= 28591 && cp <= 28605) return std::string("ISO-8859-") + std::to_string(cp - 28590);
    if (cp == 20866) return "KOI8-R";
    if (cp == 21866) return "KOI8-U";
    if (cp == 54936) return "GB18030";
    if (cp == 20932 || cp == 51932) return "EUC-JP";
    // The remaining numbers become names such as CP1252. Whether iconv knows the name shows only
    // when the converter is opened, which throws if it does not.
    return std::string("CP") + std::to_string(cp);
}

// Owns one iconv descriptor for its lifetime. Copying is deleted, since two objects would close
// the same descriptor.
class Iconv {
public:
    Iconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) {
        // iconv_open reports failure as -1 cast to the handle type. Throwing from the constructor
        // means the destructor does not run, so the invalid handle is never closed.
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw CBvException(FormatString(BV_T("Unknown character encoding [%u]"), g_localCodePage));
    }
    ~Iconv() { iconv_close(m_cd); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    // Converts all of the input. `skipInvalid` gives the length of the input character to
    // replace by `replacement` when the target lacks it; without it such input throws.
    template <typename SkipInvalid>
    std::string Run(const char* in, std::size_t n, SkipInvalid skipInvalid, const std::string& replacement,
                    const char* form) {
        std::string out;
        // A first guess with four output octets for each input octet; the loop enlarges it when it
        // proves too small.
        out.resize(n * 4 + 16);
        // iconv's signature wants a non-const pointer, though it does not write to the input.
        char* inPtr = const_cast<char*>(in);
        std::size_t inLeft = n;
        std::size_t used = 0;
        while (inLeft > 0) {
            // Worked out anew in each round, because a resize may have moved the buffer.
            char* outPtr = out.data() + used;
            std::size_t outLeft = out.size() - used;
            std::size_t rc = iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft);
            // Taken before the error is examined: iconv may have written part of the output before
            // it stopped, and that part has to be kept.
            used = out.size() - outLeft;
            if (rc != static_cast<std::size_t>(-1)) break;
            // iconv has already moved inPtr past what it converted, so after doubling the buffer
            // the loop carries on from there.
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
            } else if (errno == EILSEQ && skipInvalid(inPtr, inLeft) > 0) {
                // Steps over the character the target lacks and writes the replacement in its
                // place: "a€b" to ISO-8859-1 becomes "a?b", with three input octets skipped for
                // the euro sign.
                std::size_t skip = skipInvalid(inPtr, inLeft);
                inPtr += skip;
                inLeft -= skip;
                // Cuts off the spare room first, so that the replacement lands right behind the
                // converted octets. Room for the remaining input is added afterwards.
                out.resize(used);
                out += replacement;
                used = out.size();
                out.resize(used + inLeft * 4 + 16);
            } else {
                // Reached for invalid input that may not be skipped and for a character cut off by
                // the end of the input. The position is the offset in the source octets.
                ThrowIllFormed(form, static_cast<std::size_t>(inPtr - in));
            }
        }
        out.resize(used);
        return out;
    }

private:
    iconv_t m_cd;
};

// A length of zero tells Run that nothing may be skipped, so undecodable local text throws instead
// of being replaced.
std::size_t NoSkip(const char*, std::size_t) { return 0; }

// A character of the UTF-8 input that the target character set lacks.
std::size_t Utf8CharLength(const char* p, std::size_t left) {
    const auto lead = static_cast<unsigned char>(*p);
    // The lead octet alone decides, which is enough because the caller has checked the text as
    // UTF-8 before. The length is capped at what is left so that Run cannot count below zero.
    std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return n <= left ? n : left;
}

// Length of the well-formed UTF-8 sequence at s[i] (Unicode, Table 3-7), 0 when it is not.
inline std::size_t Utf8SequenceAt(const std::uint8_t* s, std::size_t i, std::size_t n) {
    const std::uint8_t b = s[i];
    if (b < 0x80) return 1;
    // Tests the bound before it reads, so a sequence cut off by the end of the text counts as
    // ill-formed and nothing past n is touched.
    auto trail = [&](std::size_t k, std::uint8_t lo, std::uint8_t hi) {
        return i + k < n && s[i + k] >= lo && s[i + k] <= hi;
    };
    // C0 and C1 are left out as leads because they could only encode ASCII in an overlong form.
    if (b >= 0xC2 && b <= 0xDF) return trail(1, 0x80, 0xBF) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        // After E0 a second octet below A0 would be overlong; after ED one above 9F would encode a
        // surrogate.
        const std::uint8_t lo = b == 0xE0 ? 0xA0 : 0x80;
        const std::uint8_t hi = b == 0xED ? 0x9F : 0xBF;
        return trail(1, lo, hi) && trail(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        // After F0 the second octet starts at 90 to rule out overlong forms; after F4 it ends at
        // 8F, which caps the code point at 0x10FFFF.
        const std::uint8_t lo = b == 0xF0 ? 0x90 : 0x80;
        const std::uint8_t hi = b == 0xF4 ? 0x8F : 0xBF;
        return trail(1, lo, hi) && trail(2, 0x80, 0xBF) && trail(3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

// One pass over the text, nothing copied: runs of ASCII are skipped eight octets at a time.
// Throws at the first ill-formed sequence.
void CheckUtf8(const char* text, std::size_t n) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(text);
    std::size_t i = 0;
    while (i < n) {
        while (i + 8 <= n) {
            std::uint64_t word;
            // Copied with memcpy because s + i need not be aligned for a 64-bit read.
            std::memcpy(&word, s + i, 8);
            // The mask picks the top bit of each octet. One that is set ends the fast run, and the
            // characters in these eight octets are then taken one at a time.
            if (word & 0x8080808080808080ull) break;
            i += 8;
        }
        // The fast run may end exactly at the end of the text, and the next call would read s[n].
        if (i == n) break;
        const std::size_t length = Utf8SequenceAt(s, i, n);
        if (length == 0) ThrowIllFormed("UTF-8", i);
        i += length;
    }
}

// Well-formed UTF-8 as UTF-16LE octets: one pass that checks and counts, one that writes
// into the result (no code point copy of the text).
CBinaryData Utf8ToUtf16LeBytes(const char* text, std::size_t n) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(text);
    std::size_t units = 0;
    for (std::size_t i = 0; i < n;) {
        const std::size_t length = Utf8SequenceAt(s, i, n);
        if (length == 0) ThrowIllFormed("UTF-8", i);
        // Only four-octet sequences lie above U+FFFF and need a surrogate pair; shorter ones take
        // one unit.
        units += length == 4 ? 2 : 1;
        i += length;
    }
    if (units > 0x7FFFFFFFu) throw CBvException(BV_T("The text is too long for UTF-16"));
    auto* bytes = new std::uint8_t[units > 0 ? 2 * units : 1];
    std::size_t at = 0;
    auto put = [&](char32_t unit) {
        bytes[at++] = static_cast<std::uint8_t>(unit & 0xFF);
        bytes[at++] = static_cast<std::uint8_t>(unit >> 8);
    };
    // Reads the trailing octets without bounds checks, relying on the first pass having accepted
    // the whole text. Allocating after that pass also means that ill-formed input throws before
    // there is a buffer to free.
    for (std::size_t i = 0; i < n;) {
        const std::uint8_t b = s[i];
        char32_t c;
        if (b < 0x80) {
            c = b;
            i += 1;
        } else if (b < 0xE0) {
            c = (char32_t(b & 0x1F) << 6) | (s[i + 1] & 0x3F);
            i += 2;
        } else if (b < 0xF0) {
            // E2 82 AC gives 0x2000, 0x80 and 0x2C, together U+20AC.
            c = (char32_t(b & 0x0F) << 12) | (char32_t(s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
            i += 3;
        } else {
            c = (char32_t(b & 0x07) << 18) | (char32_t(s[i + 1] & 0x3F) << 12) | (char32_t(s[i + 2] & 0x3F) << 6) |
                (s[i + 3] & 0x3F);
            i += 4;
        }
        // U+1F600 less 0x10000 is 0xF600; its upper bits give D83D and its lower ten DE00.
        if (c >= 0x10000) {
            put(0xD800 + ((c - 0x10000) >> 10));
            put(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            put(c);
        }
    }
    return CBinaryData(bytes, static_cast<std::uint32_t>(2 * units), true);
}

#endif

}  // namespace

CBinaryData Utf16TextToUtf8(const char16_t* text) {
    if (text == nullptr) return CBinaryData();
    const std::size_t n = Utf16Length(text);
    if (n == 0) return CBinaryData();
    // Measures first, then fills a buffer of that size. The text is known to be non-empty here, so
    // a size of zero can only mean ill-formed input.
    std::size_t size = Utf16ToUtf8(text, text + n, nullptr, nullptr);
    if (size == 0) (void)DecodeUtf16(text, n);  // throws with the position
    std::vector<std::uint8_t> bytes(size);
    Utf16ToUtf8(text, text + n, bytes.data(), bytes.data() + size);
    return Adopt(bytes);
}

#if defined(BVXML_UNICODE)

CBinaryData TextToUtf8(const BvChar* text) {
    if (text == nullptr) return CBinaryData();
    const std::size_t n = std::wcslen(text);
    // Reading wide characters as char32_t relies on wchar_t having 32 bits, as on Linux.
    std::vector<std::uint8_t> bytes = EncodeUtf8(reinterpret_cast<const char32_t*>(text), n);
    return Adopt(bytes);
}

CBinaryData TextToUtf16(const BvChar* text) {
    if (text == nullptr) return CBinaryData();
    CBinaryData direct;
    // Serves text without characters above U+FFFF in one copy. Empty text, supplementary
    // characters and stray surrogates go on to the general route, which reports the last of these.
    if (SingleUnitsToUtf16Le(text, std::wcslen(text), 0x10000, direct)) return direct;
    return Utf16LeBytes(EncodeUtf16(reinterpret_cast<const char32_t*>(text), std::wcslen(text)));
}

BvString Utf8ToText(const char* utf8, std::size_t length) {
    if (utf8 == nullptr || length == 0) return BvString();
    // ASCII octets equal their code points, so widening them one by one is the whole conversion.
    if (IsAscii(utf8, length)) return BvString(utf8, utf8 + length);
    std::u32string cps = DecodeUtf8(utf8, length);
    return BvString(cps.begin(), cps.end());
}

BvString Utf8ToUtf16String(const char* utf8, std::size_t length) { return Utf8ToText(utf8, length); }

BvString Utf16ToText(const char16_t* units, std::size_t count) {
    if (units == nullptr || count == 0) return BvString();
    std::u32string cps = DecodeUtf16(units, count);
    return BvString(cps.begin(), cps.end());
}

#else

void SetLocalCharEncoding(unsigned int codePage) { g_localCodePage = codePage; }

unsigned int GetLocalCharEncoding() { return g_localCodePage; }

bool LocalCharsetIsUtf8() { return LocalCharset().empty(); }

BvString Utf8ToLocal(const char* utf8) { return utf8 == nullptr ? BvString() : Utf8ToLocal(utf8, std::strlen(utf8)); }

BvString Utf8ToLocal(const char* utf8, std::size_t length) {
    if (utf8 == nullptr || length == 0) return BvString();
    const std::string charset = LocalCharset();
    if (charset.empty()) {
        CheckUtf8(utf8, length);
        return BvString(utf8, length);
    }
    // ASCII octets are taken to mean the same in the character sets used here, so no converter is
    // opened.
    if (IsAscii(utf8, length)) return BvString(utf8, length);
    // Has to come before iconv: once the text is known to be well-formed, an invalid sequence
    // reported inside Run means a character that the target lacks, and "?" is the right answer to
    // that.
    CheckUtf8(utf8, length);
    Iconv cd(charset.c_str(), "UTF-8");
    return cd.Run(utf8, length, Utf8CharLength, "?", "UTF-8");
}

BvString Utf8ToLocal(const char* utf8, std::size_t length, char16_t*, std::size_t, char*, std::size_t) {
    // UTF-8 is converted without intermediate UTF-16 here, so no scratch space is needed.
    return Utf8ToLocal(utf8, length);
}

CBinaryData LocalToUtf8(const char* text) {
    if (text == nullptr) return CBinaryData();
    const std::size_t n = std::strlen(text);
    if (n == 0) return CBinaryData();
    const std::string charset = LocalCharset();
    // Such octets are already UTF-8 and go through unchanged. Only a UTF-8 local set needs the
    // check, since the other case has just been proved ASCII.
    if (charset.empty() || IsAscii(text, n)) {
        if (charset.empty()) CheckUtf8(text, n);
        // The octets belong to the caller, hence false; the const_cast only satisfies the
        // constructor's parameter type.
        return CBinaryData(reinterpret_cast<std::uint8_t*>(const_cast<char*>(text)), static_cast<std::uint32_t>(n),
                           false);
    }
    Iconv cd("UTF-8", charset.c_str());
    // Undecodable text throws here, naming the local character set and the offset in the local
    // text.
    std::string utf8 = cd.Run(text, n, NoSkip, "", charset.c_str());
    return CBinaryData(reinterpret_cast<std::uint8_t*>(utf8.data()), static_cast<std::uint32_t>(utf8.size()), false);
}

CBinaryData LocalBufferToUtf8(std::uint8_t* bytes, std::size_t n) {
    // Takes ownership at once, so the buffer, which must come from new[], is freed on the empty
    // path, after a conversion and when something throws.
    std::unique_ptr<std::uint8_t[]> owned(bytes);
    if (n == 0) return CBinaryData();
    const char* text = reinterpret_cast<const char*>(bytes);
    const std::string charset = LocalCharset();
    if (charset.empty() || IsAscii(text, n)) {
        if (charset.empty()) CheckUtf8(text, n);
        // Already UTF-8, so the caller's buffer itself moves into the result without a copy.
        return CBinaryData(owned.release(), static_cast<std::uint32_t>(n), true);
    }
    Iconv cd("UTF-8", charset.c_str());
    std::string utf8 = cd.Run(text, n, NoSkip, "", charset.c_str());
    return CBinaryData(reinterpret_cast<std::uint8_t*>(utf8.data()), static_cast<std::uint32_t>(utf8.size()), false);
}

CBinaryData LocalToUtf16(const char* text) {
    if (text == nullptr) return CBinaryData();
    const std::size_t n = std::strlen(text);
    if (n == 0) return CBinaryData();
    CBinaryData direct;
    if (SingleUnitsToUtf16Le(text, n, 0x80, direct)) return direct;  // ASCII in every charset here
    const std::string charset = LocalCharset();
    if (charset.empty()) return Utf8ToUtf16LeBytes(text, n);
    Iconv cd("UTF-8", charset.c_str());
    // Goes from local text to UTF-8 and then to UTF-16LE, so iconv never has to settle a byte
    // order or a byte order mark.
    const std::string utf8 = cd.Run(text, n, NoSkip, "", charset.c_str());
    return Utf8ToUtf16LeBytes(utf8.data(), utf8.size());
}

BvString Utf16ToLocal(const char16_t* units, std::size_t count) {
    if (units == nullptr || count == 0) return BvString();
    // An unpaired surrogate throws here; characters that the local set lacks turn into "?" only in
    // the last step.
    std::u32string cps = DecodeUtf16(units, count);
    std::vector<std::uint8_t> utf8 = EncodeUtf8(cps.data(), cps.size());
    return Utf8ToLocal(reinterpret_cast<const char*>(utf8.data()), utf8.size());
}

// In this build the runtime's text is local text, so the neutral names simply forward to the local
// conversions.
CBinaryData TextToUtf8(const BvChar* text) { return LocalToUtf8(text); }

CBinaryData TextToUtf16(const BvChar* text) { return LocalToUtf16(text); }

BvString Utf8ToText(const char* utf8, std::size_t length) { return Utf8ToLocal(utf8, length); }

BvString Utf16ToText(const char16_t* units, std::size_t count) { return Utf16ToLocal(units, count); }

#endif

}  // namespace BvXmlLib5
