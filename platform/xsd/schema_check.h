// Checks a schema set with libxml2's XML Schema parser before we build its components.
// libxml2's check grows with the schema, and every document it asks for comes through our
// own loader: the documents we have already read (local files and catalog entries), nothing
// else and never the network.
#pragma once

#include <cstddef>

#include "platform/xsd/schema_documents.h"

namespace bv::xsd {

// Throws the first error libxml2 reports for any root of `docs` as a ComError
// "file:line:column: message" (the column is taken from our own reading of the document).
// It first refuses, through CheckDerivationChains, a set whose longest derivation chain
// is past kMaxDerivationChain.
void CheckSchemaSet(const SchemaDocuments& docs);

// libxml2's check of a chain of complex types each extending the one before takes memory
// as the cube of the chain (400 links about 260 MB, 800 links 2 GB): longer chains are
// refused before it runs.
inline constexpr size_t kMaxDerivationChain = 400;

// Throws a ComError "file:line:column: message" at the complex type that starts the
// longest chain of base references (complexContent or simpleContent, extension or
// restriction) among the global complex types of `docs`, naming its first and last type
// and its length, when that length is more than `maxDerivations`. Linear in the set.
void CheckDerivationChains(const SchemaDocuments& docs, size_t maxDerivations);

}  // namespace bv::xsd
