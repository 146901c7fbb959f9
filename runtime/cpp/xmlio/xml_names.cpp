/*
 * Settles whether text with characters beyond ASCII is an XML name. The inline IsXmlName passes
 * the whole text here at its first such character, and the check starts again from the beginning.
 * One set of rules serves both builds: CheckCodePoints pulls code points from a callable that
 * either decodes UTF-8 or reads wide characters one by one.
 */
#include "runtime/cpp/xmlio/xml_names.h"

#include <type_traits>

#include "bvxmllib5/bv_exception.h"
#include "runtime/cpp/xmlio/encoder.h"

namespace BvXmlLib5 {

namespace {

// Accepts the colon; CheckCodePoints refuses it where it is not wanted. The gaps leave out D7, F7
// and 37E, which are signs and not letters.
bool IsNameStart(std::uint32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
    return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(std::uint32_t c) {
    if (c < 0x80) return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
    return IsNameStart(c) || c == 0xB7 || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// The code points of the name, checked one by one; false at the first that does not fit.
template <class Next>
bool CheckCodePoints(Next next, bool colons) {
    // `next` stores a code point and returns true, or returns false at the end. Text without any
    // code point is refused.
    std::uint32_t c = 0;
    bool first = true;
    while (next(c)) {
        if (c == ':' && !colons) return false;
        if (first ? !IsNameStart(c) : !IsNameChar(c)) return false;
        first = false;
    }
    return !first;
}

}  // namespace

bool IsXmlNameSlow(const BvChar* text, std::size_t length, bool colons) {
    if (length == 0) return false;
#if !defined(BVXML_UNICODE)
    {
        // Local text as UTF-8 (the copy-only path when the local character set is UTF-8).
        const BvString copy(text, length);
        const CBinaryData utf8 = TextToUtf8(copy.c_str());
        const std::uint8_t* p = utf8.GetData();
        const std::uint8_t* end = p + utf8.GetLength();
        if (utf8.GetLength() == 0) return false;
        return CheckCodePoints(
            [&](std::uint32_t& c) {
                if (p == end) return false;
                const std::uint8_t b = *p++;
                // The lead byte tells how many bytes follow. C3 A9 has one: C3 & 1F is 3, and 3 <<
                // 6 joined with 29 gives E9. The test against `end` keeps a cut-off sequence from
                // being read past the buffer.
                const int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
                c = extra == 0 ? b : b & (0x3Fu >> extra);
                for (int k = 0; k < extra && p != end; ++k) c = (c << 6) | (*p++ & 0x3F);
                return true;
            },
            colons);
    }
#else
    std::size_t i = 0;
    return CheckCodePoints(
        [&](std::uint32_t& c) {
            if (i == length) return false;
            c = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<BvChar>>(text[i++]));
            return true;
        },
        colons);
#endif
}

// Throws unconditionally; CheckXmlName makes the test before calling it.
void ThrowNotAnXmlName(const BvString& text, const BvChar* what) {
    throw CBvInvalidValueException(FormatString(BV_T("The %s name [%s] is not an XML name"), what, text.c_str()));
}

}  // namespace BvXmlLib5
