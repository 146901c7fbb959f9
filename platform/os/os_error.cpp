#include "platform/os/os_error.h"

#include <cerrno>
#include <cstring>

namespace bv::os {

uint32_t Win32ErrorFromErrno(int err) noexcept {
    switch (err) {
    case 0: return 0;
    case ENOENT: return 2;           // ERROR_FILE_NOT_FOUND
    case ENOTDIR: return 3;          // ERROR_PATH_NOT_FOUND
    case EMFILE: case ENFILE: return 4;  // ERROR_TOO_MANY_OPEN_FILES
    case EACCES: case EPERM: case EISDIR: case EROFS: return 5;  // ERROR_ACCESS_DENIED
    case EBADF: return 6;            // ERROR_INVALID_HANDLE
    case ENOMEM: return 8;           // ERROR_NOT_ENOUGH_MEMORY
    case EXDEV: return 17;           // ERROR_NOT_SAME_DEVICE
    case EBUSY: case ETXTBSY: return 32;  // ERROR_SHARING_VIOLATION
    case EEXIST: return 80;          // ERROR_FILE_EXISTS
    case EINVAL: return 87;          // ERROR_INVALID_PARAMETER
    case ENOSPC: return 112;         // ERROR_DISK_FULL
    case ENAMETOOLONG: return 206;   // ERROR_FILENAME_EXCED_RANGE
    case ENOTEMPTY: return 145;      // ERROR_DIR_NOT_EMPTY
    case ESRCH: case ECHILD: return 1168;  // ERROR_NOT_FOUND
    case ETIMEDOUT: return 1460;     // ERROR_TIMEOUT
    default: return 31;              // ERROR_GEN_FAILURE
    }
}

int32_t HResultFromErrno(int err) noexcept {
    uint32_t code = Win32ErrorFromErrno(err);
    if (code == 0) return 0;
    return static_cast<int32_t>(0x80070000u + (code & 0xFFFFu));
}

std::string ErrnoMessage(int err) {
    char buf[256];
    // The GNU form returns the text (maybe not in buf); the XSI form fills buf.
    auto r = strerror_r(err, buf, sizeof buf);
    if constexpr (std::is_same_v<decltype(r), char*>) return r;
    else return r == 0 ? std::string(buf) : "Unknown error " + std::to_string(err);
}

void ThrowErrno(int err, const std::string& what) {
    throw std::system_error(err, std::generic_category(), what);
}

}  // namespace bv::os
