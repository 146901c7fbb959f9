// Checks a schema set with Xerces-C before we build its components: the grammar of each
// root is loaded with full checking, every import followed.
#pragma once

#include <string>
#include <vector>

namespace bv::xsd {

// Throws the first error Xerces reports (a ComError naming file, line and column).
// Locations are found as our own reader finds them; nothing is fetched from the network.
void ValidateSchemaSet(const std::vector<std::string>& rootFiles);

}  // namespace bv::xsd
