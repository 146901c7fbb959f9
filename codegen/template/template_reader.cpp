#include "codegen/template/template_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "helpers/xfile.h"
#include "platform/com/com_error.h"
#include "platform/com/conversions.h"

namespace bv::tmpl {

namespace {

constexpr const char* kSource = "BVTemplateLib5";

[[noreturn]] void ThrowFileError(int err) {
    switch (err) {
    case ENOENT: throw bv::com::ComError(bv::com::vb::FileNotFound, kSource, "File not found");
    case EACCES:
    case EPERM: throw bv::com::ComError(bv::com::vb::PermissionDenied, kSource, "Permission denied");
    case ENOTDIR: throw bv::com::ComError(bv::com::vb::PathNotFound, kSource, "Path not found");
    default: throw bv::com::ComError(75, kSource, std::string("Path/File access error (") + std::strerror(err) + ")");
    }
}

// A template is a regular file: a folder, a device or a pipe could be read without end
// (or block the open), so anything else is refused before a byte is read.
[[noreturn]] void ThrowNotRegular() {
    throw bv::com::ComError(75, kSource, "Path/File access error (not a regular file)");
}

void CheckRegularFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) ThrowFileError(errno);
    if (!S_ISREG(st.st_mode)) ThrowNotRegular();
}

std::string ReadWholeFile(const std::string& path) {
    CheckRegularFile(path);
    // O_NONBLOCK: should a pipe take the file's place after the check, the open does not
    // wait for a writer; the descriptor is checked again below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) ThrowFileError(errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) ThrowFileError(errno);
    if (!S_ISREG(st.st_mode)) ThrowNotRegular();
    std::string text;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowFileError(errno);
        }
        text.append(buf, static_cast<size_t>(n));
    }
    return text;
}

}  // namespace

std::vector<std::string> SplitTemplateLines(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t lf = text.find('\n', start);
        if (lf == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        size_t end = lf;
        if (end > start && text[end - 1] == '\r') --end;
        lines.emplace_back(text.substr(start, end - start));
        start = lf + 1;
    }
    return lines;
}

std::vector<std::string> ReadTemplateLines(const std::string& path, bool scrambled) {
    if (scrambled) {
        // A missing file is the scrambled reader's own error to report.
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) ThrowNotRegular();
        std::vector<std::string> lines;
        const auto read = bv::com::MakePtr<bv::helpers::XFile>()->Read(path);
        if (!read) return lines;
        const auto walk = read->NewEnum();
        for (bv::com::Variant line; walk->Next(line);) lines.push_back(bv::com::CStr(line));
        return lines;
    }
    return SplitTemplateLines(ReadWholeFile(path));
}

}  // namespace bv::tmpl
