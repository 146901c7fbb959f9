// What every fuzz target shares: the input as text, and a scratch folder of the process
// for the readers that take a file name (removed when the process ends normally; the run
// script points TMPDIR at a folder of its own, so nothing stays behind after a crash).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/os/testing/temp_dir.h"

namespace bv::fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// Writes the input to `name` in the scratch folder and answers its path. The readers
// resolve relative references against it, so a reference can only reach this folder or
// files that exist anyway.
inline std::string WriteInput(const std::string& name, const uint8_t* data, size_t size) {
    static bv::os::testing::TempDir folder("bvfuzz");
    if (!folder.ok()) {
        std::fprintf(stderr, "fuzz: cannot make a scratch folder\n");
        std::abort();
    }
    const std::string path = folder.File(name);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || (size && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
    return path;
}

// Stops the run with a message: the input broke a property the target checks.
[[noreturn]] inline void Broken(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

}  // namespace bv::fuzz
