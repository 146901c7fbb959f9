// Exact converters between UTF-8, UTF-16 and UTF-32 (the strict rules of the Unicode
// Standard, chapter 3). Each takes a source range and a target range and returns a count
// of target units. With a null target start nothing is written and the result is the
// number of units the whole source needs, or 0 when the source is ill-formed or ends inside
// a character. Otherwise characters are converted until the source is used up, the next
// one does not fit, or the source is ill-formed; the result is the number of units written.
#ifndef BVXMLLIB5_XMLIO_UTF_CONVERTERS_H
#define BVXMLLIB5_XMLIO_UTF_CONVERTERS_H

#include <cstddef>
#include <cstdint>

#include "bvxmllib5/bv_char.h"

namespace BvXmlLib5 {

/// Stops at a value above U+10FFFF or a surrogate code point.
BVXML_API std::size_t Utf32ToUtf16(const char32_t* sourceStart, const char32_t* sourceEnd, char16_t* targetStart,
                                   char16_t* targetEnd);
/// Stops at an unpaired surrogate.
BVXML_API std::size_t Utf16ToUtf32(const char16_t* sourceStart, const char16_t* sourceEnd, char32_t* targetStart,
                                   char32_t* targetEnd);
/// Stops at an unpaired surrogate.
BVXML_API std::size_t Utf16ToUtf8(const char16_t* sourceStart, const char16_t* sourceEnd, std::uint8_t* targetStart,
                                  std::uint8_t* targetEnd);
/// Stops at an ill-formed sequence.
BVXML_API std::size_t Utf8ToUtf16(const std::uint8_t* sourceStart, const std::uint8_t* sourceEnd,
                                  char16_t* targetStart, char16_t* targetEnd);
/// Writes U+FFFD for a value above U+10FFFF; stops at a surrogate code point.
BVXML_API std::size_t Utf32ToUtf8(const char32_t* sourceStart, const char32_t* sourceEnd, std::uint8_t* targetStart,
                                  std::uint8_t* targetEnd);
/// Stops at an ill-formed sequence.
BVXML_API std::size_t Utf8ToUtf32(const std::uint8_t* sourceStart, const std::uint8_t* sourceEnd,
                                  char32_t* targetStart, char32_t* targetEnd);

/// True when the `length` (1 to 4) bytes are one well-formed UTF-8 character.
BVXML_API bool IsLegalUtf8(const std::uint8_t* bytes, int length);
/// True when the character at `start`, whose length its lead byte gives, ends within the
/// range and is well-formed.
BVXML_API bool IsLegalUtf8Sequence(const std::uint8_t* start, const std::uint8_t* end);

}  // namespace BvXmlLib5

#endif
