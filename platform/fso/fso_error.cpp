/*
 * Maps errno values to VB error numbers and throws them. What has no VB number is thrown with an
 * HRESULT and the system's text plus the path.
 */
#include "platform/fso/fso_error.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/com/com_error.h"
#include "platform/os/os_error.h"

namespace bv::fso {
namespace {

bool ParentExists(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    auto slash = p.rfind('/');
    if (slash == std::string::npos) return true;  // relative to the current folder
    // For "/no/x/" the stripped path is "/no/x" and the parent "/no"; for "/x" it is the root.
    std::string parent = slash == 0 ? "/" : p.substr(0, slash);
    struct stat st {};
    return stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int FileErrorNumber(int err, const std::string& path) {
    switch (err) {
    case ENOENT: return ParentExists(path) ? com::vb::FileNotFound : com::vb::PathNotFound;
    case ENOTDIR: return com::vb::PathNotFound;
    case EEXIST: case ENOTEMPTY: return com::vb::FileAlreadyExists;
    case EACCES: case EPERM: case EROFS: case EISDIR: case EBUSY: case ETXTBSY: return com::vb::PermissionDenied;
    // Zero means no VB number fits, which sends ThrowFileError to its second throw.
    default: return 0;
    }
}

void ThrowFileError(int err, const std::string& path) {
    if (int n = FileErrorNumber(err, path)) com::ThrowVbError(n, kSource);
    throw com::ComError(os::HResultFromErrno(err), kSource, os::ErrnoMessage(err) + ": " + path);
}

}  // namespace bv::fso
