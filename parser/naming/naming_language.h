// The output languages the naming rules know, and the failure for any other value.
#pragma once

#include <string>

#include "schema/model/enums.h"

namespace bv::parser {

using schema::LanguageType;

// E_INVALIDARG naming `procedure` and the value, for a language other than C++, C#, Java
// and VB6.
[[noreturn]] void ThrowUnknownLanguage(const std::string& procedure, LanguageType language);

}  // namespace bv::parser
