// The replacement tables of the identifier cleaners: reserved words and special names of
// each output language.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "parser/naming/naming_language.h"

namespace bv::parser {

// The replacement for a lower-cased input found among the language's reserved words and
// then the special names (".", ",", the date patterns); nothing when it is neither.
std::optional<std::string_view> LookupReplacement(LanguageType language, std::string_view lowered);

// Keywords of C++ and Java that the table above lacks, matched exactly (with their case):
// "delete" becomes "delete_", "Delete" compiles and stays. Nothing for C# and VB6.
std::optional<std::string> LookupExactKeyword(LanguageType language, std::string_view s);

}  // namespace bv::parser
