// bsw: one generation run from the command line.
#include <string>
#include <vector>

#include "tools/cmdline/command_line.h"

int main(int argc, char** argv) {
    // The shell has split the command line already; quotes are removed from values.
    std::vector<std::string> args(argv + 1, argv + argc);
    return bv::bsw::BswMain(args);
}
