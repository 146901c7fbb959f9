// Helpers of the reader and writer tests: text of the build from and to UTF-8, and the
// message of an expected failure.
#ifndef BVXMLLIB5_XMLIO_TESTS_XML_TEST_UTIL_H
#define BVXMLLIB5_XMLIO_TESTS_XML_TEST_UTIL_H

#include <gtest/gtest.h>

#include <string>

#include "bvxmllib5/bv_exception.h"
#include "runtime/cpp/xmlio/encoder.h"

namespace BvXmlLib5 {

/// The build's text as UTF-8.
inline std::string U8(const BvString& text) {
    const CBinaryData bytes = TextToUtf8(text.c_str());
    return std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetLength());
}

/// UTF-8 as the build's text.
inline BvString T(const std::string& utf8) { return Utf8ToText(utf8.data(), utf8.size()); }

/// The message (UTF-8) of the CBvException that `action` throws; a failure when it throws
/// nothing.
template <class F>
std::string FailureOf(F action) {
    try {
        action();
    } catch (const CBvException& e) {
        return U8(e.GetFullMessage());
    }
    ADD_FAILURE() << "nothing was thrown";
    return std::string();
}

}  // namespace BvXmlLib5

#endif
