#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <fstream>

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
