#include "parser/naming/naming_language.h"

#include "platform/com/com_error.h"

namespace bv::parser {

void ThrowUnknownLanguage(const std::string& procedure, LanguageType language) {
    throw com::ComError(com::E_INVALIDARG, procedure,
                        "Unknown output language " + std::to_string(static_cast<int>(language)) +
                            " (expected 51 C++, 52 C#, 53 Java or 54 VB6)");
}

}  // namespace bv::parser
