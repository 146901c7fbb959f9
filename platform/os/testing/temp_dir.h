// A scratch folder for tests. Header-only, so that any test program can use it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace bv::os::testing {

// A fresh, empty folder <temp>/<prefix>XXXXXX, removed with all it holds when the object
// goes (or at Remove()).
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "bvtest") {
        std::error_code ec;
        std::string templ = (std::filesystem::temp_directory_path(ec) / (prefix + "XXXXXX")).string();
        if (!ec && ::mkdtemp(templ.data())) path_ = std::move(templ);
    }
    ~TempDir() { Remove(); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // False when the folder could not be made.
    bool ok() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    // `name` below the folder.
    std::string File(const std::string& name) const { return path_ + "/" + name; }

    // Removes the folder and all it holds now; false when some of it stays.
    bool Remove() {
        if (path_.empty()) return true;
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        if (ec) return false;
        path_.clear();
        return true;
    }

private:
    std::string path_;
};

}  // namespace bv::os::testing
