#include "wizard/app/core/generation/programs.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/os/process.h"

namespace bv::wizard::generation {

PathProgramFinder::PathProgramFinder() {
    const char* p = std::getenv("PATH");
    path_ = p ? p : "";
}

std::optional<std::string> PathProgramFinder::Find(const std::string& program) const {
    // A name with a folder in it is not looked up: only plain names are offered.
    if (program.empty() || program.find('/') != std::string::npos) return std::nullopt;
    size_t from = 0;
    while (from <= path_.size()) {
        size_t to = path_.find(':', from);
        if (to == std::string::npos) to = path_.size();
        const std::string dir = path_.substr(from, to - from);
        from = to + 1;
        // An empty entry would mean the current folder: never where we look for programs.
        if (dir.empty() || dir.front() != '/') continue;
        const std::string candidate = dir + (dir.back() == '/' ? "" : "/") + program;
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

// A program that cannot be started (gone since the lookup, not executable after all)
// opens nothing, as one never found does; the build behind it still stands.
void DetachedProgramStarter::Start(const std::vector<std::string>& argv) {
    pid_t pid = 0;
    try {
        pid = os::StartProcess(argv);
    } catch (const std::exception&) {
        return;
    }
    std::thread([pid] {
        try {
            os::WaitForProcess(pid);
        } catch (...) {
            // Someone else reaped it: nothing is left to do.
        }
    }).detach();
}

}  // namespace bv::wizard::generation
