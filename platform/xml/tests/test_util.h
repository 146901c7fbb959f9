// Helpers shared by the DOM tests.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/os/testing/temp_dir.h"
#include "platform/xml/dom.h"

namespace bv::xml::testing {

// A fresh folder below the system's temporary folder, removed with the object.
class TempDir : public os::testing::TempDir {
public:
    TempDir() : os::testing::TempDir("bv_xml_") {}
    std::string Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(File(name), std::ios::binary) << bytes;
        return File(name);
    }
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline Ptr<Document> Parse(const std::string& text, bool preserve = false) {
    auto d = Document::Create();
    d->setPreserveWhiteSpace(preserve);
    if (!d->loadXML(text)) ADD_FAILURE() << "loadXML failed: " << d->parseError().reason;
    return d;
}

}  // namespace bv::xml::testing
