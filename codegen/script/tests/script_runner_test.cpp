// ScriptRunner with a fake owner: set-up checks, events, sections and the error table,
// nested templates, engine reuse, the VBScript helper, cancel.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "codegen/script/system_object.h"
#include "codegen/script/tests/runner_support.h"
#include "codegen/template/template_file.h"
#include "platform/com/testing/error_of.h"
#include "platform/script/vbscript/vbscript_engine.h"

namespace bv::script {
namespace {

using com::testing::ErrorOf;
using testing::RunnerFixture;

// Drives ScriptRunner with a fake owner and checks what the host sees of a run. RunScript asks the
// owner for the compiled text, loads it into an engine, runs MainSub and hands the collected
// output back; Sys.ProcessTemplateFile takes the same path from inside a script. A failing
// template gives an error record, while wrong set-up or a missing engine is raised to the caller.
// Tests that run several cases build a fixture for each, since outputs and the last error stay
// with their runner and owner. Engines are registered by language name and stay registered after a
// test.
class Runner : public ::testing::Test, public RunnerFixture {};

TEST_F(Runner, SetUpChecksInOrder) {
    // Each case starts from a complete fixture and takes away what `spoil` clears.
    struct Case {
        std::function<void(ScriptRunner&)> spoil;
        const char* text;
    };
    // The first row clears two settings and expects the message for WorkspaceName, which shows
    // that it is checked before OutputPath. The other rows clear one setting each.
    const Case cases[] = {
        {[](ScriptRunner& r) { r.SetWorkspaceName(""); r.SetOutputPath(""); },
         "You must set up the WorkspaceName before calling ExecuteScript"},
        {[](ScriptRunner& r) { r.SetOutputPath(""); }, "You must set up the OutputPath before calling ExecuteScript"},
        {[](ScriptRunner& r) { r.SetTemplatePath(""); }, "You must set up the TemplatePath before calling ExecuteScript"},
        {[](ScriptRunner& r) { r.SetPermProperties(nullptr); },
         "You must set up the PermProperties before calling ExecuteScript"},
        {[](ScriptRunner& r) { r.SetConstProperties(nullptr); },
         "You must set up the ConstProperties before calling ExecuteScript"},
    };
    for (const auto& c : cases) {
        RunnerFixture f;
        c.spoil(*f.runner);
        // These errors are thrown, not returned as a record, so a caller of RunScript has to
        // handle both ways of failing.
        const auto e = ErrorOf([&] { f.runner->RunScript("t", "o"); });
        EXPECT_EQ(e.number(), 1);
        EXPECT_EQ(e.source(), "ExecuteScript");
        EXPECT_EQ(e.description(), c.text);
        // The checks come before the owner is asked for any script.
        EXPECT_TRUE(f.owner.compiled.empty());
    }
}

TEST_F(Runner, RunsMainSubWithSysFileAndMisc) {
    auto schema = com::MakePtr<PropertyMap>();
    constProperties->Add("SchemaObject", com::Variant(schema));
    constProperties->Add("Base", com::Variant("NS"));
    // The fixture gives the output and template paths the same folder, so comparing them yields
    // "true" in the expected text.
    owner.scripts["Main.gen"] = Main(
        "Sys.Output(Sys.ProjectName + '|' + Sys.ScriptFilename + '|' + Sys.OutputFilename + '|' + Sys.Version);\r\n"
        "Sys.Output('|' + Sys.Properties.Item('Base') + '|' + (Sys.OutputPath == Sys.TemplatePath));\r\n"
        "Sys.Output('|' + typeof File.DoesFileExist + '|' + Misc.CreateGUID().length);\r\n"
        "Sys.DebugOutput('dbg'); Sys.PermProperties.Add('k', 'v');");
    EXPECT_EQ(runner->RunScript("Main.gen", "OutputReport.txt"), nullptr);
    ASSERT_EQ(owner.outputs.size(), 1u);
    EXPECT_EQ(owner.outputs[0].first, "OutputReport.txt");
    // The final 38 is the length of a GUID in braces: 32 digits, 4 hyphens and 2 braces.
    EXPECT_EQ(owner.outputs[0].second, "ws|Main.gen|OutputReport.txt|5.0.8|NS|true|function|38");
    EXPECT_EQ(owner.debug, std::vector<std::string>{"dbg"});
    // The script's Add reached the runner's own collection, so Sys.PermProperties hands out that
    // object and not a copy.
    EXPECT_TRUE(runner->PermProperties()->IsDirty());
    // Properties is a new map holding the same values (objects shared, not copied).
    EXPECT_NE(runner->Properties().get(), constProperties.get());
    EXPECT_EQ(runner->Properties()->Item("SchemaObject").objVal().get(), schema.get());
}

// One way for a run to fail and the record it must leave. `arrange` prepares the owner before the
// run, and `name` serves just to tell the rows apart in a failure message.
struct ErrorRow {
    const char* name;
    std::function<void(testing::FakeOwner&)> arrange;
    const char* section;
    const char* errorText;  // the start of ErrorText
    const char* filename;   // below the scratch folder when it starts with "/"
    // Both are 0 when the failure has no position; script errors in the table give a line but no
    // column.
    int32_t line, column;
    eFailedOperation op;
    size_t outputs;  // OutputComplete events raised
};

TEST_F(Runner, ErrorTable) {
    const ErrorRow rows[] = {
        {"compile text", [](auto& o) { o.compileErrors["t"] = "bad include"; }, "CompileScript",
         "Failed to compile script t\r\nbad include", "", 0, 0, EFO_CompilingSourceFile, 0},
        {"compile text and cancel", [](auto& o) { o.compileErrors["t"] = "x"; o.cancels["t"] = true; }, "CompileScript",
         "Failed to compile script t\r\nx", "", 0, 0, EFO_CompilingSourceFile, 0},
        {"cancel", [](auto& o) { o.cancels["t"] = true; }, "User", "Cancelled Build", "", 0, 0,
         EFO_CompilingSourceFile, 0},
        {"compile error with position",
         [](auto& o) { o.throws.emplace("t", com::ComError(21001, "3|5|sub%2Fa%20b%2Etpl", "unknown directive")); },
         "Parsing File", "unknown directive", "/sub/a b.tpl", 3, 5, EFO_CompilingSourceFile, 0},
        {"compile error without position",
         [](auto& o) { o.throws.emplace("t", com::ComError(7, "Somewhere", "no memory")); }, "Somewhere", "no memory",
         "", 0, 0, EFO_CompilingSourceFile, 0},
        {"AddCode syntax error", [](auto& o) { o.scripts["t"] = "\r\nfunction MainSub() {\r\n  var = 1;\r\n}"; },
         "Executing Script", "", "t", 3, 0, EFO_ExecutingCompiledFile, 1},
        {"run-time error",
         [](auto& o) { o.scripts["t"] = RunnerFixture::Main("Sys.Output('part');\r\n  undefinedThing();"); },
         "Executing Script", "", "t", 4, 0, EFO_ExecutingCompiledFile, 1},
        {"no MainSub", [](auto& o) { o.scripts["t"] = "var x = 1;"; }, "Executing Script", "", "t", 0, 0,
         EFO_ExecutingCompiledFile, 1},
        {"output error",
         [](auto& o) { o.scripts["t"] = RunnerFixture::Main("Sys.Output('x');"); o.outputErrors["o"] = "disk full"; },
         "Saving Script Output", "disk full", "", 0, 0, EFO_WrittingOutput, 1},
    };
    for (const auto& row : rows) {
        RunnerFixture f;
        row.arrange(f.owner);
        const auto e = f.runner->RunScript("t", "o");
        ASSERT_NE(e, nullptr) << row.name;
        EXPECT_EQ(e->Section(), row.section) << row.name;
        // Finding the text at position 0 is a test for the start of the string. An empty errorText
        // matches whatever the engine says, so those rows leave its wording open.
        EXPECT_EQ(e->ErrorText().rfind(row.errorText, 0), 0u) << row.name << ": " << e->ErrorText();
        // A compile error names its file by full path below the template folder, whereas a script
        // error keeps the template name as it was given to RunScript.
        const std::string file = row.filename[0] == '/' ? f.dir.path() + row.filename : row.filename;
        EXPECT_EQ(e->filename(), file) << row.name;
        EXPECT_EQ(e->LineNo(), row.line) << row.name << ": " << e->ErrorText();
        EXPECT_EQ(e->ColumnNo(), row.column) << row.name;
        EXPECT_EQ(e->FailedOperation(), row.op) << row.name;
        EXPECT_EQ(f.owner.outputs.size(), row.outputs) << row.name;
        // LastError holds the very record that was returned, not an equal one.
        EXPECT_EQ(f.runner->LastError(), e) << row.name;
    }
}

TEST_F(Runner, RunTimeErrorTextHoldsTheFailingLineAndThePartialOutputIsHandedOver) {
    owner.scripts["t"] = Main("Sys.Output('part');\r\n  undefinedThing();");
    const auto e = runner->RunScript("t", "o");
    ASSERT_NE(e, nullptr);
    EXPECT_NE(e->ErrorText().find("undefinedThing"), std::string::npos);
    // The record quotes the failing source line with its indentation.
    EXPECT_NE(e->ErrorText().find("\r\n  undefinedThing();"), std::string::npos) << e->ErrorText();
    ASSERT_EQ(owner.outputs.size(), 1u);
    EXPECT_EQ(owner.outputs[0].second, "part");
}

TEST_F(Runner, NestedFailureReachesTheOuterScriptAs21005AndIsRecordedOnce) {
    owner.scripts["inner"] = Main("Sys.Output('in');\r\n  throw new Error('inner broke');");
    // The first call is caught and the script goes on; the second is not, so it ends the template.
    // What the catch block wrote is lost with it, because a template ended by a nested failure
    // hands over no partial output, unlike one that fails by itself.
    owner.scripts["outer"] = Main(
        "try { Sys.ProcessTemplateFile('inner', 'inner.txt'); } catch (e) {\r\n"
        "  Sys.Output(e.number + ':' + e.description.substring(0, 20)); }\r\n"
        "Sys.ProcessTemplateFile('inner', 'inner2.txt');\r\n"
        "Sys.Output('not reached');");
    const auto e = runner->RunScript("outer", "outer.txt");
    ASSERT_NE(e, nullptr);
    // The inner run's record stands: the outer failure (21005) records nothing.
    EXPECT_EQ(e->filename(), "inner");
    EXPECT_EQ(e->Section(), "Executing Script");
    EXPECT_NE(e->ErrorText().find("inner broke"), std::string::npos);
    // Inner partial outputs twice; the outer template ends with 21005: no OutputComplete.
    ASSERT_EQ(owner.outputs.size(), 2u);
    EXPECT_EQ(owner.outputs[0], std::make_pair(std::string("inner.txt"), std::string("in")));
    EXPECT_EQ(owner.outputs[1].first, "inner2.txt");
}

TEST_F(Runner, CaughtNestedFailureShowsTheErrorText) {
    owner.scripts["inner"] = Main("\r\n  throw new Error('inner broke');");
    owner.scripts["outer"] = Main(
        "try { Sys.ProcessTemplateFile('inner', 'i.txt'); } catch (e) { Sys.Output(e.number + '|' + e.description); }");
    runner->RunScript("outer", "o.txt");
    // The inner template wrote nothing, yet its OutputComplete is still raised with empty text, so
    // the outer output is the second entry.
    ASSERT_EQ(owner.outputs.size(), 2u);
    // The description a script can catch is built from the whole record: file, text, section and
    // operation.
    EXPECT_EQ(owner.outputs[1].second.rfind("21005|Error : filename [inner] ErrorText [inner broke", 0), 0u)
        << owner.outputs[1].second;
    EXPECT_NE(owner.outputs[1].second.find("] Section [Executing Script] Failed Operand [1]"), std::string::npos);
}

TEST_F(Runner, EachTemplateLoadsOnceAndKeepsItsGlobalsWithinARun) {
    // The counter is a global of this template's engine. It shows whether the engine was kept: a
    // second call in the same run gives "run 2", while a new engine would start at "run 1" again.
    owner.scripts["lib"] = "var runs = 0;\r\nfunction MainSub() { runs++; Sys.Output('run ' + runs); }";
    owner.scripts["main"] = Main(
        "Sys.ProcessTemplateFile('lib', 'a.txt'); Sys.ProcessTemplateFile('lib', 'b.txt');\r\n"
        "Sys.Output(Sys.ScriptFilename + ' ' + Sys.OutputFilename);");
    EXPECT_EQ(runner->RunScript("main", "main.txt"), nullptr);
    // CompileScript is raised every time; only the first answer is loaded.
    EXPECT_EQ(owner.compiled, (std::vector<std::string>{"main", "lib", "lib"}));
    ASSERT_EQ(owner.outputs.size(), 3u);
    EXPECT_EQ(owner.outputs[0].second, "run 1");
    EXPECT_EQ(owner.outputs[1].second, "run 2");
    // After the nested runs the caller's own names are back.
    EXPECT_EQ(owner.outputs[2].second, "main main.txt");
    // A new run starts with new engines.
    owner.outputs.clear();
    runner->RunScript("lib", "c.txt");
    EXPECT_EQ(owner.outputs[0].second, "run 1");
}

// A stand-in VBScript engine: it records what it was given, so the runner's VBScript
// path can be checked before the real engine exists.
struct FakeVb : public ScriptEngine {
    // Static, because the runner owns the engine and the test has no pointer to it. The lists
    // gather over all engines of this type, so the sizes checked below hold for a single one.
    static inline std::vector<std::string> code;
    static inline std::vector<std::string> objects;
    // Kept from AddObject so that Run has somewhere to write; Sys must therefore be added before
    // Run is called.
    com::Ptr<com::Dispatch> sys;
    void AddObject(const std::string& name, const com::Ptr<com::Dispatch>& o, bool) override {
        objects.push_back(name);
        if (name == "Sys") sys = o;
    }
    void AddCode(const std::string& c) override { code.push_back(c); }
    // Executes none of the code it was given. It writes the name of the requested procedure
    // through Sys by a late-bound call, so the output proves both that MainSub was asked for and
    // that Sys was connected to the current buffer.
    com::Variant Run(const std::string& p, std::span<com::Variant>) override {
        com::Variant text[] = {com::Variant("ran " + p)};
        com::CallMethod(com::Variant(sys), "Output", text);
        return {};
    }
    com::Variant Eval(const std::string&) override { return {}; }
    void ExecuteStatement(const std::string&) override {}
};

TEST_F(Runner, TheIifHelperIsAddedOnlyForVbScript) {
    // Replaces the engine for this language name beyond this test, which is why Arrange registers
    // the real one again.
    RegisterScriptEngine("VBScript", [](EngineHost&) -> std::unique_ptr<ScriptEngine> { return std::make_unique<FakeVb>(); });
    runner->SetLanguage("VBScript");
    owner.scripts["t"] = "Sub MainSub\r\nEnd Sub";
    EXPECT_EQ(runner->RunScript("t", "o"), nullptr);
    EXPECT_EQ(FakeVb::objects, (std::vector<std::string>{"Sys", "File", "Misc"}));
    // The template's own code is loaded first and the helper second, as two separate AddCode
    // calls.
    ASSERT_EQ(FakeVb::code.size(), 2u);
    EXPECT_EQ(FakeVb::code[0], "Sub MainSub\r\nEnd Sub");
    EXPECT_EQ(FakeVb::code[1], ScriptRunner::VbHelperCode());
    EXPECT_EQ(FakeVb::code[1].substr(0, 41), "Function iif(Expr, TruePart, FalsePart)\r\n");
    EXPECT_EQ(owner.outputs[0].second, "ran MainSub");

    // JavaScript gets no helper.
    RunnerFixture js;
    // In JavaScript typeof accepts a name that was not declared and gives "undefined", so the
    // script can report the absence without failing.
    js.owner.scripts["t"] = Main("Sys.Output(typeof iif);");
    js.runner->RunScript("t", "o");
    EXPECT_EQ(js.owner.outputs[0].second, "undefined");
}

TEST_F(Runner, ALanguageWithoutAnEngineIsRaisedToTheCaller) {
    runner->SetLanguage("NoSuchScript");
    owner.scripts["t"] = Main("");
    // SetLanguage accepted the unknown name; the failure comes when the run needs an engine. It is
    // raised, since no template has failed that a record could name.
    const auto e = ErrorOf([&] { runner->RunScript("t", "o"); });
    EXPECT_EQ(e.description().rfind("Failed to create the script control.\r\n\r\n", 0), 0u);
    EXPECT_NE(e.description().find("\"NoSuchScript\""), std::string::npos);
}

// The same template set in both languages: `scripts` maps a template to its MainSub body.
struct LanguageCase {
    const char* language;
    std::map<std::string, std::string> scripts;
};

std::string MainIn(const std::string& language, const std::string& body) {
    return language == "VBScript" ? "Sub MainSub\r\n" + body + "\r\nEnd Sub" : RunnerFixture::Main(body);
}

// A runner for `c`, with the real engine of its language.
void Arrange(RunnerFixture& f, const LanguageCase& c) {
    RegisterScriptEngine("VBScript", &CreateVBScriptEngine);  // a test may have put a stand-in there
    f.runner->SetLanguage(c.language);
    for (const auto& [name, body] : c.scripts) f.owner.scripts[name] = MainIn(c.language, body);
}

// A cancel while a script runs ends the run as a cancel between templates does, in the
// template that was running, also inside a nested one.
TEST_F(Runner, CancelStopsAScriptInAnEndlessLoop) {
    // Each language loops once in the template that was started and once in a nested one. The
    // loops make no host calls, so the cancel has to be noticed while the engine itself is
    // running.
    const LanguageCase cases[] = {
        {"JavaScript", {{"t", "for (;;) {}"}}},
        {"VBScript", {{"t", "Do\r\nLoop"}}},
        {"JavaScript", {{"t", "Sys.ProcessTemplateFile('sub', 'o2');"}, {"sub", "for (;;) {}"}}},
        {"VBScript", {{"t", "Sys.ProcessTemplateFile \"sub\", \"o2\""}, {"sub", "Do\r\nLoop"}}},
    };
    for (const auto& c : cases) {
        RunnerFixture f;
        Arrange(f, c);
        // The user presses Ctrl+C once the template with the loop is running.
        const std::string looping = c.scripts.size() == 1 ? "t" : "sub";
        int asked = 0;
        // Asks are counted just while the looping template is the innermost one, because && skips
        // the counter otherwise. The first five answers are no and the sixth is yes, so the loop
        // is really running when the cancel arrives.
        f.runner->SetCancelCheck([&] { return f.runner->Nesting().back() == looping && ++asked > 5; });
        const auto e = f.runner->RunScript("t", "o");
        ASSERT_NE(e, nullptr) << c.language;
        EXPECT_EQ(e->ErrorText(), "Cancelled Build") << c.language;
        EXPECT_EQ(e->Section(), "User") << c.language;
        // A cancel during a script names the template and the executing step, whereas a cancel
        // answered to CompileScript leaves the file name empty and reports the compiling step.
        EXPECT_EQ(e->filename(), looping) << c.language;
        EXPECT_EQ(e->FailedOperation(), EFO_ExecutingCompiledFile) << c.language;
    }
}

// A host object that fails without a description: its number and source make the text,
// at the line of the failing statement.
TEST_F(Runner, AnErrorWithoutADescriptionNamesItsNumberAndSource) {
    const LanguageCase cases[] = {
        {"JavaScript", {{"t", "Sys.Output('x');\r\nSys.Properties.Remove('nokey');"}}},
        {"VBScript", {{"t", "Sys.Output \"x\"\r\nSys.Properties.Remove \"nokey\""}}},
    };
    for (const auto& c : cases) {
        RunnerFixture f;
        Arrange(f, c);
        const auto e = f.runner->RunScript("t", "o");
        ASSERT_NE(e, nullptr) << c.language;
        EXPECT_EQ(e->ErrorText().rfind("Unspecified error (0x80004005) from BVHelperLib5.BVCollection.1", 0), 0u)
            << c.language << ": " << e->ErrorText();
        // The failing call is the second body line in both languages; the difference comes from
        // the lines MainIn puts before the body.
        EXPECT_EQ(e->LineNo(), std::string(c.language) == "VBScript" ? 3 : 4) << c.language;
    }
    // A number with a known text gets that text, the number in decimal and the source. An unknown
    // one is called "Error" and shown in hexadecimal, and an empty source leaves out the "from"
    // part.
    EXPECT_EQ(DescribeError(9, "X"), "Subscript out of range (9) from X");
    EXPECT_EQ(DescribeError(static_cast<com::HRESULT>(0x80041234u), ""), "Error (0x80041234)");
}

// Templates that process each other without end stop at the nesting limit with an error
// that names the cycle, in the template that asked for one level too many; each template
// has an engine of its own, so no engine's own limit would stop them before the stack
// ran out.
TEST_F(Runner, TemplateCyclesStopAtTheNestingLimitNamingTheChain) {
    // Builds the statement that processes `name`, in the syntax of the language, with an output
    // file named after it.
    const auto call = [](const char* language, const char* name) {
        return std::string(language) == "VBScript"
                   ? std::string("Sys.ProcessTemplateFile \"") + name + "\", \"" + name + ".txt\""
                   : std::string("Sys.ProcessTemplateFile('") + name + "', '" + name + ".txt');";
    };
    const std::string limit = "Templates process each other more than 100 levels deep: ";
    // `text` is the start of the expected error and `failing` the template that made the refused
    // call.
    struct Case {
        LanguageCase set;
        std::string text, failing;
    };
    // With a limit of 100 and a round of four templates, level 1 is Main.gen, level 4 is D.gen and
    // so is level 100. D.gen therefore asks for level 101, and the chain shown runs once round
    // from Main.gen back to Main.gen.
    std::vector<Case> cases;
    for (const char* lang : {"JavaScript", "VBScript"})
        cases.push_back({{lang,
                          {{"Main.gen", call(lang, "B.gen")},
                           {"B.gen", call(lang, "C.gen")},
                           {"C.gen", call(lang, "D.gen")},
                           {"D.gen", call(lang, "Main.gen")}}},
                         limit + "Main.gen -> B.gen -> C.gen -> D.gen -> Main.gen",
                         "D.gen"});
    // A template that processes itself is the shortest cycle, and its chain is the same name
    // twice. In VBScript the nesting limit is what stops it.
    cases.push_back({{"VBScript", {{"Main.gen", call("VBScript", "Main.gen")}}}, limit + "Main.gen -> Main.gen", "Main.gen"});
    // A JScript template that processes itself re-enters its one engine, whose bound on C
    // recursion (three levels per template) is met first.
    cases.push_back({{"JavaScript", {{"Main.gen", call("JavaScript", "Main.gen")}}}, "Out of stack space", "Main.gen"});
    for (const auto& c : cases) {
        RunnerFixture f;
        Arrange(f, c.set);
        const auto e = f.runner->RunScript("Main.gen", "OutputReport.txt");
        ASSERT_NE(e, nullptr) << c.set.language << " " << c.text;
        EXPECT_EQ(e->ErrorText().rfind(c.text, 0), 0u) << e->ErrorText();
        EXPECT_EQ(e->filename(), c.failing);
        EXPECT_EQ(e->Section(), "Executing Script");
        // The limit is tested before the owner is asked for the script, so the refused level adds
        // no entry. The count may be lower, since the self-processing JavaScript template stops
        // earlier.
        EXPECT_LE(f.owner.compiled.size(), ScriptRunner::kMaxTemplateNesting) << c.text;
    }
}

// Below the limit a template may process itself, as a recursive generator does.
TEST_F(Runner, ATemplateMayProcessItselfBelowTheLimit) {
    // The level travels in PermProperties, which the nested runs share, while `n` is local to each
    // MainSub. Level 0 finds no entry, stores "1" and calls itself; this goes on until level 98,
    // which makes no further call. That is 99 templates, one fewer than the limit.
    Arrange(*this, {"VBScript",
                    {{"Tree.gen",
                      "Dim n\r\nn = 0\r\n"
                      "If Sys.PermProperties.Exists(\"n\") Then n = CInt(Sys.PermProperties.Item(\"n\"))\r\n"
                      "Sys.PermProperties.Add \"n\", CStr(n + 1)\r\n"
                      "If n < 98 Then Sys.ProcessTemplateFile \"Tree.gen\", \"level\" & (n + 1) & \".txt\"\r\n"
                      "Sys.Output \"level \" & n"}}});
    const auto e = runner->RunScript("Tree.gen", "level0.txt");
    // The message is evaluated just when the check fails, so `e` is not null where it is read.
    EXPECT_EQ(e, nullptr) << e->ErrorText();
    ASSERT_EQ(owner.outputs.size(), 99u);
    // A nested template completes before its caller, so the outermost output comes last, and its
    // own `n` is still 0 after all the nested calls.
    EXPECT_EQ(owner.outputs.back(), std::make_pair(std::string("level0.txt"), std::string("level 0")));
}

// The deepest template of a nesting just below the limit may still recurse until its
// engine's own limit, which the stack holds (also with the sanitizers' larger frames).
TEST_F(Runner, AnEngineDepthLimitHoldsInsideTheDeepestNesting) {
    // Three ways to recurse without end: through eval, through an implicit toString, and through a
    // VBScript function. The VBScript body closes MainSub itself to make room for F, then opens an
    // empty Sub so that the "End Sub" added by MainIn has something to close.
    const std::pair<const char*, std::string> deepest[] = {
        {"JavaScript", "function f(n) { return 1 + eval('f(n + 1)'); }\r\nf(1);"},
        {"JavaScript", "var o = { toString: function () { return 'x' + this; } };\r\nSys.Output(String(o));"},
        {"VBScript", "Sys.Output F(1)\r\nEnd Sub\r\nFunction F(n)\r\nF = 1 + F(n + 1) * (2 + n)\r\nEnd Function\r\nSub Unused"},
    };
    for (const auto& [lang, body] : deepest) {
        RunnerFixture f;
        LanguageCase c{lang, {}};
        const std::size_t levels = ScriptRunner::kMaxTemplateNesting;
        // Builds a chain in which each template processes the next. With 100 levels T0 to T98 pass
        // the call on and T99 gets the recursive body, so the nesting is full but not exceeded.
        for (std::size_t i = 0; i + 1 < levels; ++i) {
            const std::string next = "T" + std::to_string(i + 1);
            c.scripts["T" + std::to_string(i)] =
                std::string(lang) == "VBScript" ? "Sys.ProcessTemplateFile \"" + next + "\", \"" + next + "\""
                                                : "Sys.ProcessTemplateFile('" + next + "', '" + next + "');";
        }
        c.scripts["T" + std::to_string(levels - 1)] = body;
        Arrange(f, c);
        const auto e = f.runner->RunScript("T0", "o");
        ASSERT_NE(e, nullptr) << lang;
        // The record must name the last template: the recursion failed there, and the nesting
        // limit did not refuse a call further up.
        EXPECT_EQ(e->filename(), "T" + std::to_string(levels - 1)) << e->ErrorText();
        EXPECT_NE(e->ErrorText().find("stack"), std::string::npos) << e->ErrorText();
    }
}

TEST(NestingChain, OneRoundOfACycleOrTheEndsOfALongChain) {
    using V = std::vector<std::string>;
    // When the last name occurs earlier, the text starts at its nearest earlier place, so what
    // leads into the cycle is dropped: M, A, B, A, B, A gives "A -> B -> A". A chain without a
    // repeat is shown whole when short. With twelve names the first five and the last five remain,
    // and 6 and 7 give way to dots.
    const std::pair<V, std::string> cases[] = {
        {{"A", "B", "C", "A", "B", "C", "A"}, "A -> B -> C -> A"},
        {{"M", "A", "B", "A", "B", "A"}, "A -> B -> A"},
        {{"S", "S", "S"}, "S -> S"},
        {{"A", "B"}, "A -> B"},
        {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}, "1 -> 2 -> 3 -> 4 -> 5 -> ... -> 8 -> 9 -> 10 -> 11 -> 12"},
    };
    for (const auto& [chain, text] : cases) EXPECT_EQ(NestingChain(chain), text);
}

TEST_F(Runner, CancelIsCheckedInsideHostCalls) {
    bool cancel = false;
    runner->SetCancelCheck([&] { return cancel; });
    // A host call turns the cancel on; the next host call stops the script there.
    owner.scripts["t"] = Main("Sys.Output('a');\r\nSys.DebugOutput('stop');\r\nSys.Output('b');");
    // A second listener next to the fixture's owner. It leaves the arguments of CompileScript and
    // OutputComplete alone, so the owner still supplies the script and records the output; its one
    // effect is to turn the cancel on.
    class Sink : public ScriptRunnerEvents {
    public:
        bool* cancel;
        void CompileScript(const std::string&, const std::string&, std::string&, bool&, std::string&) override {}
        void OutputComplete(const std::string&, const std::string&, std::string&) override {}
        void DebugOutput(const std::string&) override { *cancel = true; }
    } sink;
    sink.cancel = &cancel;
    runner->Events.Attach(&sink);
    const auto e = runner->RunScript("t", "o");
    // Detached before the assertions, because a failing ASSERT leaves the function and `sink` is a
    // local that the runner must not keep.
    runner->Events.Detach(&sink);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->LineNo(), 5);
    // The "b" is absent, so the cancel is checked before a host call does its work.
    EXPECT_EQ(owner.outputs.at(0).second, "a");
}

// The whole road: a template compiled by the template compiler runs in the runner.
TEST_F(Runner, CompiledTemplateRuns) {
    // The stream is a temporary, destroyed at the end of this statement, so the file is written
    // and closed before ParseFile reads it.
    std::ofstream(dir.File("Main.gen")) << "Hello <%= Sys.ProjectName %>!\n<% for (var i = 1; i <= 3; i++) { %>"
                                           "<%= i %>,<% } %>\n";
    auto t = com::MakePtr<tmpl::TemplateFile>();
    t->SetTemplateDir(dir.path() + "/");
    t->SetLanguage(tmpl::lang_javascript);
    t->ParseFile("Main.gen", "MainSub", true, false);
    // The compiled text already defines MainSub, the name given to ParseFile, so it is not wrapped
    // by Main as the handwritten scripts are.
    owner.scripts["Main.gen"] = t->AllLines()->AsString();
    EXPECT_EQ(runner->RunScript("Main.gen", "out.txt"), nullptr);
    // The line feeds of the template come out as CR LF, and the loop body adds no line ends
    // between its rounds, which gives "1,2,3," on one line.
    EXPECT_EQ(owner.outputs.at(0).second, "Hello ws!\r\n1,2,3,\r\n");
}

}  // namespace
}  // namespace bv::script
