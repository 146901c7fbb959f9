// The switches every program of the toolkit takes beside its own, as Unix users expect:
// "--help" and "-h" print the usage on standard output, "--version" prints the program's
// name and the toolkit's version; both end the program successfully.
#pragma once

#include <optional>
#include <string_view>

namespace bv::os {

// The toolkit's version, as the build gives it.
std::string_view ToolkitVersion();

// When `arg` is one of the switches above, answers it on standard output and returns the
// exit status (0); otherwise returns nothing and prints nothing.
std::optional<int> AnswerStandardArg(std::string_view arg, std::string_view program, std::string_view usage);

}  // namespace bv::os
