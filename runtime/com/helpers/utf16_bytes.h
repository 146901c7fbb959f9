// Internal to the helper library: the byte forms of UTF-8 text that the file and encoding
// classes write. Malformed UTF-8 (only C++ callers can pass it) becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

#include "platform/com/variant.h"

namespace BvXmlComHelp5 {

// UTF-16 little-endian code units, two bytes each, no byte-order mark.
bv::com::ByteArray Utf16LeBytes(std::string_view text);
// The text's own bytes when it is well-formed UTF-8; otherwise each malformed byte
// becomes EF BF BD.
bv::com::ByteArray Utf8Bytes(std::string_view text);

}  // namespace BvXmlComHelp5
