// Translation of the XML Schema regular-expression escapes that PCRE lacks. Shared by the
// facet checks of the runtime and by the COM helper library's pattern matcher.
#ifndef BVXMLLIB5_CORE_SCHEMA_PATTERN_H
#define BVXMLLIB5_CORE_SCHEMA_PATTERN_H

#include "bvxmllib5/bv_char.h"

namespace BvXmlLib5 {

/// The pattern with \i, \I, \c and \C replaced by PCRE groups of the same meaning over
/// ASCII names: \i by "([^\W\d]|:)", \I by "([\W\d])", \c by "(\w|\.|-|:)", \C by
/// "([^\w\.\-\:])". An escaped backslash never starts an escape ("\\i" stays a backslash
/// and the letter i). Everything else is left for PCRE, so \w and \d keep its meaning.
/// The groups capture: a caller sizes its match data from the compiled pattern.
BVXML_API BvString TranslateSchemaPatternEscapes(const BvString& pattern);

}  // namespace BvXmlLib5

#endif
