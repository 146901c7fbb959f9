// The wizard's command line, read before the Qt application exists: the usage request,
// and the file to open.
#pragma once

#include <string>
#include <vector>

namespace bv::wizard {

struct CommandLine {
    bool showUsage = false;
    bool showVersion = false;  // --version
    std::string file;  // absolute; "" when none was given
};

// The usage text (lines joined by CR LF).
std::string UsageText();
// Drops Qt's own options (and the values of those that take one), as QApplication would.
std::vector<std::string> WithoutQtOptions(const std::vector<std::string>& args);
// "/H" or "/?" in any case anywhere asks for the usage. Otherwise the last argument is the
// file: the text between its first double quote and the next (unclosed: the rest), a
// relative name resolved against `currentFolder`.
CommandLine ReadCommandLine(const std::vector<std::string>& args, const std::string& currentFolder);

}  // namespace bv::wizard
