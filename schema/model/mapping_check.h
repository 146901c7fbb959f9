// The structural check of a name-mapping file: the rules BvMappingSchema.xdr documents
// (root element, the elements each element may hold, required and known attributes, the
// words of Language and CollectionMapping), with the line of the first fault.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bv::schema {

// The first fault of the document `text` as "line N: what is wrong", or nothing when it
// follows the rules. `text` must be well formed (the DOM has loaded it).
std::optional<std::string> CheckMappingStructure(std::string_view text);

}  // namespace bv::schema
