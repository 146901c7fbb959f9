#include "platform/os/program_path.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/os/os_error.h"

namespace bv::os {
namespace {

std::string FolderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

std::string ProgramFile() {
    // The link's target may be longer than any fixed guess: grow until it fits.
    std::vector<char> buf(4096);
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) ThrowErrno(errno, "Failed to read /proc/self/exe");
        if (static_cast<size_t>(n) < buf.size()) return std::string(buf.data(), static_cast<size_t>(n));
        buf.resize(buf.size() * 2);
    }
}

std::string ProgramFolder() { return FolderOf(ProgramFile()); }

std::string LibraryFile(const void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || !info.dli_fname || !*info.dli_fname)
        ThrowErrno(ENOENT, "The loader does not know the library of this address");
    std::string name = info.dli_fname;
    // The main program is reported by the name it was started with; make it absolute.
    std::unique_ptr<char, decltype(&std::free)> real(realpath(name.c_str(), nullptr), &std::free);
    if (real) return real.get();
    return name;
}

std::string LibraryFolder(const void* address) { return FolderOf(LibraryFile(address)); }

}  // namespace bv::os
