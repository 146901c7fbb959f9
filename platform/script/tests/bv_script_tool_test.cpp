// bv-script: output of WScript.Echo, arguments, Quit, and the error line.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <fcntl.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/os/testing/temp_dir.h"

namespace {

struct Result {
    // Stays -1 when the tool could not be started or did not exit normally.
    int status = -1;
    std::string out;  // standard output and standard error, in that order
};

// The file name is quoted for the shell, but args is pasted in as it stands, so callers quote
// their own arguments. Output is read to the end before pclose, so the tool cannot block on a full
// pipe.
Result RunTool(const std::string& file, const std::string& args = {}) {
    const std::string cmd = std::string(BV_SCRIPT_TOOL) + " '" + file + "' " + args + " 2>&1";
    Result r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

class BvScriptTool : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = dir.File(name);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the tool opens it.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    bv::os::testing::TempDir dir{"bv_script_tool_"};
};

TEST_F(BvScriptTool, EchoJoinsArgumentsWithABlank) {
    const auto f = Write("echo.js",
                         "WScript.Echo('a', 1, 2.5, true);\n"
                         "var args = WScript.Arguments;\n"
                         "WScript.Echo(args.Count(), args(0), args.Item(1));\n");
    // The shell turns x 'y z' into two arguments, hence the count of 2 although the output line
    // looks like three words.
    const Result r = RunTool(f, "x 'y z'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "a 1 2.5 True\n2 x y z\n");
}

// Arguments as the script host has them (Count and Item are methods, length a
// property), and the file-system object, in both languages.
TEST_F(BvScriptTool, ArgumentsAndTheFileSystemObject) {
    const std::string data = dir.File("data.txt");
    const auto js = Write("args.js",
                          "var a = WScript.Arguments;\n"
                          "WScript.Echo(a.Count(), a.length, a.Length, a.Item(0), a(1));\n"
                          "var fso = new ActiveXObject('Scripting.FileSystemObject');\n"
                          "var t = fso.CreateTextFile(a.Item(0), true); t.WriteLine('from js'); t.Close();\n"
                          "WScript.Echo(fso.FileExists(a.Item(0)), fso.OpenTextFile(a.Item(0)).ReadLine());\n");
    const Result r = RunTool(js, "'" + data + "' two");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "2 2 2 " + data + " two\nTrue from js\n");
    const auto vbs = Write("args.vbs",
                           "Set a = WScript.Arguments\n"
                           "WScript.Echo a.Count, a.Count(), a.Length, a.Item(0), a(0)\n"
                           "Set fso = CreateObject(\"Scripting.FileSystemObject\")\n"
                           "WScript.Echo fso.OpenTextFile(a.Item(0)).ReadLine()\n");
    // Reads the file that the JScript run above created, so the two runs must stay in this order.
    const Result v = RunTool(vbs, "'" + data + "'");
    EXPECT_EQ(v.status, 0) << v.out;
    EXPECT_EQ(v.out, "1 1 1 " + data + " " + data + "\nfrom js\n");
}

TEST_F(BvScriptTool, QuitEndsWithItsCode) {
    const Result r = RunTool(Write("quit.js", "WScript.Echo('before');\nWScript.Quit(3);\nWScript.Echo('after');\n"));
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "before\n");
}

TEST_F(BvScriptTool, ErrorsNameFileLineAndColumn) {
    const auto f = Write("bad.js", "var a = 1;\nnoSuch();\n");
    const Result r = RunTool(f);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.rfind(f + "(2, 1) ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("noSuch"), std::string::npos) << r.out;
}

TEST_F(BvScriptTool, RunsVbScriptFiles) {
    const Result r = RunTool(Write("a.vbs", "Dim i\nFor i = 1 To 3 : WScript.Echo \"n\", i * 1.5 : Next\n"));
    EXPECT_EQ(r.status, 0);
    // Whole results print without decimals: 2 * 1.5 gives 3, not 3.0.
    EXPECT_EQ(r.out, "n 1.5\nn 3\nn 4.5\n");
    const auto bad = Write("bad.vbs", "Dim a\n  a = 1 / 0\n");
    const Result e = RunTool(bad);
    EXPECT_EQ(e.status, 1);
    // The statement is indented by two blanks, so its column counted from 1 is 3.
    EXPECT_EQ(e.out.rfind(bad + "(2, 3) ", 0), 0u) << e.out;
    EXPECT_NE(e.out.find("Division by zero"), std::string::npos) << e.out;
}

TEST_F(BvScriptTool, CtrlCStopsAnEndlessLoop) {
    // The inner loop sits in a try whose catch swallows errors, and the outer loop starts it
    // again. An interrupt delivered only once would be caught and the script would spin on. The
    // echoed word tells the test that the script has started.
    const std::string f = Write("spin.js", "WScript.Echo('spinning');\nfor (;;) { try { for (;;) {} } catch (e) {} }\n");
    const std::string err = dir.File("err.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // RunTool waits for the tool to finish and gives no process id, so this test spawns the tool
    // itself. Each stream gets its own file, so the start marker can be polled separately from the
    // error text.
    posix_spawn_file_actions_addopen(&actions, 1, dir.File("out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const char* argv[] = {BV_SCRIPT_TOOL, f.c_str(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, BV_SCRIPT_TOOL, &actions, nullptr, const_cast<char**>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // Wait until the script runs, then interrupt it as Ctrl+C does.
    for (int i = 0; i < 500; ++i) {
        // Reopened on each round, because the file may not exist or may still be empty. The wait
        // lasts about 5 seconds at most (500 rounds of 10 ms), and the signal is sent even if the
        // marker never shows.
        std::ifstream out(dir.File("out.txt"));
        std::string line;
        if (std::getline(out, line) && line == "spinning") break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGINT);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // The tool has to turn the signal into an ordinary exit with status 1; being killed by SIGINT
    // would fail here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(err);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("User interrupt occurred"), std::string::npos) << text;
}

}  // namespace
