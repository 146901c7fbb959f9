// The whole text of a file, for tests that compare what was written. Header-only.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace bv::os::testing {

// The bytes of `path`; empty when it cannot be read.
inline std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace bv::os::testing
