// DTD validation with libxml2. Internal to the XML layer.
#pragma once

#include <string>

#include "platform/xml/dom.h"
#include "platform/xml/node_store.h"

namespace bv::xml::detail {

// Validates the tree of `doc` against its DOCTYPE: the internal subset and the external
// subset the DOCTYPE names (a local file relative to `documentPath`, the current folder
// when empty, or one an XML catalog maps). No other external entity is ever read: each
// resolves to nothing. Answers the first error (errorCode 0: valid) with the line and
// column where the node at fault was read; srcText and filepos are left to the caller.
// `unavailable` is set, with errorCode 0, when the external subset cannot be had locally;
// `why` then says so.
ParseError ValidateTree(const DocumentData& doc, const std::string& documentPath, bool& unavailable,
                        std::string& why);

}  // namespace bv::xml::detail
