#include "tools/cmdline/console.h"

#include <unistd.h>

#include <cerrno>

#include "platform/os/interrupt.h"

namespace bv::bsw {

ConsoleState& Console() {
    static ConsoleState state;
    return state;
}

void ConsoleWrite(std::string_view text) {
    if (Console().silent) return;
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(STDOUT_FILENO, p, left);
        if (n < 0 && errno == EINTR) continue;  // Ctrl+C during a write: go on
        if (n <= 0) return;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

void InstallCtrlHandler() { os::InstallInterruptHandler(); }
bool CancelRequested() noexcept { return os::InterruptRequested(); }
void ResetCancel() noexcept { os::ClearInterrupt(); }

}  // namespace bv::bsw
