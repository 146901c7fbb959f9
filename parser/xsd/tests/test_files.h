// Reading a file whole and writing a scratch file, for the reader tests.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "parser/xsd/tests/scratch_dir.h"

namespace bv::parser::testing {

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes `text` as `name` in this process's scratch folder and answers its path.
inline std::string WriteTemp(const std::string& name, const std::string& text) {
    const std::string path = ScratchDir() + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

}  // namespace bv::parser::testing
