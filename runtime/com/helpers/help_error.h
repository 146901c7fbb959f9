// The error convention of the helper library: every failure is a com::ComError whose source
// is the reporting class's programmatic identifier ("BvXmlComHelp5.<Class>.1").
#pragma once

#include <string>
#include <string_view>

#include "platform/com/com_error.h"

namespace BvXmlComHelp5 {

// "BvXmlComHelp5.<className>.1".
std::string ProgId(std::string_view className);

// Throws ComError(number, ProgId(className), text).
[[noreturn]] void Fail(std::string_view className, std::string text,
                       bv::com::HRESULT number = bv::com::E_FAIL);

// A null argument object: E_POINTER, without error information (no source, no text).
[[noreturn]] void FailNullArgument(std::string_view className);

}  // namespace BvXmlComHelp5
