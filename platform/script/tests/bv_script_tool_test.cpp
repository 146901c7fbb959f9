// bv-script: output of WScript.Echo, arguments, Quit, and the error line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/os/testing/temp_dir.h"

namespace {

struct Result {
    int status = -1;
    std::string out;  // standard output and standard error, in that order
};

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
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    bv::os::testing::TempDir dir{"bv_script_tool_"};
};

TEST_F(BvScriptTool, EchoJoinsArgumentsWithABlank) {
    const auto f = Write("echo.js",
                         "WScript.Echo('a', 1, 2.5, true);\n"
                         "var args = WScript.Arguments;\n"
                         "WScript.Echo(args.Count, args(0), args.Item(1));\n");
    const Result r = RunTool(f, "x 'y z'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "a 1 2.5 True\n2 x y z\n");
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

TEST_F(BvScriptTool, VbScriptNamesTheMissingEngine) {
    const Result r = RunTool(Write("a.vbs", "WScript.Echo 1\n"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("\"VBScript\""), std::string::npos) << r.out;
}

}  // namespace
