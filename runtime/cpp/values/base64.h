// The base64 coder's buffer form, for callers that keep their own output buffer.
#ifndef BVXMLLIB5_VALUES_BASE64_H
#define BVXMLLIB5_VALUES_BASE64_H

#include <cstddef>
#include <cstdint>

#include "bvxmllib5/bv_char.h"

namespace BvXmlLib5 {

/// Characters of the base64 text of `length` bytes.
inline std::size_t Base64EncodedLength(std::uint32_t length) { return (static_cast<std::size_t>(length) + 2) / 3 * 4; }

/// Writes the base64 text of `length` bytes (Base64EncodedLength characters, no NUL).
BVXML_API void Base64EncodeTo(const std::uint8_t* data, std::uint32_t length, BvChar* out);

}  // namespace BvXmlLib5

#endif
