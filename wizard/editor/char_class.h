// Characters of the editor's UTF-8 lines: a column is one character, that is one UTF-8
// sequence or one stray byte; word, blank and alphanumeric tests on them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bv::editor {

// A stray byte (not part of a well-formed sequence) as a character of its own, kept apart
// from a real U+FFFD.
inline constexpr char32_t kStrayByteBase = 0x110000;

// The character at byte `pos` of `s`; advances `pos` past it.
char32_t NextChar(std::string_view s, size_t& pos) noexcept;
// The bytes of `c` (a stray byte gives itself back).
void AppendChar(std::string& out, char32_t c);

// Number of characters of `s`.
int32_t CharCount(std::string_view s) noexcept;
// Byte offset of character `column` (s.size() at or past the end).
size_t ByteOffset(std::string_view s, int32_t column) noexcept;
// The characters with their byte offsets; offsets has one more entry, s.size().
void SplitChars(std::string_view s, std::vector<char32_t>& chars, std::vector<size_t>& offsets);

// ASCII letters and digits, and non-ASCII letters and digits of the C.UTF-8 locale.
bool IsAlnum(char32_t c) noexcept;
// Alphanumeric or '_' (word moves).
inline bool IsWordChar(char32_t c) noexcept { return c == U'_' || IsAlnum(c); }
// The C library's white space: blank, tab, CR, LF, VT, FF.
inline bool IsBlank(char32_t c) noexcept {
    return c == U' ' || (c >= U'\t' && c <= U'\r');
}

}  // namespace bv::editor
