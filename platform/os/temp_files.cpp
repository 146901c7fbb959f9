#include "platform/os/temp_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "platform/os/guid.h"
#include "platform/os/os_error.h"

namespace bv::os {

std::string TempFolder() {
    const char* env = std::getenv("TMPDIR");
    std::string dir = "/tmp";
    struct stat st {};
    if (env && *env && stat(env, &st) == 0 && S_ISDIR(st.st_mode)) dir = env;
    if (dir.back() != '/') dir += '/';
    return dir;
}

std::string CreateTempFile(const std::string& prefix, const std::string& suffix,
                           const std::string& folder) {
    std::string dir = folder.empty() ? TempFolder() : folder;
    if (dir.back() != '/') dir += '/';
    std::string templ = dir + prefix + "XXXXXX" + suffix;
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    int fd = mkstemps(buf.data(), static_cast<int>(suffix.size()));
    if (fd < 0) ThrowErrno(errno, "Failed to create a temporary file in " + dir);
    close(fd);
    return std::string(buf.data());
}

std::string TempName() {
    Guid g = NewGuid();
    unsigned v = (static_cast<unsigned>(g[0]) << 12 | static_cast<unsigned>(g[1]) << 4 | g[2] >> 4) & 0xFFFFFu;
    char buf[16];
    std::snprintf(buf, sizeof buf, "rad%05X.tmp", v);
    return buf;
}

std::string SiblingTempPath(const std::string& path) {
    auto slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return dir + "." + name + "." + NewGuidString().substr(1, 8) + ".tmp";
}

namespace {

// The file `path` names once its symbolic links are followed (at most 40, as the kernel
// does), also when the last one leads to a file that does not exist yet.
std::string FollowLinks(const std::string& path) {
    std::string target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
        std::vector<char> buf(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        ssize_t n = readlink(target.c_str(), buf.data(), buf.size());
        if (n < 0) ThrowErrno(errno, "Failed to read the link " + target);
        if (static_cast<size_t>(n) == buf.size()) ThrowErrno(ENAMETOOLONG, "Failed to read the link " + target);
        std::string next(buf.data(), static_cast<size_t>(n));
        if (next.empty()) ThrowErrno(ENOENT, "Failed to read the link " + target);
        if (next[0] != '/') {
            auto slash = target.rfind('/');
            if (slash != std::string::npos) next = target.substr(0, slash + 1) + next;
        }
        target = next;
    }
    ThrowErrno(ELOOP, "Failed to follow the links of " + path);
}

void ThrowIfReadOnly(const std::string& target, const std::string& path) {
    struct stat st {};
    if (stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR))
        ThrowErrno(EACCES, "Failed to replace " + path + " (the file is read-only)");
}

}  // namespace

void RefuseReadOnlyTarget(const std::string& path) { ThrowIfReadOnly(FollowLinks(path), path); }

AtomicFile::AtomicFile(const std::string& path) : path_(path), target_(FollowLinks(path)) {
    ThrowIfReadOnly(target_, path_);
    tmp_ = SiblingTempPath(target_);
    fd_ = open(tmp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0) ThrowErrno(errno, "Failed to create " + tmp_);
    // A replaced file keeps its permissions (an executable script stays executable).
    struct stat old {};
    if (stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) fchmod(fd_, old.st_mode & 07777);
}

AtomicFile::~AtomicFile() { Discard(); }

void AtomicFile::Discard() noexcept {
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
    if (!tmp_.empty()) {
        unlink(tmp_.c_str());
        tmp_.clear();
    }
}

void AtomicFile::Write(std::string_view bytes) {
    if (fd_ < 0) ThrowErrno(EBADF, "Failed to write " + path_);
    while (!bytes.empty()) {
        ssize_t n = write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            Discard();
            ThrowErrno(err, "Failed to write " + path_);
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

void AtomicFile::Commit(bool durable) {
    if (fd_ < 0) ThrowErrno(EBADF, "Failed to write " + path_);
    bool ok = !durable || fsync(fd_) == 0;
    int err = errno;
    if (close(fd_) != 0 && ok) {
        ok = false;
        err = errno;
    }
    fd_ = -1;
    if (!ok) {
        Discard();
        ThrowErrno(err, "Failed to write " + path_);
    }
    // Checked again just before the rename: the target may have been made read-only meanwhile.
    try {
        ThrowIfReadOnly(target_, path_);
    } catch (...) {
        Discard();
        throw;
    }
    if (rename(tmp_.c_str(), target_.c_str()) != 0) {
        err = errno;
        Discard();
        ThrowErrno(err, "Failed to replace " + path_);
    }
    tmp_.clear();
}

void WriteFileAtomically(const std::string& path, std::string_view data, bool durable) {
    AtomicFile file(path);
    file.Write(data);
    file.Commit(durable);
}

}  // namespace bv::os
