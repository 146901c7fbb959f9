#include "platform/os/interrupt.h"

#include <atomic>
#include <csignal>
#include <mutex>

namespace bv::os {
namespace {

volatile std::sig_atomic_t g_interrupted = 0;

extern "C" void OnSigInt(int) { g_interrupted = 1; }

}  // namespace

void InstallInterruptHandler() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction sa {};
        sa.sa_handler = &OnSigInt;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        sigaction(SIGINT, &sa, nullptr);
    });
}

bool InterruptRequested() noexcept { return g_interrupted != 0; }
void ClearInterrupt() noexcept { g_interrupted = 0; }
void RequestInterrupt() noexcept { g_interrupted = 1; }

}  // namespace bv::os
