// Simple, locale-independent case mappings on code points and UTF-8 strings.
#include "platform/text/case_fold.h"

#include "platform/text/utf8.h"

namespace bv::text {

char32_t ToLower(char32_t c) noexcept {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c < 0x100) return (c >= 0xC0 && c <= 0xDE && c != 0xD7) ? c + 32 : c;
    if (c < 0x180) {  // Latin Extended-A: upper/lower pairs
        if (c == 0x130) return 'i';
        if (c == 0x178) return 0xFF;
        if ((c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
            return (c % 2 == 0) ? c + 1 : c;
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
            return (c % 2 == 1) ? c + 1 : c;
        return c;
    }
    if (c >= 0x370 && c < 0x400) {  // Greek
        if (c == 0x386) return 0x3AC;
        if (c >= 0x388 && c <= 0x38A) return c + 37;
        if (c == 0x38C) return 0x3CC;
        if (c == 0x38E || c == 0x38F) return c + 63;
        if ((c >= 0x391 && c <= 0x3A1) || (c >= 0x3A3 && c <= 0x3AB)) return c + 32;
        return c;
    }
    if (c >= 0x400 && c < 0x500) {  // Cyrillic
        if (c <= 0x40F) return c + 80;
        if (c <= 0x42F) return c + 32;
        if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF)) return (c % 2 == 0) ? c + 1 : c;
        return c;
    }
    if (c >= 0xFF21 && c <= 0xFF3A) return c + 32;  // fullwidth Latin
    return c;
}

char32_t ToUpper(char32_t c) noexcept {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
    if (c < 0x100) {
        if (c == 0xFF) return 0x178;
        return (c >= 0xE0 && c <= 0xFE && c != 0xF7) ? c - 32 : c;
    }
    if (c < 0x180) {
        if (c == 0x131) return 'I';
        if (c == 0x17F) return 'S';
        if ((c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
            return (c % 2 == 1) ? c - 1 : c;
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
            return (c % 2 == 0) ? c - 1 : c;
        return c;
    }
    if (c >= 0x370 && c < 0x400) {
        if (c == 0x3AC) return 0x386;
        if (c >= 0x3AD && c <= 0x3AF) return c - 37;
        if (c == 0x3CC) return 0x38C;
        if (c == 0x3CD || c == 0x3CE) return c - 63;
        if (c == 0x3C2) return 0x3A3;
        if ((c >= 0x3B1 && c <= 0x3C1) || (c >= 0x3C3 && c <= 0x3CB)) return c - 32;
        return c;
    }
    if (c >= 0x400 && c < 0x500) {
        if (c >= 0x450 && c <= 0x45F) return c - 80;
        if (c >= 0x430 && c <= 0x44F) return c - 32;
        if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF)) return (c % 2 == 1) ? c - 1 : c;
        return c;
    }
    if (c >= 0xFF41 && c <= 0xFF5A) return c - 32;
    return c;
}

char32_t FoldCase(char32_t c) noexcept {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    return ToLower(ToUpper(c));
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
