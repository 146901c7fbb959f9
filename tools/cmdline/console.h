// The console of bsw: the one writer every message goes through, the silent and verbose
// flags, and the Ctrl+C handler that turns an interrupt into a cancel request.
#pragma once

#include <string_view>

namespace bv::bsw {

// Module state set by the switches.
struct ConsoleState {
    bool silent = false;   // /S: the writer writes nothing
    bool verbose = false;  // /V: the build's events are shown
};
ConsoleState& Console();

// Writes `text` to standard output (UTF-8; no line end added, each CR LF written as LF)
// unless silent. A failed write is not reported.
void ConsoleWrite(std::string_view text);
// The same for errors and warnings, on standard error.
void ConsoleError(std::string_view text);

// Ctrl+C from now on only sets the cancel flag (read through CancelRequested), so the
// process is not ended in the middle of a build.
void InstallCtrlHandler();
bool CancelRequested() noexcept;
void ResetCancel() noexcept;

}  // namespace bv::bsw
