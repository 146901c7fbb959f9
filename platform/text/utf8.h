// UTF-8 helpers: code points, lengths and slicing by characters, validity, UTF-16.
// Where the system counted characters (Len, Mid, InStr, facets) these count Unicode code
// points. A byte that is not part of a well-formed sequence counts as one character and
// is kept as it is by slicing; decoding answers U+FFFD for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace bv::text {

inline constexpr size_t npos = static_cast<size_t>(-1);
inline constexpr char32_t kReplacementChar = 0xFFFD;

// True when `s` is well-formed UTF-8 (no overlongs, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view s) noexcept;

// The code point at byte `pos`; advances `pos` past it. A malformed byte gives U+FFFD
// and advances by one. Requires pos < s.size().
char32_t DecodeUtf8(std::string_view s, size_t& pos) noexcept;

// Appends the UTF-8 form of `cp` (surrogates and values above U+10FFFF become U+FFFD).
void AppendUtf8(std::string& out, char32_t cp);
std::string EncodeUtf8(char32_t cp);

// Number of code points.
size_t Utf8Length(std::string_view s) noexcept;

// Byte offset of the code point with 0-based `index`; s.size() when index >= length.
size_t Utf8Offset(std::string_view s, size_t index) noexcept;

// Code points [start, start + count) (0-based), clipped to the string.
std::string_view Utf8Substr(std::string_view s, size_t start, size_t count = npos) noexcept;

// The VB family, counting characters. Positions are 1-based as in VB; the VB layer raises
// error 5 for a start below 1 before it calls these (here such a start is taken as 1).
std::string_view Left(std::string_view s, size_t n) noexcept;
std::string_view Right(std::string_view s, size_t n) noexcept;
std::string_view Mid(std::string_view s, size_t start, size_t length = npos) noexcept;

// 1-based character position of `find` in `s` at or after `start`; 0 when absent. As VB
// documents it: 0 when `s` is empty or start > Len(s); `start` when `find` is empty.
// textCompare folds case (case_fold.h).
size_t InStr(std::string_view s, std::string_view find, size_t start = 1, bool textCompare = false);

// 1-based position of the last `find` lying wholly within the first `start` characters
// (npos: the whole string); 0 when absent, when `s` is empty or when start > Len(s). An
// empty `find` answers start (Len(s) for npos).
size_t InStrRev(std::string_view s, std::string_view find, size_t start = npos,
                bool textCompare = false);

// UTF-8 <-> UTF-16. Malformed UTF-8 bytes become U+FFFD; unpaired surrogates become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view s);
std::string Utf16ToUtf8(std::u16string_view s);

// UTF-8 <-> UTF-32 (code points).
std::u32string Utf8ToUtf32(std::string_view s);
std::string Utf32ToUtf8(std::u32string_view s);

}  // namespace bv::text
