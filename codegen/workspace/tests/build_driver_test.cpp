// Builds of a small two-template workspace: the start template runs a second one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <filesystem>

#include "codegen/workspace/tests/workspace_support.h"

namespace bv::workspace {
namespace {

using testing::ErrorOf;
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
public:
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

// Sub.gen includes a file that the start template deletes between its two runs of Sub.gen:
// only a compile of Sub.gen reads the include, so the second run builds only when the
// first compile is reused. Sub.gen's time is set by `stamp`.
void ProcessTwiceAroundAnIncludeDeleted(Build& b, time_t stamp) {
    WriteFile(b.tdir + "part.inc", "part <%= 2 * 2 %>\n");
    WriteFile(b.tdir + "Sub.gen", "sub <%= 1 + 2 %>\n<%@ include=\"part.inc\" %>\n");
    WriteFile(b.tdir + "Main.gen",
              "<% Sys.ProcessTemplateFile(\"Sub.gen\", \"a.txt\");\n"
              "File.DeleteFile(Sys.TemplatePath + \"part.inc\");\n"
              "Sys.ProcessTemplateFile(\"Sub.gen\", \"b.txt\"); %>");
    struct utimbuf t {stamp, stamp};
    ::utime((b.tdir + "Sub.gen").c_str(), &t);
    b.ws->ExecuteScript();
}

TEST_F(Build, ATemplateProcessedTwiceIsCompiledOnce) {
    ProcessTwiceAroundAnIncludeDeleted(*this, 1000000000);
    ASSERT_TRUE(rec.errors.empty()) << rec.errors[0]->ErrorText();
    EXPECT_FALSE(std::filesystem::exists(tdir + "part.inc"));
    EXPECT_EQ(ReadFile(odir + "a.txt"), "sub 3\r\npart 4\r\n\r\n");
    EXPECT_EQ(ReadFile(odir + "b.txt"), ReadFile(odir + "a.txt"));
}

// The compiled script is kept while the template is as it was compiled, also when its
// time lies in the future (a clock set back, a file from another machine).
TEST_F(Build, ATemplateFromTheFutureIsCompiledOnce) {
    ProcessTwiceAroundAnIncludeDeleted(*this, std::time(nullptr) + 24 * 3600);
    ASSERT_TRUE(rec.errors.empty()) << rec.errors[0]->ErrorText();
    EXPECT_EQ(ReadFile(odir + "b.txt"), "sub 3\r\npart 4\r\n\r\n");
}

// A template changed between its two runs is compiled again: the second compile no longer
// finds the deleted include.
TEST_F(Build, ATemplateChangedDuringTheBuildIsCompiledAgain) {
    WriteFile(tdir + "part.inc", "part\n");
    WriteFile(tdir + "Sub.gen", "sub\n<%@ include=\"part.inc\" %>\n");
    WriteFile(tdir + "Sub2.gen", "sub changed\n<%@ include=\"part.inc\" %>\n");
    WriteFile(tdir + "Main.gen",
              "<% var t = Sys.TemplatePath;\n"
              "Sys.ProcessTemplateFile(\"Sub.gen\", \"a.txt\");\n"
              "File.DeleteFile(t + \"part.inc\");\n"
              "Sys.Execute(\"cp '\" + t + \"Sub2.gen' '\" + t + \"Sub.gen'\");\n"
              "Sys.ProcessTemplateFile(\"Sub.gen\", \"b.txt\"); %>");
    ws->ExecuteScript();
    ASSERT_EQ(rec.errors.size(), 1u);
    EXPECT_NE(rec.errors[0]->ErrorText().find("part.inc"), std::string::npos) << rec.errors[0]->ErrorText();
}

TEST_F(Build, NoStartTemplate) {
    ws->GetTemplateManager()->SetExecutionStartFile("");
    const auto e = ErrorOf([&] { ws->ExecuteScript(); });
    EXPECT_EQ(e.number(), kNoStartFile);
    EXPECT_EQ(e.source(), "Workspace");
    EXPECT_EQ(e.description(), "You need to select a file that will be executed first");
    EXPECT_EQ(rec.Count("BuildError"), 0);
}

TEST_F(Build, RunnerRefusalIsRaised) {
    ws->SetWorkspaceName("");
    EXPECT_NE(ErrorOf([&] { ws->ExecuteScript(); }).number(), 0);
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
    EXPECT_EQ(rec.errors[0]->ErrorText(), "Cancelled Build");
    EXPECT_EQ(rec.errors[0]->Section(), "User");
    EXPECT_EQ(pumped, 2);
    EXPECT_FALSE(std::filesystem::exists(odir + "sub.txt"));
    EXPECT_FALSE(std::filesystem::exists(odir + "OutputReport.txt"));
}

// Ctrl+C (or a host's cancel) while a template's script runs ends the build the same way,
// naming the template that ran (and the line, where its engine tells one).
TEST_F(Build, CancelWhileAScriptRuns) {
    struct Case {
        int32_t language;
        const char* loop;
    };
    const Case cases[] = {{tmpl::lang_javascript, "<% for (;;) {} %>"}, {tmpl::lang_vbscript, "<%\nDo\nLoop\n%>"}};
    for (const auto& c : cases) {
        rec.errors.clear();
        ws->SetScriptLanguage(c.language);
        WriteFile(tdir + "Main.gen", c.language == tmpl::lang_vbscript
                                         ? "<% Sys.ProcessTemplateFile \"Sub.gen\", \"sub.txt\" %>"
                                         : "<% Sys.ProcessTemplateFile(\"Sub.gen\", \"sub.txt\"); %>");
        WriteFile(tdir + "Sub.gen", std::string("first\n") + c.loop + "\n");
        int asked = 0;
        ws->Runner()->SetCancelCheck([&] { return ++asked > 20; });
        ws->ExecuteScript();  // not raised
        ASSERT_EQ(rec.errors.size(), 1u) << c.language;
        const auto& e = *rec.errors[0];
        EXPECT_EQ(e.ErrorText(), "Cancelled Build");
        EXPECT_EQ(e.filename(), tdir + "Sub.gen");
        EXPECT_EQ(e.Section(), "User");
        EXPECT_FALSE(std::filesystem::exists(odir + "sub.txt"));
        EXPECT_TRUE(NoCacheFiles());
    }
}

// An error the engine gives no description for is named by its number and source, at the
// template line of the failing statement.
TEST_F(Build, AnErrorWithoutADescriptionIsNamedAtItsTemplateLine) {
    WriteFile(tdir + "Sub.gen", "first\nsecond\n<% Sys.Properties.Remove(\"nokey\"); %>\n");
    ws->ExecuteScript();
    ASSERT_EQ(rec.errors.size(), 1u);
    const auto& e = *rec.errors[0];
    EXPECT_EQ(e.ErrorText().rfind("Unspecified error (0x80004005) from BVHelperLib5.BVCollection.1", 0), 0u)
        << e.ErrorText();
    EXPECT_EQ(e.filename(), tdir + "Sub.gen");
    EXPECT_EQ(e.LineNo(), 3);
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
