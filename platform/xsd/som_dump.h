// The schema object model as indented text: one line per item with its kind, name,
// namespace, itemType, occurrences and facets. Named types are expanded where they are
// declared and referred to by a one-line reference elsewhere; anonymous ones are expanded
// where they are used. "{xs}" stands for the XML Schema namespace.
#pragma once

#include <string>

#include "platform/xsd/schema_cache.h"

namespace bv::xsd {

std::string DumpSchema(const Schema& schema);
// Every namespace the cache holds, in the cache's order.
std::string DumpSchemaCache(const XMLSchemaCache& cache);

}  // namespace bv::xsd
