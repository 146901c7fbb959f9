// Checks a schema set with libxml2's XML Schema parser before we build its components.
// libxml2's check grows with the schema, and every document it asks for comes through our
// own loader: the documents we have already read (local files and catalog entries), nothing
// else and never the network.
#pragma once

#include "platform/xsd/schema_documents.h"

namespace bv::xsd {

// Throws the first error libxml2 reports for any root of `docs` as a ComError
// "file:line:column: message" (the column is taken from our own reading of the document).
void CheckSchemaSet(const SchemaDocuments& docs);

}  // namespace bv::xsd
