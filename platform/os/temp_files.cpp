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

void WriteFileAtomically(const std::string& path, const std::string& data, bool durable) {
    // A symbolic link is written through, as a plain write would: the link stays a link.
    std::string target = path;
    struct stat link {};
    if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
        if (real) target = real.get();
    }
    std::string tmp = SiblingTempPath(target);
    int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) ThrowErrno(errno, "Failed to create " + tmp);
    // A replaced file keeps its permissions (an executable script stays executable).
    struct stat old {};
    if (stat(target.c_str(), &old) == 0) fchmod(fd, old.st_mode & 07777);
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            close(fd);
            unlink(tmp.c_str());
            ThrowErrno(err, "Failed to write " + tmp);
        }
        done += static_cast<size_t>(n);
    }
    if ((durable && fsync(fd) != 0) || close(fd) != 0) {
        int err = errno;
        unlink(tmp.c_str());
        ThrowErrno(err, "Failed to write " + tmp);
    }
    if (rename(tmp.c_str(), target.c_str()) != 0) {
        int err = errno;
        unlink(tmp.c_str());
        ThrowErrno(err, "Failed to replace " + path);
    }
}

}  // namespace bv::os
