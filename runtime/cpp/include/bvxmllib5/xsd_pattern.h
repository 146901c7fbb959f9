// Translation of an XML Schema pattern into a PCRE2 pattern.
#ifndef BVXMLLIB5_XSD_PATTERN_H
#define BVXMLLIB5_XSD_PATTERN_H

#include <string>
#include <string_view>

#include "bvxmllib5/bv_char.h"
#include "bvxmllib5/bv_exception.h"

namespace BvXmlLib5 {

/// The UTF-8 XML Schema regular expression (XML Schema Part 2, Appendix F) as a PCRE2
/// pattern (to be compiled with PCRE2_UTF) that means the same: ^ and $ are ordinary
/// characters, "." is any character but line feed and carriage return, the escapes \s \S
/// \d \D \w \W \i \I \c \C have XML Schema's meaning (Unicode categories, XML 1.0 name
/// characters), and a character class with a subtraction ([a-z-[aeiou]]) becomes a
/// negative lookahead before the class. Throws CBvInvalidValueException "<reason> at
/// position <n> [<pattern>]" for what is no XML Schema regular expression or cannot be
/// translated: "(?", a quantifier after a quantifier (lazy and possessive forms), escapes
/// XML Schema does not have, block escapes (\p{IsBasicLatin}), unclosed or empty classes.
/// Unbalanced parentheses are left for PCRE2 to report. The same text gives the same
/// result in both builds.
BVXML_API std::string TranslateXsdPattern(std::string_view pattern);

}  // namespace BvXmlLib5

#endif
