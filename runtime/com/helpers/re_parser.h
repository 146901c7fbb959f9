// REParser: whether a whole text matches the regular expression of an XML Schema pattern
// facet. PCRE2 matches UTF-8 pattern and text; \i \I \c \C are translated first, and the
// match is anchored at both ends (the pattern a|ab accepts ab, as XML Schema means).
// Compiled patterns are kept per thread (a bounded number of them).
#pragma once

#include <string>

#include "platform/com/dispatch_impl.h"

namespace BvXmlComHelp5 {

class CREParser : public bv::com::DispatchImpl<CREParser> {
public:
    // Returns when the text matches; otherwise throws ComError E_FAIL with the compile or
    // mismatch text (source "BvXmlComHelp5.REParser.1").
    void Parse(const std::string& regularExpression, const std::string& testString) const;

    // Patterns kept compiled by each thread, and the bytes they may take; the cache is
    // emptied when either would be exceeded.
    static constexpr std::size_t kCachedPatterns = 256;
    static constexpr std::size_t kCachedBytes = 16u << 20;

    static const bv::com::DispatchTable<CREParser>& Table();
};

}  // namespace BvXmlComHelp5
