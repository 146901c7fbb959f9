// Scratch files for the XDR tests: each test writes its schema text into a folder of its
// own that goes away with it.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace bv::xdr::testing {

class ScratchDir {
public:
    ScratchDir() {
        static std::atomic<int> n{0};
        path_ = std::filesystem::temp_directory_path() /
                ("bv_xdr_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // Writes `text` as `name` and answers its path.
    std::string Write(const std::string& name, const std::string& text) const {
        const auto p = path_ / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    std::string Path(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// An XDR schema document around `body`, with the usual namespace declarations.
inline std::string XdrDoc(const std::string& body, const std::string& rootAttributes = "") {
    return "<?xml version=\"1.0\"?>\n<Schema name=\"Test\" xmlns=\"urn:bv-test:xdr-schema\" "
           "xmlns:dt=\"urn:bv-test:xdr-datatypes\"" +
           rootAttributes + ">\n" + body + "\n</Schema>\n";
}

}  // namespace bv::xdr::testing
