#include "tools/cmdline/console.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/os/interrupt.h"
#include "platform/os/program_conventions.h"

namespace bv::bsw {

ConsoleState& Console() {
    static ConsoleState state;
    return state;
}

namespace {

// The messages are built with the CR LF of the generator's error file; a terminal line
// ends in LF alone.
void WriteLines(int fd, std::string_view text) {
    if (Console().silent) return;
    const std::string lines = os::WithLfLineEnds(text);
    const char* p = lines.data();
    std::size_t left = lines.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;  // Ctrl+C during a write: go on
        if (n <= 0) return;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

}  // namespace

void ConsoleWrite(std::string_view text) { WriteLines(STDOUT_FILENO, text); }
void ConsoleError(std::string_view text) { WriteLines(STDERR_FILENO, text); }

void InstallCtrlHandler() { os::InstallInterruptHandler(); }
bool CancelRequested() noexcept { return os::InterruptRequested(); }
void ResetCancel() noexcept { os::ClearInterrupt(); }

}  // namespace bv::bsw
