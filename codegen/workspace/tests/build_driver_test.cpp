// Builds of a small two-template workspace: the start template runs a second one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <filesystem>

#include "codegen/workspace/tests/workspace_support.h"

namespace bv::workspace {
namespace {

using testing::Caught;
using testing::ReadFile;
using testing::WorkspaceFixture;
using testing::WriteFile;

time_t MTime(const std::string& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mtime;
}

void SetOld(const std::string& p) {
    struct utimbuf t {1000000000, 1000000000};
    ::utime(p.c_str(), &t);
}

class Build : public ::testing::Test, public WorkspaceFixture {
protected:
    std::string tdir, odir;
    void SetUp() override {
        tdir = Path("tmpl") + "/";
        odir = Path("out") + "/";
        std::filesystem::create_directories(tdir);
        WriteFile(tdir + "Main.gen",
                  "Report for <%= Sys.ProjectName %>\n"
                  "<% Sys.DebugOutput(\"main\"); Sys.ProcessTemplateFile(\"Sub.gen\", \"sub.txt\"); %>"
                  "done\n");
        WriteFile(tdir + "Sub.gen", "sub <%= 1 + 2 %>\n");
        ws->SetTemplatePath(tdir);
        ws->SetOutputPath(odir);
        ws->SetWorkspaceName("demo");
        ws->SetScriptLanguage(tmpl::lang_javascript);
        ws->GetTemplateManager()->SetExecutionStartFile(tdir + "Main.gen");
        rec.log.clear();
    }
    bool NoCacheFiles() const {
        for (const auto& e : std::filesystem::recursive_directory_iterator(tdir))
            if (e.path().extension() == ".pch") return false;
        return true;
    }
};

TEST_F(Build, EventsOutputsAndReport) {
    ws->ExecuteScript();
    const std::vector<std::string> expected = {
        "ProcessFile " + tdir + "Main.gen " + odir + "OutputReport.txt",
        "CheckForCancel",
        "Debug main",
        "ProcessFile " + tdir + "Sub.gen " + odir + "sub.txt",
        "CheckForCancel",
    };
    std::vector<std::string> got;
    for (const auto& l : rec.log)
        if (l != "Changed") got.push_back(l);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(ReadFile(odir + "sub.txt"), "sub 3\r\n\r\n");
    EXPECT_EQ(ReadFile(odir + "OutputReport.txt"), "Report for demo\r\ndone\r\n\r\n");
    EXPECT_TRUE(NoCacheFiles());
    // The lists hold what the build met.
    EXPECT_EQ(ws->GetTemplateManager()->Count(), 2);
    EXPECT_TRUE(ws->GetOutputFileManager()->Exists(odir + "sub.txt"));
}

TEST_F(Build, UnchangedOutputsAreNotRewritten) {
    ws->ExecuteScript();
    SetOld(odir + "sub.txt");
    SetOld(odir + "OutputReport.txt");
    // A file that lacks only the final CR LF is rewritten.
    WriteFile(odir + "sub.txt", "sub 3\r\n");
    SetOld(odir + "sub.txt");
    ws->ExecuteScript();
    EXPECT_EQ(MTime(odir + "OutputReport.txt"), 1000000000);
    EXPECT_NE(MTime(odir + "sub.txt"), 1000000000);
    EXPECT_EQ(ReadFile(odir + "sub.txt"), "sub 3\r\n\r\n");
    EXPECT_TRUE(rec.errors.empty());
}

TEST_F(Build, ATemplateProcessedTwiceIsCompiledOnce) {
    WriteFile(tdir + "Main.gen",
              "<% Sys.ProcessTemplateFile(\"Sub.gen\", \"a.txt\"); Sys.ProcessTemplateFile(\"Sub.gen\", \"b.txt\"); %>");
    SetOld(tdir + "Sub.gen");
    ws->ExecuteScript();
    EXPECT_EQ(ReadFile(odir + "a.txt"), ReadFile(odir + "b.txt"));
    EXPECT_EQ(ReadFile(odir + "b.txt"), "sub 3\r\n\r\n");
    EXPECT_TRUE(rec.errors.empty());
}

TEST_F(Build, NoStartTemplate) {
    ws->GetTemplateManager()->SetExecutionStartFile("");
    const auto e = Caught([&] { ws->ExecuteScript(); });
    EXPECT_EQ(e.number(), kNoStartFile);
    EXPECT_EQ(e.source(), "Workspace");
    EXPECT_EQ(e.description(), "You need to select a file that will be executed first");
    EXPECT_EQ(rec.Count("BuildError"), 0);
}

TEST_F(Build, RunnerRefusalIsRaised) {
    ws->SetWorkspaceName("");
    EXPECT_NE(Caught([&] { ws->ExecuteScript(); }).number(), 0);
    EXPECT_EQ(rec.Count("BuildError"), 0);
}

TEST_F(Build, CompileErrorNamesTheTemplatePosition) {
    WriteFile(tdir + "Sub.gen", "ok\n<%@ foo=\"x\" %>\n");
    ws->ExecuteScript();
    ASSERT_EQ(rec.errors.size(), 1u);
    const auto& e = *rec.errors[0];
    EXPECT_EQ(e.FailedOperation(), script::EFO_CompilingSourceFile);
    EXPECT_EQ(e.filename(), tdir + "Sub.gen");
    EXPECT_EQ(e.LineNo(), 2);
    EXPECT_EQ(e.ColumnNo(), 4);
    EXPECT_NE(e.ErrorText().find("unknown directive"), std::string::npos);
    EXPECT_EQ(rec.log.back(), "BuildError");
    EXPECT_TRUE(NoCacheFiles());
}

TEST_F(Build, RuntimeErrorIsMappedBackToTheTemplate) {
    ws->ExecuteScript();  // good outputs first
    SetOld(odir + "sub.txt");
    WriteFile(tdir + "Sub.gen", "first\nsecond\n<% noSuchFunction(); %>\nthird\n");
    ws->ExecuteScript();
    ASSERT_EQ(rec.errors.size(), 1u);
    const auto& e = *rec.errors[0];
    EXPECT_EQ(e.FailedOperation(), script::EFO_ExecutingCompiledFile);
    EXPECT_EQ(e.filename(), tdir + "Sub.gen");
    EXPECT_EQ(e.LineNo(), 3);
    EXPECT_GE(e.ColumnNo(), 0);
    // The failed template's partial text does not replace the last good output.
    EXPECT_EQ(ReadFile(odir + "sub.txt"), "sub 3\r\n\r\n");
    EXPECT_EQ(MTime(odir + "sub.txt"), 1000000000);
}

TEST_F(Build, CancelFromTheHost) {
    rec.cancelAt = true;
    rec.cancelOn = "Sub.gen";
    int pumped = 0;
    ws->SetMessagePump([&] { ++pumped; });
    ws->ExecuteScript();
    ASSERT_EQ(rec.errors.size(), 1u);
    EXPECT_EQ(pumped, 2);
    EXPECT_FALSE(std::filesystem::exists(odir + "sub.txt"));
}

TEST_F(Build, OutputThatCannotBeWritten) {
    WriteFile(tdir + "Main.gen", "<% Sys.ProcessTemplateFile(\"Sub.gen\", \"nodir/sub.txt\"); %>");
    ws->ExecuteScript();
    ASSERT_EQ(rec.errors.size(), 1u);
    EXPECT_EQ(rec.errors[0]->FailedOperation(), script::EFO_WrittingOutput);
    EXPECT_NE(rec.errors[0]->ErrorText().find("Failed to write to file nodir/sub.txt"), std::string::npos);
}

TEST_F(Build, NothingIsWrittenBelowTheTemplateFolder) {
    WriteFile(tdir + "stdafx.h.pch", "a compiler's file");
    ::chmod(tdir.c_str(), 0555);
    ws->ExecuteScript();
    ::chmod(tdir.c_str(), 0755);
    EXPECT_TRUE(rec.errors.empty());
    EXPECT_EQ(ReadFile(tdir + "stdafx.h.pch"), "a compiler's file");
}

TEST(BuildErrorColumn, ExpressionLinesLoseTheDirective) {
    EXPECT_EQ(MapErrorColumn(15, 8, true, 10), 12);  // "Sys.Output" + "("
    EXPECT_EQ(MapErrorColumn(5, 8, true, 10), 8);
    EXPECT_EQ(MapErrorColumn(5, 8, false, 10), 13);
    EXPECT_EQ(MapErrorColumn(-3, 2, false, 10), 2);
}

// The same workspace with VBScript templates.
TEST_F(Build, VBScriptTemplates) {
    WriteFile(tdir + "Main.gen",
              "Report for <%= Sys.ProjectName %>\n"
              "<%\nSys.DebugOutput \"main\"\nSys.ProcessTemplateFile \"Sub.gen\", \"sub.txt\"\n%>"
              "done\n");
    WriteFile(tdir + "Sub.gen", "sub <%= 1 + 2 %>\n");
    ws->SetScriptLanguage(tmpl::lang_vbscript);
    ws->ExecuteScript();
    ASSERT_TRUE(rec.errors.empty()) << rec.errors[0]->ErrorText();
    EXPECT_EQ(ReadFile(odir + "sub.txt"), "sub 3\r\n\r\n");
    EXPECT_EQ(ReadFile(odir + "OutputReport.txt"), "Report for demo\r\ndone\r\n\r\n");
    EXPECT_EQ(rec.Count("Debug main"), 1);

    // A run-time error, mapped back to its template line.
    WriteFile(tdir + "Sub.gen", "first\n<%\nDim x\nx = 1 / 0\n%>\n");
    ws->ExecuteScript();
    ASSERT_EQ(rec.errors.size(), 1u);
    EXPECT_EQ(rec.errors[0]->FailedOperation(), script::EFO_ExecutingCompiledFile);
    EXPECT_EQ(rec.errors[0]->filename(), tdir + "Sub.gen");
    EXPECT_EQ(rec.errors[0]->LineNo(), 4);
}

}  // namespace
}  // namespace bv::workspace
