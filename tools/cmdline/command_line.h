// The command line of bsw: the usage, the switches into the run settings, the run, and
// the final error report on the console and in the /E file.
#pragma once

#include <string>
#include <vector>

namespace bv::bsw {

// The usage text, as ShowUsage writes it.
const std::string& UsageText();
void ShowUsage();

// The whole program on `args` (without the program's name). Returns the exit status:
// 0 on success, non-zero when the usage was shown or anything failed.
int BswMain(const std::vector<std::string>& args);

}  // namespace bv::bsw
