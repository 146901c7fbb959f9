#include "platform/os/standard_args.h"

#include <cstdio>
#include <string>

namespace bv::os {

std::string_view ToolkitVersion() { return BV_VERSION_TEXT; }

std::optional<int> AnswerStandardArg(std::string_view arg, std::string_view program, std::string_view usage) {
    std::string text;
    if (arg == "--help" || arg == "-h") {
        text = usage;
    } else if (arg == "--version") {
        text = std::string(program) + " " + std::string(ToolkitVersion()) + "\n";
    } else {
        return std::nullopt;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    return 0;
}

}  // namespace bv::os
