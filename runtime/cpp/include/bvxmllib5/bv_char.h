// Build character type of the runtime.
//
// The runtime is built twice from one source: the narrow library (BvXmlLib5) keeps every
// name, value and text as char in UTF-8 (the local character set), the wide library
// (BvXmlLib5U, built with BVXML_UNICODE defined) as wchar_t, one UTF-32 code point per
// character on Linux. Code built against a library must be compiled with the same
// definitions as the library (the CMake targets pass them on: BVXML_UNICODE for the wide
// library, BVXML_DEBUG for the Debug builds).
#ifndef BVXMLLIB5_BV_CHAR_H
#define BVXMLLIB5_BV_CHAR_H

#include <string>

#if defined(__GNUC__)
#define BVXML_API __attribute__((visibility("default")))
#else
#define BVXML_API
#endif

namespace BvXmlLib5 {

#if defined(BVXML_UNICODE)
/// One character of the build: a wide character.
using BvChar = wchar_t;
/// Literal of the build character type: BV_T("text").
#define BV_T(text) L##text
#else
/// One character of the build: an 8-bit character of UTF-8 text.
using BvChar = char;
/// Literal of the build character type: BV_T("text").
#define BV_T(text) text
#endif

/// A string of the build character type; every name, value and text of the API is one.
using BvString = std::basic_string<BvChar>;

}  // namespace BvXmlLib5

#endif
