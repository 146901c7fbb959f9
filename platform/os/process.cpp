#include "platform/os/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "platform/os/interrupt.h"
#include "platform/os/os_error.h"
#include "platform/os/tick_count.h"

extern char** environ;

namespace bv::os {
namespace {

// Exit codes of children already reaped: waitpid answers only once per child.
std::mutex g_mutex;
std::map<pid_t, int> g_exitCodes;

int CodeFromStatus(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

pid_t Spawn(const std::vector<std::string>& argv, posix_spawn_file_actions_t* actions, bool searchPath,
            bool ownGroup = false) {
    if (argv.empty() || argv[0].empty()) ThrowErrno(EINVAL, "No program to start");
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    if (ownGroup) {
        // A process group of its own, led by the child: whatever the command starts (the
        // members of a pipeline) can be signalled with it.
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attr, 0);
    }
    int rc = searchPath ? posix_spawnp(&pid, args[0], actions, &attr, args.data(), environ)
                        : posix_spawn(&pid, args[0], actions, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) ThrowErrno(rc, "Failed to start " + argv[0]);
    // A new child may reuse the id of one reaped before: its code is not the new one's.
    std::lock_guard lock(g_mutex);
    g_exitCodes.erase(pid);
    return pid;
}

}  // namespace

pid_t StartProcess(const std::vector<std::string>& argv) { return Spawn(argv, nullptr, true); }

std::optional<int> TryGetExitCode(pid_t pid) {
    std::lock_guard lock(g_mutex);
    if (auto it = g_exitCodes.find(pid); it != g_exitCodes.end()) return it->second;
    int status = 0;
    pid_t r;
    do {
        r = waitpid(pid, &status, WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r < 0) ThrowErrno(errno, "Failed to wait for process " + std::to_string(pid));
    if (r == 0) return std::nullopt;
    int code = CodeFromStatus(status);
    g_exitCodes[pid] = code;
    return code;
}

std::optional<int> WaitForProcess(pid_t pid, long timeoutMs) {
    const uint64_t start = TickCount64();
    for (;;) {
        if (auto code = TryGetExitCode(pid)) return code;
        if (timeoutMs >= 0 && TickCount64() - start >= static_cast<uint64_t>(timeoutMs)) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

pid_t StartCommandToFile(const std::string& commandLine, const std::string& outputFile) {
    // The file is opened here, once, and handed to the child as its standard output: its
    // name never reaches the shell, and nothing can swap the file between our check and
    // the child's open. Kept above the standard descriptors so that the dup2 below always
    // makes a fresh descriptor (one without close-on-exec).
    int fd = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) ThrowErrno(errno, "Failed to create " + outputFile);
    if (fd <= STDERR_FILENO) {
        int high = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        int err = errno;
        close(fd);
        if (high < 0) ThrowErrno(err, "Failed to create " + outputFile);
        fd = high;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    struct Cleanup {
        posix_spawn_file_actions_t* a;
        int fd;
        ~Cleanup() {
            posix_spawn_file_actions_destroy(a);
            close(fd);
        }
    } cleanup{&actions, fd};
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fd, STDOUT_FILENO);
    // "--": a command line that starts with "-" or "+" is a command, not options of the shell.
    return Spawn({"/bin/sh", "-c", "--", commandLine}, &actions, false, true);
}

void EndCommand(pid_t pid, long graceMs, bool interrupt) {
    if (pid <= 0) return;
    if (interrupt) ::kill(-pid, SIGINT);
    ::kill(-pid, SIGTERM);
    const uint64_t start = TickCount64();
    for (;;) {
        bool reaped = false;
        try {
            reaped = TryGetExitCode(pid).has_value();
        } catch (const std::system_error&) {
            reaped = true;  // not a child of ours (any more)
        }
        // Done when the command has ended and nothing of its group is left.
        if (reaped && ::kill(-pid, 0) != 0 && errno == ESRCH) return;
        if (TickCount64() - start >= static_cast<uint64_t>(graceMs < 0 ? 0 : graceMs)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // What ignored the request, or is still finishing, is stopped.
    ::kill(-pid, SIGKILL);
    try {
        WaitForProcess(pid, 5000);
    } catch (const std::system_error&) {
    }
}

int RunCommandToFile(const std::string& commandLine, const std::string& outputFile) {
    const pid_t pid = StartCommandToFile(commandLine, outputFile);
    // The command's own process group does not hear Ctrl+C at the terminal: it is passed on.
    bool passedOn = false;
    for (;;) {
        if (auto code = WaitForProcess(pid, 50)) return *code;
        if (!passedOn && InterruptRequested()) {
            ::kill(-pid, SIGINT);
            passedOn = true;
        }
    }
}

}  // namespace bv::os
