/*
 * Throws the library's ComErrors, with the reporting class's identifier as source or, for a null
 * argument, E_POINTER alone.
 */
#include "runtime/com/helpers/help_error.h"

namespace BvXmlComHelp5 {

std::string ProgId(std::string_view className) {
    return "BvXmlComHelp5." + std::string(className) + ".1";
}

void Fail(std::string_view className, std::string text, bv::com::HRESULT number) {
    throw bv::com::ComError(number, ProgId(className), std::move(text));
}

// The name goes unused because this error carries no source.
void FailNullArgument(std::string_view) {
    throw bv::com::ComError(bv::com::E_POINTER, {}, {});
}

}  // namespace BvXmlComHelp5
