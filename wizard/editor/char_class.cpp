/*
 * Steps through UTF-8 text one character at a time, with NextChar as the shared step that keeps
 * CharCount, ByteOffset and SplitChars agreeing on where each column begins, malformed bytes
 * included.
 */
#include "wizard/editor/char_class.h"

#include <locale.h>
#include <wctype.h>

#include "platform/text/utf8.h"

namespace bv::editor {

char32_t NextChar(std::string_view s, size_t& pos) noexcept {
    const size_t start = pos;
    char32_t c = text::DecodeUtf8(s, pos);
    // A real U+FFFD takes three bytes, so a replacement character after a one-byte step means a
    // malformed byte: 0xFF becomes 0x1100FF, which AppendChar turns back into 0xFF.
    if (c == text::kReplacementChar && pos == start + 1 && static_cast<unsigned char>(s[start]) >= 0x80)
        return kStrayByteBase + static_cast<unsigned char>(s[start]);
    return c;
}

void AppendChar(std::string& out, char32_t c) {
    if (c >= kStrayByteBase)
        out.push_back(static_cast<char>(c - kStrayByteBase));
    else
        text::AppendUtf8(out, c);
}

int32_t CharCount(std::string_view s) noexcept {
    int32_t n = 0;
    for (size_t i = 0; i < s.size();) {
        if (static_cast<unsigned char>(s[i]) < 0x80)
            ++i;
        else
            NextChar(s, i);
        ++n;
    }
    return n;
}

// A zero or negative column gives 0. In "aéb" column 2 is byte 3, since é takes two bytes.
size_t ByteOffset(std::string_view s, int32_t column) noexcept {
    size_t i = 0;
    for (int32_t c = 0; c < column && i < s.size(); ++c) {
        if (static_cast<unsigned char>(s[i]) < 0x80)
            ++i;
        else
            NextChar(s, i);
    }
    return i;
}

void SplitChars(std::string_view s, std::vector<char32_t>& chars, std::vector<size_t>& offsets) {
    chars.clear();
    offsets.clear();
    for (size_t i = 0; i < s.size();) {
        offsets.push_back(i);
        chars.push_back(NextChar(s, i));
    }
    offsets.push_back(s.size());
}

namespace {
locale_t Utf8Locale() {
    // Made once; newlocale is not cheap and the object is never freed.
    static locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return loc;
}
}  // namespace

bool IsAlnum(char32_t c) noexcept {
    if (c < 0x80)
        return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
    // Stray bytes lie above the Unicode range, so they are answered here and never reach
    // iswalnum_l.
    if (c >= kStrayByteBase || c == text::kReplacementChar)
        return false;
    locale_t loc = Utf8Locale();
    // Without the locale no character from 0x80 up counts as alphanumeric.
    return loc != static_cast<locale_t>(nullptr) && iswalnum_l(static_cast<wint_t>(c), loc) != 0;
}

}  // namespace bv::editor
