// Builds the schema components of a load from its documents: globals are declared first,
// then each is completed on demand, so references may point forward and types may be
// recursive.
#pragma once

#include "platform/com/ptr.h"
#include "platform/xsd/schema_documents.h"
#include "platform/xsd/som_components.h"

namespace bv::xsd {

// The components of `docs`, which libxml2 has already checked. Throws a ComError naming
// file, line and value for what the check lets through and we cannot build.
com::Ptr<SchemaSet> BuildSchemaSet(const SchemaDocuments& docs);

}  // namespace bv::xsd
