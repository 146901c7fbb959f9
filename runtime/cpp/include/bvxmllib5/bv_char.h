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

// The four builds differ in character type and class layout (BVXML_DEBUG adds the instance
// monitor's record to the monitored classes). Each library defines only the tag of its own
// build, and every translation unit that includes a runtime header refers to the tag its
// definitions select, so that code built for one build fails to link against another.
#if defined(BVXML_DEBUG) && defined(BVXML_UNICODE)
#define BVXML_BUILD_TAG BvXmlLib5_build_tag_debug_wide
#elif defined(BVXML_DEBUG)
#define BVXML_BUILD_TAG BvXmlLib5_build_tag_debug_narrow
#elif defined(BVXML_UNICODE)
#define BVXML_BUILD_TAG BvXmlLib5_build_tag_release_wide
#else
#define BVXML_BUILD_TAG BvXmlLib5_build_tag_release_narrow
#endif
extern "C" {
BVXML_API extern const char BVXML_BUILD_TAG;
}

namespace BvXmlLib5 {

namespace detail {
[[gnu::used]] static const char* const bvxml_build_tag_reference = &BVXML_BUILD_TAG;
}  // namespace detail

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
