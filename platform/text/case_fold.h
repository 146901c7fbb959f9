// Case for case-insensitive comparison and lookup, and VB's UCase / LCase, on UTF-8.
// Unicode's simple one-to-one case mappings for every script (a code point maps to one
// code point, so lengths and positions in characters stay the same; "ß" stays "ß").
// Locale-independent.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bv::text {

char32_t ToLower(char32_t cp) noexcept;
char32_t ToUpper(char32_t cp) noexcept;
// The form compared by case-insensitive rules (Unicode's simple case folding; U+0130 and
// U+0131 fold to i).
char32_t FoldCase(char32_t cp) noexcept;

std::string LCase(std::string_view s);
std::string UCase(std::string_view s);
std::string FoldCase(std::string_view s);

// -1, 0, 1 comparing folded code points (binary order of the folded forms).
int CompareNoCase(std::string_view a, std::string_view b) noexcept;
bool EqualsNoCase(std::string_view a, std::string_view b) noexcept;
// ASCII letters only, for names that are ASCII by definition (encoding names); other bytes
// compare as they are.
bool EqualsAsciiNoCase(std::string_view a, std::string_view b) noexcept;

// Functors for maps and sets keyed without case ("Item" and "ITEM" are one key).
// Transparent: lookups by std::string_view need no copy.
struct CaseInsensitiveLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept {
        return CompareNoCase(a, b) < 0;
    }
};
struct CaseInsensitiveEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept {
        return EqualsNoCase(a, b);
    }
};
struct CaseInsensitiveHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept;
};

}  // namespace bv::text
