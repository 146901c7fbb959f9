#include "codegen/template/tests/test_support.h"

#include <sstream>
#include <stdexcept>

namespace bv::tmpl::testing {

ScratchDir::ScratchDir() {
    if (!dir_.ok()) throw std::runtime_error("cannot make a scratch folder");
}

void ScratchDir::Write(const std::string& name, const std::string& text) const {
    const std::filesystem::path file = dir_.File(name);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string Replace(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
    return s;
}

std::string GoldenScript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return Replace(text, "\n", "\r\n");
}

}  // namespace bv::tmpl::testing
