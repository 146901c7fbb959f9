// The Ctrl+C flag. SIGINT only sets the flag; the program polls it between steps.
#pragma once

namespace bv::os {

// Installs the SIGINT handler (once; later calls do nothing).
void InstallInterruptHandler();
// True once Ctrl+C has been pressed since the last ClearInterrupt().
bool InterruptRequested() noexcept;
void ClearInterrupt() noexcept;
// Sets the flag as the handler does; for callers that cancel by other means, and tests.
void RequestInterrupt() noexcept;

}  // namespace bv::os
