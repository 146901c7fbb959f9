#include "schema/model/mapping_file.h"

#include "schema/model/model_error.h"
#include "schema/model/schema.h"

namespace bv::schema {

void SaveMappingFile(const CSchema&, const std::string&) {
    ThrowModelError(CSchema::kClassName, com::E_NOTIMPL, "Not implemented");
}

void LoadMappingFile(CSchema&, const std::string&) {
    ThrowModelError(CSchema::kClassName, com::E_NOTIMPL, "Not implemented");
}

}  // namespace bv::schema
