// Lenient conversions between UTF-8 and wide text for diagnostics, file names and the
// formatter's other-width string arguments: ill-formed input becomes U+FFFD. Exact,
// checked conversions are in xmlio/encoder.h.
#ifndef BVXMLLIB5_BASE_NATIVE_TEXT_H
#define BVXMLLIB5_BASE_NATIVE_TEXT_H

#include <cstddef>
#include <string>

#include "bvxmllib5/bv_char.h"

namespace BvXmlLib5 {

std::string WideToUtf8Lenient(const wchar_t* text, std::size_t length);
std::wstring Utf8ToWideLenient(const char* text, std::size_t length);

/// A text of the build character type as a narrow (UTF-8) text, e.g. for a file name.
std::string ToNarrowText(const BvChar* text);

}  // namespace BvXmlLib5

#endif
