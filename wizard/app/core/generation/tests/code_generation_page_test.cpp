// The code generation page on a recording workspace: the set-up and the template
// parameters per language and schema kind, the log of a build and of its errors, the
// error box of a failed run, cancel while busy and running again.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/com/com_error.h"
#include "platform/com/vb_collection.h"
#include "platform/os/testing/temp_dir.h"
#include "wizard/app/core/generation/code_generation_page.h"
#include "wizard/app/core/generation/tests/generation_fakes.h"

namespace bv::wizard::generation {

using enum wizproj::Schema_CurrentLanguage;
using enum wizproj::Schema_SchemaType;
namespace {

using testing::FakeController;
using testing::FakeWindow;
using testing::RecordingHost;
using testing::RecordingLog;
using testing::RecordingStarter;
using testing::RecordingWorkspace;
using testing::ScriptedDialogs;

// Gives the page a program folder of the test's choosing; the expected template paths are built
// below that same folder.
class FolderContext : public FakeContext {
public:
    std::string folder;
    std::string ProgramFolder() const override { return folder; }
};

// A search path on which nothing is ever found, so no step can depend on what the test machine has
// installed.
class NoPrograms : public ProgramFinder {
public:
    std::optional<std::string> Find(const std::string&) const override { return std::nullopt; }
};

// One page wired to fakes. A test changes wizard, host.script or dialogs first, then calls Run()
// and reads what the fakes recorded. The naming values differ per language, so a value taken from
// the wrong language shows up in a comparison.
class CodeGenerationPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ctx.folder = dir.path();
        wizard.setup.schemaFullPath = dir.File("order.xsd");
        wizard.setup.cppNamespace = "LibOrder";
        wizard.setup.csNamespace = "LibOrderCS";
        wizard.setup.csBaseNamespace = "Com.Example";
        wizard.setup.javaPackage = "liborder";
        wizard.setup.javaBasePackage = "com.example";
        wizard.setup.vbComponent = "LibOrderVB";
        wizard.setup.vbDescription = "Orders";
        wizard.setup.vbMajor = 2;
        wizard.setup.vbMinor = 3;
        wizard.setup.vbRevision = 4;
        wizard.setup.output.outputPath = dir.File("out/deep");
        wizard.setup.output.createDocumentation = true;
        wizard.setup.output.outputProjectFiles = false;
        wizard.setup.output.outputDateInHeaderBlock = true;
        // Switches the steps after the build off by default; tests about those steps erase the
        // option again.
        wizard.options["PostGeneration"] = "False";
        // The log and the window are given before the first PageShow, which already starts a
        // build.
        page.SetLogPane(&log);
        page.PageInit(window);
    }
    // Showing the page runs a whole build before PageShow returns, so the recording is complete
    // here. There must have been at least one run, since back() on an empty list is undefined; a
    // test that expects no build calls PageShow itself. The reference stays good after later runs,
    // because the host keeps every workspace.
    RecordingWorkspace& Run() {
        page.PageShow(true);
        return *host.runs.back();
    }

    os::testing::TempDir dir{"bvgen"};
    FolderContext ctx;
    FakeController wizard;
    FakeWindow window;
    RecordingHost host;
    RecordingLog log;
    ScriptedDialogs dialogs;
    NoPrograms finder;
    RecordingStarter starter;
    // Stays the last member: its initializer uses the ones above, and members are built in the
    // order they are declared. The function ignores the window it is handed and answers with the
    // fake controller.
    CodeGenerationPage page{GenerationServices{ctx, host, dialogs, finder, starter,
                                               [this](IWizardController&) -> GenerationController& { return wizard; }}};
};

// Keeps the order in which the parameters were added, and duplicates too, so a comparison catches
// both.
std::vector<std::string> Keys(const RecordingWorkspace& ws) {
    std::vector<std::string> keys;
    for (const auto& p : ws.params) keys.push_back(p.key);
    return keys;
}

// Ends in a slash, so a template name can be appended directly: for CPP the start file becomes
// .../5.0.0/CPP/Main.gen.
std::string TemplateDir(const std::string& program, const std::string& lang) {
    return program + "/ProjectWizardTemplates/XmlDataBinding/WizTemplates/5.0.0/" + lang + "/";
}

// Each row expects the keys in the order before, common, after. For C# that is BaseNamespace, the
// ten common keys, then SchemaType: twelve in all.
TEST_F(CodeGenerationPageTest, ParametersFollowTheLanguageAndTheSchemaKind) {
    const std::vector<std::string> common = {"TheSchema",  "SchemaFilename", "GenerateDocs",  "GenerateSample",
                                             "OutputProjectFiles", "OutputDateInHeaderBlock", "SchemaObject",
                                             "SampleFiles", "DetailedTrace", "ElementFilter"};
    struct Case {
        int32_t language, schemaType;
        std::vector<std::string> before, after;
        std::string name, folder;
    };
    // The last row has schema type 7 and expects no SchemaType parameter at all, while the build
    // itself goes on as usual.
    const std::vector<Case> cases = {
        {Schema_CurrentLanguage_CPP, Schema_SchemaType_XSD, {}, {"SchemaType"}, "LibOrder", "CPP"},
        {Schema_CurrentLanguage_CS, Schema_SchemaType_XSD, {"BaseNamespace"}, {"SchemaType"}, "LibOrderCS", "CSharp"},
        {Schema_CurrentLanguage_JAVA, Schema_SchemaType_DTD, {"BaseNamespace"}, {"SchemaType"}, "liborder", "Java"},
        {Schema_CurrentLanguage_VB6, Schema_SchemaType_XDR,
         {"ProjDescription", "VersionMajor", "VersionMinor", "VersionRevision"},
         {"SchemaType", "XDR_AllowAdditionalAttributes", "XDR_IgnoreSimpleElements"}, "LibOrderVB", "VB"},
        {Schema_CurrentLanguage_CPP, 7, {}, {}, "LibOrder", "CPP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + std::to_string(c.schemaType));
        wizard.setup.language = c.language;
        wizard.setup.schemaType = c.schemaType;
        // Set for every row although only the XDR row expects the parameter: the schema kind
        // decides whether it is added, not the flag.
        wizard.setup.xdrAllowAdditionalAttributes = true;
        RecordingWorkspace& ws = Run();
        std::vector<std::string> expected = c.before;
        expected.insert(expected.end(), common.begin(), common.end());
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(Keys(ws), expected);

        const std::string tdir = TemplateDir(dir.path(), c.folder);
        // The order counts here as well, with ExecuteScript last: whatever is set after it would
        // come too late for the build.
        const std::vector<std::string> settings = {
            "WorkspaceName=" + c.name, "Filename=" + dir.File("order.xsd") + ".gws", "UseOptionExplicit=1",
            "ScriptStartTag=<%", "ScriptEndTag=%>", "ScriptLanguage=0", "OutputPath=" + dir.File("out/deep"),
            "ExecutionStartFile=" + tdir + "Main.gen", "Encrypted=1", "TemplatePath=" + tdir, "ExecuteScript"};
        std::vector<std::string> got;
        // rfind with position 0 matches only at the start, so this drops the "Add key" entries and
        // leaves the settings in their order.
        for (const auto& call : ws.calls)
            if (call.rfind("Add ", 0) != 0) got.push_back(call);
        EXPECT_EQ(got, settings);
        // The settings come before the parameters they frame, Encrypted among them.
        EXPECT_LT(std::find(ws.calls.begin(), ws.calls.end(), "Add ElementFilter"),
                  std::find(ws.calls.begin(), ws.calls.end(), "Encrypted=1"));

        // TheSchema carries the bare file name, SchemaFilename the full path.
        EXPECT_EQ(ws.Find("TheSchema")->strVal(), "order.xsd");
        EXPECT_EQ(ws.Find("SchemaFilename")->strVal(), dir.File("order.xsd"));
        // The four output options travel as the texts "true" and "false", whereas DetailedTrace is
        // a real Boolean variant. The type is checked as well as the value, since a template may
        // treat the two differently.
        EXPECT_EQ(ws.Find("GenerateDocs")->strVal(), "true");
        EXPECT_EQ(ws.Find("GenerateSample")->strVal(), "false");
        EXPECT_EQ(ws.Find("OutputProjectFiles")->strVal(), "false");
        EXPECT_EQ(ws.Find("OutputDateInHeaderBlock")->strVal(), "true");
        EXPECT_EQ(ws.Find("DetailedTrace")->vt(), com::VT_BOOL);
        EXPECT_FALSE(ws.Find("DetailedTrace")->boolVal());
        EXPECT_TRUE(ws.Find("SchemaObject")->IsObject());
        EXPECT_TRUE(ws.Find("ElementFilter")->IsObject());
        if (c.language == Schema_CurrentLanguage_CS) {
            EXPECT_EQ(ws.Find("BaseNamespace")->strVal(), "Com.Example");
        }
        if (c.language == Schema_CurrentLanguage_JAVA) {
            EXPECT_EQ(ws.Find("BaseNamespace")->strVal(), "com.example");
            EXPECT_EQ(ws.Find("SchemaType")->strVal(), "DTD");
        }
        if (c.language == Schema_CurrentLanguage_VB6) {
            EXPECT_EQ(ws.Find("ProjDescription")->strVal(), "Orders");
            // The version parts must arrive as 16-bit integers, not as text: 2, 3 and 4 from the
            // set-up.
            for (auto [key, value] : {std::pair{"VersionMajor", 2}, {"VersionMinor", 3}, {"VersionRevision", 4}}) {
                EXPECT_EQ(ws.Find(key)->vt(), com::VT_I2) << key;
                EXPECT_EQ(ws.Find(key)->intVal(), value) << key;
            }
            EXPECT_EQ(ws.Find("SchemaType")->strVal(), "XDR");
            EXPECT_EQ(ws.Find("XDR_AllowAdditionalAttributes")->vt(), com::VT_BOOL);
            EXPECT_TRUE(ws.Find("XDR_AllowAdditionalAttributes")->boolVal());
            EXPECT_FALSE(ws.Find("XDR_IgnoreSimpleElements")->boolVal());
        }
    }
    // Neither out nor out/deep existed before, and the recording workspace writes nothing, so the
    // page's run made both levels.
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("out/deep")));
    // One RunFinished for each row, hence five.
    EXPECT_EQ(host.finished, static_cast<int>(cases.size()));
}

TEST_F(CodeGenerationPageTest, SampleFilesAreJoinedAndTheFilterKeepsItsTags) {
    RecordingWorkspace& none = Run();
    // With no sample files the parameter is still added, holding an empty text.
    EXPECT_EQ(none.Find("SampleFiles")->strVal(), "");
    // The filter is a collection even when there are no tags, so the parameter is never a null
    // object.
    auto* empty = dynamic_cast<com::VbCollection*>(none.Find("ElementFilter")->objVal().get());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Count(), 0);

    wizard.setup.output.sampleFiles = {"a.xml", "b.xml"};
    wizard.tags = {com::Variant("order"), com::Variant("item")};
    RecordingWorkspace& two = Run();
    // Joined with a bar between the names and none at the end.
    EXPECT_EQ(two.Find("SampleFiles")->strVal(), "a.xml|b.xml");
    auto* filter = dynamic_cast<com::VbCollection*>(two.Find("ElementFilter")->objVal().get());
    ASSERT_NE(filter, nullptr);
    ASSERT_EQ(filter->Count(), 2);
    // At counts from 0, so index 1 is the second tag.
    EXPECT_EQ(filter->At(1).strVal(), "item");
}

TEST_F(CodeGenerationPageTest, TheLogShowsEachGeneratedFile) {
    // Runs inside ExecuteScript, while the page is attached as a sink, and so stands in for the
    // events of a real build.
    host.script = [](RecordingWorkspace& ws) {
        ws.Raise([](workspace::WorkSpaceEvents& e) {
            e.OnProcessFile("/t/Class.gen", "/out/sub/Class_A.txt");
            e.OnDebugOutput("not shown");
            e.OnProcessFile("/t/Main.gen", "OutputReport.txt");
        });
    };
    Run();
    // A line shows the file name of the output without its folder, /out/sub/Class_A.txt becoming
    // Class_A.txt. The template's name and the debug output do not appear.
    EXPECT_EQ(log.text,
              "*** Starting Code Generation ***\r\n"
              "Generating : Class_A.txt\r\n"
              "Generating : OutputReport.txt\r\n"
              "*** Code Generation Complete ***\r\n\r\n");
    // The log was opened once, and read-only.
    EXPECT_EQ(log.news, std::vector<bool>{true});
    EXPECT_TRUE(ctx.boxes.empty());
    EXPECT_FALSE(page.BuildFailed());
}

TEST_F(CodeGenerationPageTest, ABuildErrorIsPrintedAndStopsThePostGeneration) {
    wizard.options.erase("PostGeneration");  // the dialog would be shown after a good build
    // The banner between two rows of 60 stars that comes before the details of an error.
    const std::string head = std::string(60, '*') + "\r\n" +
                             "************************ FATAL ERROR ***********************\r\n" +
                             std::string(60, '*') + "\r\n";
    struct Case {
        std::string text, suggestions;
    };
    // The second row has the phrase inside a longer message, which is enough to bring the
    // suggestions.
    const std::vector<Case> cases = {
        {"Type mismatch", ""},
        {"Failed to write: Permission denied",
         "Suggestions   : Close all projects or help files for the library you are generating.\r\n"
         "              : Ensure you have write permission to the output directory.\r\n"},
        {"permission denied", ""},  // the check keeps the case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Captures the row by reference, which holds because Run() below plays the script within
        // the same turn of the loop.
        host.script = [&](RecordingWorkspace& ws) {
            auto err = com::MakePtr<script::ScriptError>();
            // The 12 and the 7 come back in the log as line and column; the section name is not
            // printed.
            err->Init(c.text, "/t/Class.gen", 12, 7, "Section", static_cast<script::eFailedOperation>(1));
            ws.Raise([&](workspace::WorkSpaceEvents& e) { e.OnBuildError(err); });
        };
        Run();
        // The log starts afresh on each run, so the whole text belongs to this row alone. The
        // closing line is printed after a build error too.
        EXPECT_EQ(log.text, "*** Starting Code Generation ***\r\n" + head +
                                "Template File : /t/Class.gen\r\n"
                                "    Line      : 12\r\n"
                                "    Column    : 7\r\n"
                                "Error         : " +
                                c.text + "\r\n" + c.suggestions + "*** Code Generation Complete ***\r\n\r\n");
        // The failure is still known after the run has ended, and holds the later steps back.
        EXPECT_TRUE(page.BuildFailed());
    }
    // Counted over all three rows: no dialog was shown and no project saved.
    EXPECT_EQ(dialogs.optionsShown, 0);
    EXPECT_EQ(wizard.saves, 0);
}

TEST_F(CodeGenerationPageTest, ARaisedErrorShowsBox9998AndTheRunStillFinishes) {
    // Leaves ExecuteScript as an exception, unlike a build error, which arrives as an event and
    // lets the run go on to its closing line.
    host.script = [](RecordingWorkspace&) { throw com::ComError(5, "Engine", "Template folder missing"); };
    Run();
    ASSERT_EQ(ctx.boxes.size(), 1u);
    EXPECT_EQ(ctx.boxes[0].text,
              "Error: E9998\r\n\r\nFailed to generate code for schema\r\nTemplate folder missing\r\n\r\n"
              "Please report the details to Brevant Support.");
    EXPECT_EQ(ctx.boxes[0].topic, 9998);
    EXPECT_EQ(host.finished, 1);
    EXPECT_FALSE(page.Busy());
    // The sink must be detached on the failing path as well; the workspace holds a bare pointer to
    // it.
    EXPECT_TRUE(host.runs.back()->sinks.empty());
    // The exception skips the closing line, so the log ends after the opening one.
    EXPECT_EQ(log.text, "*** Starting Code Generation ***\r\n");
}

// An output folder that cannot be made is the user's to mend: the box names the folder and
// what stands in the way, asks no report, and no build starts.
TEST_F(CodeGenerationPageTest, AnOutputFolderBelowAFileIsToldWithItsPathAndNoBuildRuns) {
    // An ordinary file where a folder is needed: the first row meets it as a parent, the second as
    // the output folder itself.
    const std::string file = dir.File("plain");
    std::ofstream(file) << "x";
    struct Case {
        std::string folder, told;
    } cases[] = {
        {file + "/out/deep",
         "The output folder '" + file + "/out/deep' cannot be made: '" + file + "' is a file (Not a directory)"},
        {file, "The output folder '" + file + "' is a file (Not a directory)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        // Emptied for each row, so that the single box counted below belongs to this run.
        ctx.boxes.clear();
        wizard.setup.output.outputPath = c.folder;
        // Called directly, because Run() would take the last entry of an empty list of runs.
        page.PageShow(true);
        ASSERT_EQ(ctx.boxes.size(), 1u);
        EXPECT_EQ(ctx.boxes[0].text, "Error: E9998\r\n\r\nFailed to generate code for schema\r\n" + c.told);
        EXPECT_TRUE(host.runs.empty());
        // The pointer difference is the row's index, 0 then 1, so the expected count is 1 then 2.
        // The host hears of the end of a run even when no workspace was asked for.
        EXPECT_EQ(host.finished, 1 + (&c - cases));
        EXPECT_FALSE(page.Busy());
    }
    // A folder that does not exist yet but can be made is no problem, nor is one that already
    // exists.
    EXPECT_EQ(OutputFolderProblem(dir.File("new/folder")), std::nullopt);
    EXPECT_EQ(OutputFolderProblem(dir.path()), std::nullopt);
}

TEST_F(CodeGenerationPageTest, WhileBusyOnlyCancelActs) {
    std::string caption;
    EXPECT_TRUE(page.PageEnableNext(caption));
    EXPECT_EQ(caption, "Generate");
    // The checks in here run in the middle of the build, the only time the page is busy. The
    // captions start as the wizard's usual ones, and the page overwrites the one for Next.
    host.script = [&](RecordingWorkspace& ws) {
        std::string next = "&Next >", back = "< &Back";
        EXPECT_TRUE(page.PageEnableNext(next));
        EXPECT_EQ(next, "Cancel");
        EXPECT_FALSE(page.PageEnableBack(back));
        EXPECT_FALSE(page.PageEnableButtons());
        // Filled in by the sink. The first check leaves it false; after PageMoveNext the second
        // one turns it true, which is how the request reaches the engine.
        bool cancelled = false;
        ws.Raise([&](workspace::WorkSpaceEvents& e) { e.OnCheckForCancel(cancelled); });
        EXPECT_FALSE(cancelled);
        EXPECT_FALSE(page.PageMoveNext());  // Cancel: no second run
        ws.Raise([&](workspace::WorkSpaceEvents& e) { e.OnCheckForCancel(cancelled); });
        EXPECT_TRUE(cancelled);
    };
    Run();
    EXPECT_EQ(host.runs.size(), 1u);
    // The same button reads "Generate" again once the run is over, even after a cancel.
    EXPECT_TRUE(page.PageEnableNext(caption));
    EXPECT_EQ(caption, "Generate");
    EXPECT_TRUE(page.PageEnableButtons());
    // The window was asked to refresh its buttons at least once; the exact number is left open.
    EXPECT_GT(window.updates, 0);
}

TEST_F(CodeGenerationPageTest, GenerateAgainStartsAFreshRunOnAFreshLog) {
    int n = 0;
    // n outlives both runs, so the first writes run1.txt and the second run2.txt.
    host.script = [&](RecordingWorkspace& ws) {
        const std::string name = "run" + std::to_string(++n) + ".txt";
        ws.Raise([&](workspace::WorkSpaceEvents& e) { e.OnProcessFile("Main.gen", name); });
    };
    Run();
    EXPECT_FALSE(page.PageMoveNext());  // "Generate": runs again, stays on the page
    EXPECT_EQ(host.runs.size(), 2u);
    EXPECT_EQ(host.finished, 2);
    EXPECT_EQ(log.news.size(), 2u);
    // Only run2.txt is there: opening the log for the second run dropped the first one's text.
    EXPECT_EQ(log.text,
              "*** Starting Code Generation ***\r\nGenerating : run2.txt\r\n*** Code Generation Complete ***\r\n\r\n");
    // With no build running, the user may leave the page backwards.
    EXPECT_TRUE(page.PageMoveBack());
}

TEST_F(CodeGenerationPageTest, TitlesFollowTheLanguage) {
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {Schema_CurrentLanguage_CS, "C#"},
        {Schema_CurrentLanguage_CPP, "C++"},
        {Schema_CurrentLanguage_JAVA, "Java"},
        {Schema_CurrentLanguage_VB6, "Visual Basic 6"}};
    for (const auto& [lang, name] : cases) {
        // The language changes between calls without showing the page again, so the titles must be
        // worked out on each call.
        wizard.setup.language = lang;
        EXPECT_EQ(page.PageTitle(), name + " Code Generator");
        EXPECT_EQ(page.PageSummary(), "Generating your " + name + " class library...please be patient.");
    }
    EXPECT_EQ(page.PageHelpID(), 1008);
    EXPECT_TRUE(page.PageVisible());
    // The page is offered only while a project is open.
    wizard.open = false;
    EXPECT_FALSE(page.PageVisible());
}

TEST_F(CodeGenerationPageTest, AfterAGoodBuildTheOptionsDialogLeadsToSavingTheProject) {
    wizard.options.erase("PostGeneration");
    // All off at the start, so openProject can turn true only through the box ticked in the dialog
    // below.
    wizard.postBuild = {false, false, false};
    dialogs.options = [](PostGenerateDialog& d) {
        d.chkOpenProject.SetChecked(true);
        return true;
    };
    // Set although no chooser is expected: the scripted dialogs throw when one opens without an
    // action, and the count below gives a clearer failure.
    dialogs.chooser = [](SelectItemDialog&) { return false; };
    Run();
    EXPECT_EQ(dialogs.optionsShown, 1);
    EXPECT_EQ(wizard.saves, 1);
    EXPECT_TRUE(wizard.postBuild.openProject);
    EXPECT_EQ(dialogs.choosersShown, 0);  // nothing on this PATH

    // The dialog is answered with Cancel this time, so the count of saves stays at 1 from the
    // first run.
    dialogs.options = [](PostGenerateDialog&) { return false; };
    Run();
    EXPECT_EQ(wizard.saves, 1);  // Cancel: nothing after the build
}

}  // namespace
}  // namespace bv::wizard::generation
