// Errors of the schema cache: a ComError whose source is "XMLSchemaCache" and whose
// description names the file, line and column.
#pragma once

#include <string>

#include "platform/com/com_error.h"

namespace bv::xsd {

// "file:line:column: message" (line and column left out when 0).
std::string SchemaErrorText(const std::string& file, long line, long column, const std::string& message);

[[noreturn]] void ThrowSchemaError(const std::string& file, long line, long column, const std::string& message);

}  // namespace bv::xsd
