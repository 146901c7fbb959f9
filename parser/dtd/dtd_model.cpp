#include "parser/dtd/dtd_model.h"

#include <sys/stat.h>

#include "common/file_path.h"
#include "platform/os/read_file.h"

namespace bv::dtd {

std::string DtdFolder(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return "./";
    return path.substr(0, slash + 1);
}

bool HasUrlScheme(const std::string& text) {
    auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (text.empty() || !alpha(text[0])) return false;
    for (std::size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        if (c == ':') return true;
        if (!alpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
    }
    return false;
}

std::string CEntity::ExternalPath() const {
    // Without a system literal the path would be the folder itself.
    if (folder.empty() || systemLiteral.empty()) return {};
    // A URL is never fetched, and a "file:" URL is not read as a path either.
    if (HasUrlScheme(systemLiteral)) return {};
    std::string path = folder + ToLinuxPath(systemLiteral);
    struct stat st {};
    // A folder, a FIFO or a device would block or never end.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return path;
}

bool CEntity::OpenExternal(std::string& bytes) const {
    std::string path = ExternalPath();
    if (path.empty()) return false;
    bytes.clear();
    return os::ReadWholeFile(path, bytes) == 0;
}

}  // namespace bv::dtd
