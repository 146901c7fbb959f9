// Reading a whole file into memory.
#pragma once

#include <string>

namespace bv::os {

// Reads all of `path` into `out`: 0, or the errno of the failure (EISDIR for a folder);
// after a failure `out` holds what was read before it. Callers turn the number into their
// own errors.
int ReadWholeFile(const std::string& path, std::string& out);

}  // namespace bv::os
