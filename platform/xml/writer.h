// Serialises nodes in MSXML's output form. Internal to the XML layer.
#pragma once

#include <string>

#include "platform/xml/node_store.h"

namespace bv::xml::detail {

// Appends the markup of `n` and everything below it. For the document: its children, with
// CR LF between them (so the declaration is followed by CR LF), nothing re-indented.
void WriteXml(const NodeRec* n, std::string& out);

// The encoding the document's XML declaration names; empty when none.
std::string DeclaredEncoding(const NodeRec* docNode);

}  // namespace bv::xml::detail
