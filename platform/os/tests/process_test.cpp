#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/os/interrupt.h"
#include "platform/os/process.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/temp_files.h"
#include "platform/os/tick_count.h"

namespace bv::os {
namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(Process, ExitCodes) {
    struct Case { std::vector<std::string> argv; int code; };
    const Case cases[] = {
        {{"true"}, 0},
        {{"false"}, 1},
        {{"/bin/sh", "-c", "exit 7"}, 7},
        {{"/bin/sh", "-c", "kill -TERM $$"}, 128 + SIGTERM},
    };
    for (const auto& c : cases) {
        pid_t pid = StartProcess(c.argv);
        EXPECT_EQ(WaitForProcess(pid), std::optional<int>(c.code)) << c.argv.back();
        // The code stays available after the child was reaped.
        EXPECT_EQ(TryGetExitCode(pid), std::optional<int>(c.code));
    }
}

TEST(Process, ArgumentsReachTheProgramUnchanged) {
    std::string out = CreateTempFile("bvp", ".txt");
    // A shell would expand these; a plain argument vector does not.
    pid_t pid = StartProcess({"/bin/sh", "-c", "printf '%s|' \"$@\" > \"$0\"", out, "a b", "$HOME", "*"});
    ASSERT_EQ(WaitForProcess(pid), std::optional<int>(0));
    EXPECT_EQ(ReadAll(out), "a b|$HOME|*|");
    unlink(out.c_str());
}

TEST(Process, TimeoutLeavesItRunning) {
    pid_t pid = StartProcess({"sleep", "5"});
    uint64_t start = TickCount64();
    EXPECT_EQ(WaitForProcess(pid, 100), std::nullopt);
    EXPECT_GE(TickCount64() - start, 100u);
    EXPECT_EQ(TryGetExitCode(pid), std::nullopt);
    kill(pid, SIGKILL);
    EXPECT_EQ(WaitForProcess(pid), std::optional<int>(128 + SIGKILL));
}

// Alive and not a zombie waiting for a parent to reap it.
bool Alive(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), {});
    auto close = all.rfind(')');
    return close != std::string::npos && close + 2 < all.size() && all[close + 2] != 'Z';
}

// Ending a command ends everything it started: pipelines, background members, and those
// that ignore SIGTERM; with `interrupt` the group gets Ctrl+C's SIGINT first.
TEST(Process, EndCommandEndsItsWholeProcessGroup) {
    struct Case {
        const char* what;
        const char* command;
        bool interrupt;
        const char* output;  // after the member's pid line
        std::optional<int> code;
    };
    const Case cases[] = {
        {"pipeline", "sleep 30 & echo $!; sleep 30 | cat", false, "", 128 + SIGTERM},
        {"ignores SIGTERM", "trap '' TERM; sleep 30 & echo $!; wait", false, "", 128 + SIGKILL},
        {"Ctrl+C passed on", "trap '' TERM; trap 'echo got-int; exit 3' INT; sleep 30 & echo $!; wait", true, "got-int\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string out = CreateTempFile("bvg", ".txt");
        const pid_t pid = StartCommandToFile(c.command, out);
        pid_t member = 0;
        for (int i = 0; i < 500 && !member; ++i) {
            member = static_cast<pid_t>(std::atoi(ReadAll(out).c_str()));
            if (!member) usleep(10000);
        }
        ASSERT_GT(member, 0);
        usleep(100000);  // the shell reaches its wait
        EndCommand(pid, 300, c.interrupt);
        EXPECT_EQ(TryGetExitCode(pid), c.code);
        bool gone = false;
        for (int i = 0; i < 300 && !gone; ++i) {
            gone = !Alive(member);
            if (!gone) usleep(10000);
        }
        EXPECT_TRUE(gone) << "member " << member << " still runs";
        std::string text = ReadAll(out);
        EXPECT_EQ(text.substr(text.find('\n') + 1), c.output);
        unlink(out.c_str());
    }
}

// Ctrl+C reaches a command run to the end, though it has a process group of its own.
TEST(Process, RunCommandPassesCtrlCOn) {
    const std::string out = CreateTempFile("bvi", ".txt");
    ClearInterrupt();
    RequestInterrupt();
    EXPECT_EQ(RunCommandToFile("trap 'echo got-int; exit 4' INT; sleep 0.3; sleep 0.3; sleep 30 & wait", out), 4);
    ClearInterrupt();
    EXPECT_EQ(ReadAll(out), "got-int\n");
    unlink(out.c_str());
}

TEST(Process, MissingProgramThrows) {
    EXPECT_THROW(StartProcess({"/nonexistent/program-bv"}), std::system_error);
    EXPECT_THROW(StartProcess({}), std::system_error);
}

TEST(Process, CommandOutputGoesToTheFile) {
    std::string out = CreateTempFile("bvc", ".txt");
    EXPECT_EQ(RunCommandToFile("echo hello; echo world; exit 3", out), 3);
    EXPECT_EQ(ReadAll(out), "hello\nworld\n");
    EXPECT_EQ(RunCommandToFile("true", out), 0);
    EXPECT_EQ(ReadAll(out), "");  // replaced, not appended
    unlink(out.c_str());
    EXPECT_THROW(RunCommandToFile("true", "/nonexistent-folder-bv/out.txt"), std::system_error);
}

TEST(Process, OutputFileNameNeverReachesTheShell) {
    testing::TempDir dir("bvcmd");
    ASSERT_TRUE(dir.ok());
    // A name a shell would act on: it must only ever be opened as a file.
    const std::string out = dir.File("o $(touch injected) `touch injected`; touch injected #.txt");
    EXPECT_EQ(RunCommandToFile("echo \"$0\"", out), 0);
    EXPECT_EQ(ReadAll(out), "/bin/sh\n");
    EXPECT_NE(access(out.c_str(), F_OK), -1);
    EXPECT_EQ(access(dir.File("injected").c_str(), F_OK), -1);
    EXPECT_EQ(access("injected", F_OK), -1);
    // A leading "-" or "+" belongs to the command, never to the shell's options.
    EXPECT_EQ(RunCommandToFile("-v 2>/dev/null; echo ran $?", out), 0);
    EXPECT_EQ(ReadAll(out), "ran 127\n");
    EXPECT_EQ(RunCommandToFile("+x 2>/dev/null; echo ran $?", out), 0);
    EXPECT_EQ(ReadAll(out), "ran 127\n");
    // Standard input is empty: the command does not wait on the caller's.
    EXPECT_EQ(RunCommandToFile("cat; echo done", out), 0);
    EXPECT_EQ(ReadAll(out), "done\n");
}

}  // namespace
}  // namespace bv::os
