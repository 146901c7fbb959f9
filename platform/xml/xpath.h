// The XPath subset of selectNodes / selectSingleNode. Internal to the XML layer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/node_store.h"

namespace bv::xml::detail {

struct XPathStep {
    std::string name;       // qualified name of a child element, or of the final attribute
    bool attribute = false;  // the final @name step
    bool hasPredicate = false;
    std::string predicateAttr;  // [@predicateAttr="predicateValue"]
    std::string predicateValue;
};

struct XPath {
    bool absolute = false;
    std::vector<XPathStep> steps;
};

// Throws com::ComError (E_FAIL) naming the expression and what is wrong with it.
XPath ParseXPath(std::string_view expression, std::string_view source);

// The nodes the path selects from `context`, in document order; at most `limit`.
std::vector<NodeRec*> EvaluateXPath(const XPath& path, NodeRec* context, NodeRec* docNode,
                                    std::size_t limit = static_cast<std::size_t>(-1));

}  // namespace bv::xml::detail
