/*
 * Builds the position-prefixed text of schema errors and throws it as a ComError; warnings use the
 * same text without the throw.
 */
#include "platform/xsd/schema_error.h"

#include "platform/xsd/som_constants.h"

namespace bv::xsd {

std::string SchemaErrorText(const std::string& file, long line, long column, const std::string& message) {
    std::string s = file;
    if (line > 0) {
        s.append(":").append(std::to_string(line));
        // A column counts only after a line: 12 and 5 give "a.xsd:12:5: ...", 0 and 5 give "a.xsd:
        // ...".
        if (column > 0) s.append(":").append(std::to_string(column));
    }
    s.append(": ").append(message);
    return s;
}

void ThrowSchemaError(const std::string& file, long line, long column, const std::string& message) {
    throw com::ComError(com::E_FAIL, kSchemaCacheSource, SchemaErrorText(file, line, column, message));
}

}  // namespace bv::xsd
