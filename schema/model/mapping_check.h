// The structural check of a name-mapping file: the rules BvMappingSchema.xdr documents
// (root element, the elements each element may hold, required and known attributes, the
// words of Language and CollectionMapping), with the line of the first fault.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/xml/dom.h"

namespace bv::schema {

// The first fault of the document whose element is `root` as "line N: what is wrong" (the
// line where the DOM read the element at fault), or nothing when it follows the rules. The
// rules run over the tree already read, so any encoding the DOM reads is checked alike.
std::optional<std::string> CheckMappingStructure(const xml::Node& root);

}  // namespace bv::schema
