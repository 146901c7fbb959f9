// Pattern facets matched by PCRE2. Internal: not part of the public headers.
#ifndef BVXMLLIB5_CORE_PATTERN_MATCHER_H
#define BVXMLLIB5_CORE_PATTERN_MATCHER_H

#include "bvxmllib5/bv_char.h"

namespace BvXmlLib5 {

/// Whether the whole of `value` matches the XML Schema `pattern` (the translation of
/// TranslateXsdPattern, compiled as UTF-8 by PCRE2 and anchored at both ends, so `a|ab`
/// accepts "ab" and `[a-z]*` the empty value). A pattern PCRE2 cannot compile throws
/// CBvException "Invalid Regular Expression: %s Error: '%s' for '%s'" naming `itemName`,
/// on every call. Compiled patterns are kept by pattern text for the life of the process;
/// calls may come from several threads at once.
BVXML_API bool MatchesXsdPattern(const BvString& pattern, const BvString& value, const BvChar* itemName);

/// The number of Unicode code points of the build's text (UTF-8 in the narrow build when
/// the local character set is UTF-8, converted from it otherwise).
BVXML_API std::size_t CodePointLength(const BvString& text);

}  // namespace BvXmlLib5

#endif
