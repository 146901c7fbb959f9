// Turns any text into an identifier the output language accepts: reserved words and
// special names replaced, a leading digit protected, punctuation made "_". It does not
// make names unique (unique_names.h does).
#pragma once

#include <string>
#include <string_view>

#include "parser/naming/naming_language.h"

namespace bv::parser {

// C++ and VB6 first turn characters outside ASCII into ASCII; C# and Java keep them.
// keepDots leaves "." in place, in C# and Java only (dotted namespace and package names).
std::string CleanIdentifier(LanguageType language, std::string_view s, bool keepDots = false);

// CleanIdentifier with keepDots: what C# and Java use for dotted names.
std::string CleanDottedIdentifier(LanguageType language, std::string_view s);

}  // namespace bv::parser
