// The two string helpers of the compiled-line emitter.
#pragma once

#include <string>
#include <string_view>

namespace bv::tmpl {

// Removes blanks (32) and tabs (9) from both ends.
std::string TrimBlanks(std::string_view s);

// Keeps A-Z, a-z and 0-9; every other character becomes "%" and two upper-case hex digits
// of its code in the ANSI code page (Windows-1252), "?" (3F) for a character it lacks.
// The runner decodes the file part of a compile error's source with the reverse rule.
std::string UrlEncode(std::string_view s);

}  // namespace bv::tmpl
