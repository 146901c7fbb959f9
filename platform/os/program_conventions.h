// What every program of the toolkit does as Unix users expect, beside its own switches:
// "--help" and "-h" print the usage on standard output, "--version" prints the program's
// name and the toolkit's version (both end the program successfully), and console lines
// end in LF although messages carry the CR LF of the files they also go to.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bv::os {

// The toolkit's version, as the build gives it.
std::string_view ToolkitVersion();

// When `arg` is one of the switches above, answers it on standard output and returns the
// exit status (0); otherwise returns nothing and prints nothing.
std::optional<int> AnswerStandardArg(std::string_view arg, std::string_view program, std::string_view usage);

// `text` with each CR LF turned into LF, for the console.
std::string WithLfLineEnds(std::string_view text);

}  // namespace bv::os
