// Duktape keeps strings as CESU-8: a character above U+FFFF is two surrogates of three
// bytes each, as JavaScript's UTF-16 strings see it. Our strings are UTF-8. Text crossing
// between the two is converted here; text with neither form of such characters (nearly
// all of it) passes unchanged without a copy being built.
#pragma once

#include <string>
#include <string_view>

namespace bv::script {

// True when `utf8` holds a four-byte sequence, which CESU-8 writes differently.
bool NeedsCesu8(std::string_view utf8) noexcept;
// Four-byte UTF-8 sequences become surrogate pairs; everything else is copied.
std::string Utf8ToCesu8(std::string_view utf8);

// True when `cesu8` holds an encoded surrogate (ED A0..BF xx).
bool NeedsUtf8(std::string_view cesu8) noexcept;
// Surrogate pairs become one four-byte sequence; a surrogate without its partner (a
// script can make one) becomes U+FFFD, so the result is always well-formed UTF-8 where
// the input was.
std::string Cesu8ToUtf8(std::string_view cesu8);

}  // namespace bv::script
