// Translation of an XML Schema pattern into a PCRE2 pattern.
#ifndef BVXMLLIB5_XSD_PATTERN_H
#define BVXMLLIB5_XSD_PATTERN_H

#include <string>
#include <string_view>

#include "bvxmllib5/bv_char.h"

namespace BvXmlLib5 {

/// The UTF-8 XML Schema pattern with the four name escapes that PCRE2 lacks written out:
/// \i as ([^\W\d]|:), \I as ([\W\d]), \c as (\w|\.|-|:) and \C as ([^\w\.\-\:]). An escaped
/// backslash (two backslashes) is kept as it is and never starts an escape, so "\\i" stays
/// a backslash followed by the letter i. Everything else is left alone: \w and \d keep
/// PCRE2's ASCII meaning, and forms PCRE2 does not know (class subtraction, \p{Is...}
/// blocks) reach it unchanged. The same text in gives the same text out, in both builds.
BVXML_API std::string TranslateXsdPattern(std::string_view pattern);

}  // namespace BvXmlLib5

#endif
