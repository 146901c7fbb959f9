// A schema model as indented canonical text, for inspection and golden files: namespaces,
// classes in model order with their flags, bases, members (kind, cardinality, occurrence
// bounds, type and facets), local enumerations, then the global enumerations. Mapped names
// appear once a naming stage has set them. Lines end with "\n"; nothing depends on
// addresses or the environment.
#pragma once

#include <ostream>
#include <string>

#include "platform/com/ptr.h"
#include "schema/model/interfaces.h"

namespace bv::parser {

std::string DumpModel(const com::Ptr<schema::ISchema>& model);
// The same text, written to `out` as it is made (a large model's text is never held whole).
void DumpModel(std::ostream& out, const com::Ptr<schema::ISchema>& model);

}  // namespace bv::parser
