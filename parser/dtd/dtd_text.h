// Turning the bytes of a DTD or an external entity file into code points.
#pragma once

#include <string>
#include <string_view>

namespace bv::dtd {

// A byte-order mark decides (UTF-8 skipped, UTF-16 decoded); else the encoding of a text
// declaration ("<?xml ... encoding='...'?>") does; else the bytes are UTF-8, or ISO-8859-1
// when they are not valid UTF-8. Each CR LF pair becomes one LF. False, with the name in
// `unknownEncoding`, when the declared encoding is not known.
bool DecodeDtdBytes(std::string_view bytes, std::u32string& out, std::string& unknownEncoding);

// The encoding named by a text declaration at the start of `bytes`, or "".
std::string DeclaredEncoding(std::string_view bytes);

}  // namespace bv::dtd
