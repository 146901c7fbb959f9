/*
 * Owns one POSIX descriptor and the name it was opened under; a negative fd_ means closed, and the
 * name is then empty. Open sets both only after success, Write loops until the bytes are out, and
 * Close and the destructor end in Abandon, which resets both. Callers pass their class name so
 * that errors appear as theirs.
 */
#include "runtime/com/helpers/file_sink.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "bvxmllib5/bv_exception.h"
#include "runtime/com/helpers/help_error.h"

namespace BvXmlComHelp5 {

namespace {
// The open(2) flags of a creation mode; -1 for a number that is none.
int CreationFlags(int32_t flags) {
    // Zero is a valid result, hence -1 for an unknown mode. No mode adds O_APPEND, so where
    // content is kept the first write lands at its start and overwrites it.
    switch (flags) {
    case FOF_CREATE_NEW: return O_CREAT | O_EXCL;
    case FOF_CREATE_ALWAYS: return O_CREAT | O_TRUNC;
    case FOF_OPEN_EXISTING: return 0;
    case FOF_OPEN_ALWAYS: return O_CREAT;
    case FOF_TRUNCATE_EXISTING: return O_TRUNC;
    default: return -1;
    }
}

// A file whose mode grants nobody write access is refused even to a user (root) whom the
// system would let write it: the owner marked it read-only.
bool MarkedReadOnly(const std::string& filename) {
    // A missing file fails stat and counts as not read-only, leaving the decision to open. Mode
    // 0444 is refused, 0644 passes.
    struct stat st {};
    return ::stat(filename.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}
}  // namespace

FileSink::~FileSink() { Abandon(); }

void FileSink::Abandon() noexcept {
    // Resetting fd_ makes a second call a no-op, so a descriptor number the system has since
    // reused is not closed.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    filename_.clear();
}

void FileSink::Open(std::string_view className, const std::string& filename, int32_t flags) {
    // Refused before anything changes, so the file already open stays usable.
    if (IsOpen()) Fail(className, "Another file is already open, close this file before opening a new one");
    const int creation = CreationFlags(flags);
    int error = 0;
    int fd = -1;
    if (creation < 0) {
        error = EINVAL;
    } else if (filename.find('\0') != std::string::npos) {
        error = ENOENT;  // the name the system would see is not the name given
    } else if (MarkedReadOnly(filename)) {
        error = EACCES;
    } else {
        do {
            // Retried when a signal interrupts it. The creation mode 0666 is narrowed by the
            // process umask.
            fd = ::open(filename.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | creation, 0666);
        } while (fd < 0 && errno == EINTR);
        // Saved at once, as later library calls may overwrite errno.
        if (fd < 0) error = errno;
    }
    if (fd < 0) {
        filename_.clear();
        Fail(className, BvXmlLib5::FormatString("Failed to open file [%s], Error Code %d", filename.c_str(), error));
    }
    fd_ = fd;
    filename_ = filename;
}

void FileSink::RequireOpen(std::string_view className, const char* whatFor) const {
    if (!IsOpen())
        Fail(className, std::string("No files are open, Use OpenFile before attempting to ") + whatFor);
}

void FileSink::Write(std::string_view className, const void* data, std::size_t size, const char* format,
                     bool counted) {
    const char* p = static_cast<const char*>(data);
    std::size_t left = size;
    while (left > 0) {
        // The system may take fewer bytes than offered: if 4 of 10 are taken, the next round
        // offers the remaining 6.
        ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A zero return sets no errno, so EIO stands in.
            const int error = n < 0 ? errno : EIO;
            // The arguments must match the format's slots in order; the count is the whole
            // request, not what was left.
            std::string text =
                counted ? BvXmlLib5::FormatString(format, static_cast<int>(size), filename_.c_str(), error)
                        : BvXmlLib5::FormatString(format, filename_.c_str(), error);
            Fail(className, std::move(text));
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

void FileSink::Close(std::string_view className) {
    RequireOpen(className, "close it");
    Abandon();
}

}  // namespace BvXmlComHelp5
