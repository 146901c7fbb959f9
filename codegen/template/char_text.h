// Template lines as sequences of characters (code points), so that the positions and
// columns of the compiler count characters. A byte that is not part of well-formed UTF-8
// becomes one character of its own (U+DC80 + byte, which no valid text decodes to) and
// turns back into the same byte, so every line round-trips exactly.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bv::tmpl {

using Chars = std::u32string;
using CharsView = std::u32string_view;

Chars ToChars(std::string_view utf8);
std::string FromChars(CharsView chars);

// 1-based position of the first `what` in `s`; 0 when absent. Exact match.
size_t FindChars(CharsView s, CharsView what) noexcept;
// The same, letter case ignored.
size_t FindCharsNoCase(CharsView s, CharsView what) noexcept;
// True when `s` begins with `word`, letter case ignored.
bool BeginsWithNoCase(CharsView s, CharsView word) noexcept;

// `s` without its first k - 1 characters (k counted from 1); empty past the end. Views
// into `s`, so that walking a long line costs no copies.
CharsView CharsFrom(CharsView s, size_t k) noexcept;
// The first n characters of `s`.
CharsView CharsLeft(CharsView s, size_t n) noexcept;

// `s` without blanks and tabs at either end.
CharsView TrimBlanks(CharsView s) noexcept;
// `s` without blanks and tabs at its start; cheaper than TrimBlanks when only the
// beginning or emptiness matters.
CharsView SkipBlanks(CharsView s) noexcept;

}  // namespace bv::tmpl
