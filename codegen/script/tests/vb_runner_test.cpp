// ScriptRunner with the VBScript engine: the runner's cases in VBScript, and the iif
// helper it adds to every VBScript engine.
#include <gtest/gtest.h>

#include "codegen/script/tests/runner_support.h"
#include "platform/script/vbscript/vbscript_engine.h"

namespace bv::script {
namespace {

using testing::RunnerFixture;

// Each test gets a new fixture object, so scripts, outputs and properties set by one test are gone
// in the next. The engine registration is shared by the whole program and outlasts the fixture.
class VbRunner : public ::testing::Test, public RunnerFixture {
protected:
    VbRunner() {
        // Another test of this program may have put a stand-in in its place.
        RegisterScriptEngine("VBScript", &CreateVBScriptEngine);
        runner->SetLanguage("VBScript");
    }
    static std::string Main(const std::string& body) { return "Option Explicit\r\nSub MainSub\r\n" + body + "\r\nEnd Sub"; }
};

TEST_F(VbRunner, RunsMainSubWithSysAndProperties) {
    constProperties->Add("Base", com::Variant("NS"));
    owner.scripts["Main.gen"] = Main(
        "Sys.Output Sys.ProjectName & \"|\" & Sys.ScriptFilename & \"|\" & Sys.OutputFilename\r\n"
        "Sys.Output \"|\" & Sys.Properties.Item(\"Base\") & \"|\" & (Sys.OutputPath = Sys.TemplatePath)\r\n"
        "Dim i : For i = 1 To 3 : Sys.Output i : Next");
    // A null result means success. The separate Sys.Output calls of one run are joined into a
    // single output, hence "True" runs straight into "123".
    EXPECT_EQ(runner->RunScript("Main.gen", "Out.txt"), nullptr);
    ASSERT_EQ(owner.outputs.size(), 1u);
    EXPECT_EQ(owner.outputs[0].second, "ws|Main.gen|Out.txt|NS|True123");
}

TEST_F(VbRunner, TheIifHelperTakesValuesAndObjects) {
    // A Null condition selects the third argument, so the first line prints "b", "1" and "not
    // null".
    owner.scripts["t"] = Main(
        "Sys.Output iif(1 > 2, \"a\", \"b\") & iif(True, 1, 2) & iif(Null, \"n\", \"not null\")\r\n"
        "Dim o : Set o = iif(True, Sys, Nothing)\r\n"
        "Sys.Output \"|\" & (o Is Sys) & \"|\" & (iif(False, Sys, Nothing) Is Nothing)");
    EXPECT_EQ(runner->RunScript("t", "o"), nullptr);
    ASSERT_EQ(owner.outputs.size(), 1u);
    EXPECT_EQ(owner.outputs[0].second, "b1not null|True|True");
}

TEST_F(VbRunner, ErrorsNameTheScriptLineAndColumn) {
    struct Row {
        const char* script;
        int32_t line, column;
        const char* text;  // found in ErrorText
        size_t outputs;
    };
    // Lines count from 1 and columns from 0: in "  x = = 1" the second "=" is at column 6. A
    // missing MainSub has no position and reports 0, 0. Even a failed run hands over one output.
    const Row rows[] = {
        {"Sub MainSub\r\n  x = = 1\r\nEnd Sub", 2, 6, "Expected expression", 1},
        {"Option Explicit\r\nSub MainSub\r\n  Sys.Output \"part\"\r\n  undefinedThing = 1\r\nEnd Sub", 4, 2,
         "Variable is undefined", 1},
        {"Dim x", 0, 0, "MainSub", 1},
    };
    for (const Row& row : rows) {
        // A new fixture for each row keeps the output count from adding up over the rows.
        RunnerFixture f;
        f.runner->SetLanguage("VBScript");
        f.owner.scripts["t"] = row.script;
        const auto e = f.runner->RunScript("t", "o");
        ASSERT_NE(e, nullptr) << row.script;
        EXPECT_EQ(e->Section(), "Executing Script") << row.script;
        EXPECT_EQ(e->LineNo(), row.line) << row.script << ": " << e->ErrorText();
        EXPECT_EQ(e->ColumnNo(), row.column) << row.script;
        EXPECT_NE(e->ErrorText().find(row.text), std::string::npos) << e->ErrorText();
        EXPECT_EQ(f.owner.outputs.size(), row.outputs) << row.script;
    }
}

TEST_F(VbRunner, ANestedFailureIsCaughtWithOnError) {
    owner.scripts["inner"] = Main("Sys.Output \"in\"\r\n  Err.Raise 5");
    owner.scripts["outer"] = Main(
        "On Error Resume Next\r\nSys.ProcessTemplateFile \"inner\", \"i.txt\"\r\nSys.Output Err.Number");
    runner->RunScript("outer", "o.txt");
    // The inner template finishes first, so its output precedes the outer one. It keeps the text
    // written before the error, and the outer script sees 21005 instead of the raised 5.
    ASSERT_EQ(owner.outputs.size(), 2u);
    EXPECT_EQ(owner.outputs[0].second, "in");
    EXPECT_EQ(owner.outputs[1].second, "21005");
}

TEST_F(VbRunner, EachTemplateKeepsItsGlobalsWithinARun) {
    owner.scripts["lib"] = "Dim runs\r\nSub MainSub\r\nruns = runs + 1\r\nSys.Output \"run \" & runs\r\nEnd Sub";
    owner.scripts["main"] = Main("Sys.ProcessTemplateFile \"lib\", \"a.txt\"\r\nSys.ProcessTemplateFile \"lib\", \"b.txt\"");
    EXPECT_EQ(runner->RunScript("main", "main.txt"), nullptr);
    // `runs` starts Empty, which counts as 0 in the addition; the second call finds 1 and prints
    // 2. The third output belongs to main.
    ASSERT_EQ(owner.outputs.size(), 3u);
    EXPECT_EQ(owner.outputs[0].second, "run 1");
    EXPECT_EQ(owner.outputs[1].second, "run 2");
}

}  // namespace
}  // namespace bv::script
