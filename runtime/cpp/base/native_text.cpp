/*
 * Converts text between UTF-8 and wide characters for callers that prefer a damaged character to a
 * failure. The two directions are separate loops: one encodes wide units one by one through
 * AppendUtf8, the other decodes byte sequences and checks each before accepting it. ToNarrowText
 * picks the path by build character type, so a narrow build copies its bytes unchecked.
 */
#include "runtime/cpp/base/native_text.h"

#include <cwchar>

namespace BvXmlLib5 {

namespace {
void AppendUtf8(std::string& out, char32_t c) {
    // Surrogates and values above U+10FFFF have no UTF-8 form. They are replaced before the length
    // is chosen, so U+FFFD takes the three-byte branch and comes out as EF BF BD.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // The lead byte carries the top four bits and each later byte six: U+20AC becomes E2 82
        // AC.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}
}  // namespace

std::string WideToUtf8Lenient(const wchar_t* text, std::size_t length) {
    std::string out;
    out.reserve(length);
    for (std::size_t i = 0; i < length; ++i) AppendUtf8(out, static_cast<char32_t>(text[i]));
    return out;
}

std::wstring Utf8ToWideLenient(const char* text, std::size_t length) {
    std::wstring out;
    out.reserve(length);
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    std::size_t i = 0;
    while (i < length) {
        unsigned char b = s[i];
        if (b < 0x80) {
            out.push_back(static_cast<wchar_t>(b));
            ++i;
            continue;
        }
        // A stray continuation byte, C0, C1 and F5 to FF get -1, as none of them can start a
        // sequence.
        int extra = b >= 0xF0 && b <= 0xF4 ? 3 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xC2 && b <= 0xDF ? 1 : -1;
        char32_t c = extra == 3 ? b & 0x07 : extra == 2 ? b & 0x0F : b & 0x1F;
        // The index i + extra is that of the last byte, so a sequence cut off by the end is
        // refused before the loop reads past the text.
        bool ok = extra > 0 && i + static_cast<std::size_t>(extra) < length;
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char t = s[i + k];
            if ((t & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // For C3 A9 the lead leaves 3, and 3 shifted by six with 29 hex added gives U+00E9.
            c = (c << 6) | (t & 0x3F);
        }
        // Overlong forms, surrogates and values above U+10FFFF are not UTF-8.
        if (ok && ((extra == 2 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) ||
                   (extra == 3 && (c < 0x10000 || c > 0x10FFFF))))
            ok = false;
        if (ok) {
            out.push_back(static_cast<wchar_t>(c));
            i += static_cast<std::size_t>(extra) + 1;
        } else {
            out.push_back(static_cast<wchar_t>(0xFFFD));
            // Just one byte is skipped, so the bytes after a bad lead are examined afresh: E2 41
            // gives U+FFFD and then "A".
            ++i;
        }
    }
    return out;
}

std::string ToNarrowText(const BvChar* text) {
    if (text == nullptr) return std::string();
#if defined(BVXML_UNICODE)
    return WideToUtf8Lenient(text, std::wcslen(text));
#else
    return std::string(text);
#endif
}

}  // namespace BvXmlLib5
