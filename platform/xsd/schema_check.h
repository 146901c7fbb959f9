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
// It first refuses, through CheckContentModelSizes, a set whose check would take libxml2
// more than kMaxCheckBytes.
void CheckSchemaSet(const SchemaDocuments& docs);

// libxml2's check of a complex type's content model takes memory about as the square of
// its particles, inherited ones and those of referenced groups included: 8,000 elements in
// one sequence take it 770 MB, and a chain of complex types each extending the one before
// takes it memory as the cube of the chain (800 links of one element each 2 GB, 400 links
// of three elements each 2.2 GB). Bytes per particle squared, as measured:
inline constexpr double kCheckBytesPerParticleSquared = 12;
// The most that estimate may come to for a set the cache checks.
inline constexpr double kMaxCheckBytes = 2048.0 * (1 << 20);

// Throws a ComError "file:line:column: message" when the sum over the complex types of
// `docs` of the square of their content models' particles, times
// kCheckBytesPerParticleSquared, is more than `maxBytes`. Each type counts its own elements
// and wildcards, what the global groups it refers to expand to, and through extension its
// base's (a restriction restates its content). The error is at the type with the largest
// content model and names it, the type its derivation chain ends at and the chain's
// length. Linear in the set (each group is expanded once).
void CheckContentModelSizes(const SchemaDocuments& docs, double maxBytes);

}  // namespace bv::xsd
