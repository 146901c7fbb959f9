// WhitespaceUtilsCls: the whitespace rule of a schema type applied to text read from XML,
// through one helper-library WhitespaceUtils per thread. Not creatable: one shared instance
// per thread (SharedWhitespaceUtils), which the runtime's global object hands out.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/dispatch_impl.h"

namespace BvXmlComLib5 {

enum WhitespaceRule : int32_t {
    WhitespaceRule_Collapse = 0,
    WhitespaceRule_Preserve = 1,
    WhitespaceRule_Replace = 2,
};

class WhitespaceUtilsCls : public bv::com::DispatchImpl<WhitespaceUtilsCls> {
public:
    std::string CollapseWhitespace(const std::string& s) const;
    std::string PreserveWhitespace(const std::string& s) const;
    std::string ReplaceWhitespace(const std::string& s) const;
    // Preserve keeps every character, a CR included (unlike PreserveWhitespace, which drops
    // it): a CR left in text read from XML came from a character reference. Another rule
    // number raises 1 "Unknown WhitespaceRule n".
    std::string ApplyRule(WhitespaceRule rule, const std::string& Value) const;

    static const bv::com::DispatchTable<WhitespaceUtilsCls>& Table();
};

// This thread's instance.
WhitespaceUtilsCls& SharedWhitespaceUtils();
bv::com::Ptr<WhitespaceUtilsCls> SharedWhitespaceUtilsPtr();

}  // namespace BvXmlComLib5
