// WriteWholeFile: a temporary sibling renamed over the target, or, where that cannot be, the
// target written in place.
#include "runtime/cpp/values/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <random>

namespace BvXmlLib5 {

namespace {

std::atomic<bool> g_refuseTemporaryFile{false};

bool WriteAll(int fd, const std::uint8_t* data, std::size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(fd, data, length);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        length -= static_cast<std::size_t>(n);
    }
    return true;
}

// Writes both parts and closes; 0 or the errno of the first failure.
int WriteAndClose(int fd, const std::uint8_t* prefix, std::size_t prefixLength, const std::uint8_t* data,
                  std::size_t length) {
    int error = 0;
    if (!WriteAll(fd, prefix, prefixLength) || !WriteAll(fd, data, length)) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

int WriteInPlace(const std::string& path, const std::uint8_t* prefix, std::size_t prefixLength,
                 const std::uint8_t* data, std::size_t length) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    return WriteAndClose(fd, prefix, prefixLength, data, length);
}

// Whether the mode bits let this process write the file. Root passes every permission
// check, so for root a file that no one may write is refused as well.
bool ModeAllowsWriting(const std::string& path, const struct stat& info) {
    if (::geteuid() == 0) return (info.st_mode & 0222) != 0;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// A new file beside `target`, created exclusively (the umask applies to its mode); -1 with
// errno when the folder refuses it.
int CreateSibling(const std::string& target, std::string& name) {
    if (g_refuseTemporaryFile.load()) {
        errno = EACCES;
        return -1;
    }
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    std::random_device seed;
    std::mt19937 random(seed());
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + "." + base + ".";
        for (int i = 0; i < 8; ++i) name += kLetters[random() % 36];
        name += ".tmp";
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

void SetTemporaryFileRefusedForTest(bool refused) { g_refuseTemporaryFile.store(refused); }

int WriteWholeFile(const std::string& path, const std::uint8_t* prefix, std::size_t prefixLength,
                   const std::uint8_t* data, std::size_t length) {
    // Device names (/dev/stdout is a link to whatever descriptor 1 is, possibly a regular file
    // that the shell opened) and process files are written through the name, never replaced.
    if (path.empty()) return ENOENT;
    if (path.rfind("/dev/", 0) == 0 || path.rfind("/proc/", 0) == 0)
        return WriteInPlace(path, prefix, prefixLength, data, length);
    std::string target = path;
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
        // A dangling link is written through, which creates the file it names.
        if (!real) return WriteInPlace(path, prefix, prefixLength, data, length);
        target = real.get();
    }
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) return WriteInPlace(target, prefix, prefixLength, data, length);
    if (exists && !ModeAllowsWriting(target, old)) return EACCES;

    std::string temporary;
    const int fd = CreateSibling(target, temporary);
    if (fd < 0) return WriteInPlace(target, prefix, prefixLength, data, length);
    if (exists) {
        ::fchmod(fd, old.st_mode & 07777);
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            // Only root may give a file away; the replacement then belongs to the writer.
        }
    }
    int error = WriteAndClose(fd, prefix, prefixLength, data, length);
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) ::unlink(temporary.c_str());
    return error;
}

}  // namespace BvXmlLib5
