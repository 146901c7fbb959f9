// String routines of the library that share the message formatter's module, and the
// debug trace and assertion of Debug builds. Internal: not part of the public headers.
#ifndef BVXMLLIB5_BASE_FUNCTIONS_H
#define BVXMLLIB5_BASE_FUNCTIONS_H

#include <cstdarg>
#include <cstdint>
#include <string>

#include "bvxmllib5/bv_char.h"
#include "bvxmllib5/bv_exception.h"

namespace BvXmlLib5 {

/// FormatString with an argument list.
BVXML_API BvString FormatStringV(const BvChar* format, va_list args);

/// Replaces every occurrence of `find` by `replace`, also occurrences that a replacement
/// forms with the text around it ("aabb" with "ab" removed gives ""). An empty `find`
/// changes nothing; when `replace` contains `find` (where rescanning would never end) one
/// left-to-right pass is made.
BVXML_API void ReplaceAll(BvString& text, const BvString& find, const BvString& replace);

/// Decimal text of `value`, zero-padded on the left to at least `width` characters, as
/// printf's "%0*d" (a minus sign stays in front).
BVXML_API BvString IntToPaddedString(std::int32_t value, std::uint8_t width);

/// True for the ten ASCII digits only.
BVXML_API bool IsDigit(BvChar c);

/// Characters before the terminating NUL of a build-character text.
inline std::size_t TextLength(const BvChar* text) { return std::char_traits<BvChar>::length(text); }

/// The text without its trailing '0' characters, but never without its first character.
BVXML_API BvString TrimTrailingZeros(BvString text);

/// The fractional-seconds text with its leading point ("" when all three are 0).
BVXML_API BvString FormatFraction(std::uint16_t milliseconds, std::uint16_t microseconds,
                                  std::uint16_t nanoseconds);

#if defined(BVXML_DEBUG)
/// Size in characters of the trace buffer; longer traces are not sent.
constexpr int TRACE_BUFFER_LEN = 32768;

/// Formats and sends the text to the debugger output in pieces of at most 128 characters.
BVXML_API void Trace(const BvChar* format, ...);

/// Reports a failed contract check to the debugger output and goes on.
BVXML_API void AssertFailed(const char* expression, const char* file, int line);

#define BV_TRACE(...) ::BvXmlLib5::Trace(__VA_ARGS__)
#define BV_ASSERT(expression) \
    ((expression) ? (void)0 : ::BvXmlLib5::AssertFailed(#expression, __FILE__, __LINE__))
#else
#define BV_TRACE(...) ((void)0)
#define BV_ASSERT(expression) ((void)0)
#endif

}  // namespace BvXmlLib5

#endif
