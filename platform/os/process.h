// Child processes: start with an argument vector (no shell), wait with a time-out, read
// the exit code; and one shell command line with its standard output sent to a file.
#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace bv::os {

// Starts argv[0] (looked up on PATH when it holds no "/") with the arguments as given;
// nothing is interpreted by a shell. Returns the process id; throws std::system_error
// when the program cannot be started.
pid_t StartProcess(const std::vector<std::string>& argv);

// Waits for a child started by this process. `timeoutMs` < 0 waits without limit.
// Returns the exit code (128 + signal number for a process killed by a signal), or
// nothing when the time-out passed first (the process keeps running). Polls with short
// sleeps between checks. An exit code once read stays available to later calls for the
// same id. Throws std::system_error for an id that is not a child of this process.
std::optional<int> WaitForProcess(pid_t pid, long timeoutMs = -1);

// The exit code when the child has ended, nothing while it runs; does not wait.
std::optional<int> TryGetExitCode(pid_t pid);

// Starts `commandLine` with /bin/sh -c, its standard output written to `outputFile`
// (created or replaced; opened by us, never part of the command text) and standard input
// from /dev/null; does not wait. Returns the process id.
pid_t StartCommandToFile(const std::string& commandLine, const std::string& outputFile);

// The command runs in a process group of its own (with every process it starts), so that
// EndCommand reaches all of them; Ctrl+C at the terminal does not reach it by itself.
//
// Ends a command started by StartCommandToFile and every process of its group: SIGINT
// first when `interrupt` (passing Ctrl+C on), SIGTERM, and SIGKILL to whatever is left
// after `graceMs`. Returns once the command has been reaped and its group is gone (or
// SIGKILL was sent and the command reaped).
void EndCommand(pid_t pid, long graceMs, bool interrupt = false);

// Runs `commandLine` with /bin/sh -c, its standard output written to `outputFile`
// (created or replaced; opened by us, never part of the command text), standard input
// from /dev/null, and waits for it, passing Ctrl+C (the interrupt flag) on to its process
// group. Returns the exit code.
int RunCommandToFile(const std::string& commandLine, const std::string& outputFile);

}  // namespace bv::os
