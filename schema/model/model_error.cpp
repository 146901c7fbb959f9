/*
 * Raises the model's errors as ComError, with a source joined from library name, class name and a
 * version suffix.
 */
#include "schema/model/model_error.h"

namespace bv::schema {

std::string VersionedProgId(std::string_view className) {
    std::string id(kLibraryName);
    id += '.';
    id += className;
    id += ".1";
    return id;
}

void ThrowModelError(std::string_view className, com::HRESULT code, std::string_view message) {
    throw com::ComError(code, VersionedProgId(className), std::string(message));
}

}  // namespace bv::schema
