// WhitespaceUtils: the three whitespace rules of XML Schema over UTF-8 text. Unlike the
// rule itself, every one of them drops CR, as the COM runtime's writer expects.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/dispatch_impl.h"

namespace BvXmlComHelp5 {

class CWhitespaceUtils : public bv::com::DispatchImpl<CWhitespaceUtils> {
public:
    // The COM runtime's rule numbers.
    enum Rule : int32_t { Rule_Collapse = 0, Rule_Preserve = 1, Rule_Replace = 2 };

    std::string CollapseWhitespace(const std::string& str) const;
    std::string PreserveWhitespace(const std::string& str) const;
    std::string ReplaceWhitespace(const std::string& str) const;
    // One of the three by rule number (C++ callers); another number gives the text unchanged.
    std::string ApplyRule(int32_t rule, const std::string& str) const;

    static const bv::com::DispatchTable<CWhitespaceUtils>& Table();
};

}  // namespace BvXmlComHelp5
