#include "platform/os/program_conventions.h"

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

std::string WithLfLineEnds(std::string_view text) {
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lines += text[i];
    return lines;
}

}  // namespace bv::os
