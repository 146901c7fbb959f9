// Simple, locale-independent case mappings on code points and UTF-8 strings.
#include "platform/text/case_fold.h"

#include <unicode/uchar.h>

#include "platform/text/utf8.h"

namespace bv::text {

// ASCII here; every other code point through Unicode's simple case mappings (ICU), one
// code point to one.
char32_t ToLower(char32_t c) noexcept {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
}

char32_t ToUpper(char32_t c) noexcept {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
    return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
}

char32_t FoldCase(char32_t c) noexcept {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    // The dotted capital I and the dotless small i both compare as "i".
    if (c == 0x130 || c == 0x131) return 'i';
    return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
}

namespace {

template <class F>
std::string MapString(std::string_view s, F f) {
    std::string out;
    out.reserve(s.size());
    for (size_t pos = 0; pos < s.size();) {
        unsigned char b = static_cast<unsigned char>(s[pos]);
        if (b < 0x80) {
            out.push_back(static_cast<char>(f(b)));
            ++pos;
            continue;
        }
        size_t at = pos;
        char32_t cp = DecodeUtf8(s, pos);
        if (cp == kReplacementChar && pos - at == 1) {
            out.push_back(s[at]);  // a malformed byte stays as it is
        } else {
            AppendUtf8(out, f(cp));
        }
    }
    return out;
}

// The next folded code point of s at pos; malformed bytes stay distinct (above U+10FFFF).
inline char32_t NextFolded(std::string_view s, size_t& pos) noexcept {
    unsigned char b = static_cast<unsigned char>(s[pos]);
    if (b < 0x80) {
        ++pos;
        return (b >= 'A' && b <= 'Z') ? b + 32 : b;
    }
    size_t at = pos;
    char32_t cp = DecodeUtf8(s, pos);
    if (cp == kReplacementChar && pos - at == 1) return 0x110000 + b;
    return FoldCase(cp);
}

}  // namespace

std::string LCase(std::string_view s) { return MapString(s, [](char32_t c) { return ToLower(c); }); }
std::string UCase(std::string_view s) { return MapString(s, [](char32_t c) { return ToUpper(c); }); }
std::string FoldCase(std::string_view s) {
    return MapString(s, [](char32_t c) { return FoldCase(c); });
}

int CompareNoCase(std::string_view a, std::string_view b) noexcept {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        char32_t x = NextFolded(a, i);
        char32_t y = NextFolded(b, j);
        if (x != y) return x < y ? -1 : 1;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

bool EqualsNoCase(std::string_view a, std::string_view b) noexcept {
    return CompareNoCase(a, b) == 0;
}

bool EqualsAsciiNoCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

size_t CaseInsensitiveHash::operator()(std::string_view s) const noexcept {
    // FNV-1a over the folded code points.
    uint64_t h = 14695981039346656037ull;
    for (size_t pos = 0; pos < s.size();) {
        char32_t c = NextFolded(s, pos);
        for (int k = 0; k < 3; ++k) {
            h ^= (c >> (8 * k)) & 0xFF;
            h *= 1099511628211ull;
        }
    }
    return static_cast<size_t>(h);
}

}  // namespace bv::text
