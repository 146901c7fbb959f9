// The post-generation steps: the options dialog's rules, opening the documentation, the
// chooser of development environments over a search path of fake programs, and the
// argument vectors started.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/os/testing/temp_dir.h"
#include "wizard/app/core/generation/post_generation.h"
#include "wizard/app/core/generation/tests/generation_fakes.h"

namespace bv::wizard::generation {

using enum wizproj::Schema_CurrentLanguage;
namespace {

using testing::FakeController;
using testing::RecordingLog;
using testing::RecordingStarter;
using testing::ScriptedDialogs;

// Creates missing parent folders and overwrites an existing file. The stream is a temporary that
// closes at the end of its statement, and the mode is then set outright, so the umask of the test
// run has no influence on it.
void Touch(const std::string& path, bool executable) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "#!/bin/sh\n";
    ::chmod(path.c_str(), executable ? 0755 : 0644);
}

class PostGenerationTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* p : {"code", "qtcreator", "xdg-open"}) Touch(bin.File(p), true);
        Touch(bin.File("kdevelop"), false);  // not executable: not offered
        setup.language = Schema_CurrentLanguage_CPP;
        setup.cppNamespace = "LibOrder";
        setup.csNamespace = "LibOrderCS";
        setup.output.outputPath = out.path();
    }
    // Builds a new object on every call, so anything remembered between two calls in a test must
    // have gone through the fakes, such as wizard.options.
    PostGeneration Steps() { return PostGeneration(ctx, wizard, dialogs, finder, starter, log); }

    // Declared ahead of finder, whose initializer reads bin.path().
    os::testing::TempDir bin{"bvbin"}, out{"bvout"};
    FakeContext ctx;
    FakeController wizard;
    ScriptedDialogs dialogs;
    // Splits into a relative folder, an empty entry and bin. The first two must be passed over, so
    // programs are found in bin alone.
    PathProgramFinder finder{"relative/bin::" + bin.path()};
    RecordingStarter starter;
    RecordingLog log;
    GenerationSetup setup;
};

TEST_F(PostGenerationTest, TheOptionsDialogShowsTheProjectsChoicesAndWritesThemBackOnOk) {
    struct Case {
        bool docs;
        PostBuildOptions in;
        bool openEnabled, openChecked;
    };
    // In the last row the project asks for every step, but without documentation both help boxes
    // must show unticked.
    const std::vector<Case> cases = {
        {true, {true, true, true}, true, true},
        {true, {false, true, false}, false, false},  // nothing to open without the help step
        {false, {true, true, true}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.docs) + std::to_string(c.in.buildHelp));
        PostBuildOptions pb = c.in;
        dialogs.options = [&](PostGenerateDialog& d) {
            EXPECT_FALSE(d.chkCompileHelp.Enabled());  // there is no help compiler
            EXPECT_EQ(d.chkCompileHelp.Checked(), c.docs && c.in.buildHelp);
            EXPECT_EQ(d.chkOpenCompiledHelp.Enabled(), c.openEnabled);
            EXPECT_EQ(d.chkOpenCompiledHelp.Checked(), c.openChecked);
            EXPECT_EQ(d.chkOpenProject.Checked(), c.in.openProject);
            EXPECT_EQ(d.chkOpenProject.Text(), "Open Generated Project ");
            // Flipping this box makes the dialog's run visible: if the callback were not called,
            // pb would keep its old openProject and the comparison below would fail.
            d.chkOpenProject.SetChecked(!c.in.openProject);
            return true;
        };
        EXPECT_TRUE(Steps().ShowOptions(pb, c.docs));
        // The rows come out as {true, true, false}, {false, false, true} and {false, false,
        // false}.
        EXPECT_EQ(pb, (PostBuildOptions{c.docs && c.in.buildHelp, c.openChecked, !c.in.openProject}));
    }
    // Uses count, since reading with [] would itself add the key.
    EXPECT_EQ(wizard.options.count("PostGeneration"), 0u);

    PostBuildOptions pb{true, true, true};
    // Changes two boxes before cancelling, so that writing back or saving in spite of the Cancel
    // would show.
    dialogs.options = [](PostGenerateDialog& d) {
        d.chkOpenProject.SetChecked(false);
        d.chkAlways.SetChecked(true);
        return false;  // Cancel
    };
    EXPECT_FALSE(Steps().ShowOptions(pb, true));
    EXPECT_EQ(pb, (PostBuildOptions{true, true, true}));
    EXPECT_EQ(wizard.options.count("PostGeneration"), 0u);

    dialogs.options = [](PostGenerateDialog& d) {
        d.chkAlways.SetChecked(true);
        return true;
    };
    EXPECT_TRUE(Steps().ShowOptions(pb, true));
    // The saved value is the reverse of the tick: choosing "always" stores False, which turns the
    // question off.
    EXPECT_EQ(wizard.options["PostGeneration"], "False");
}

TEST_F(PostGenerationTest, TheCompileBoxRuleUnticksAndDisablesTheOpenBox) {
    PostGenerateDialog d;
    d.chkCompileHelp.SetChecked(true);
    d.chkOpenCompiledHelp.SetChecked(true);
    EXPECT_TRUE(d.chkOpenCompiledHelp.Enabled());
    // The rule runs from SetChecked itself; no click handler has to be called.
    d.chkCompileHelp.SetChecked(false);
    EXPECT_FALSE(d.chkOpenCompiledHelp.Checked());
    EXPECT_FALSE(d.chkOpenCompiledHelp.Enabled());
    d.chkCompileHelp.SetChecked(true);
    // Ticking again only enables the box. Whether its old tick comes back is not checked.
    EXPECT_TRUE(d.chkOpenCompiledHelp.Enabled());
}

TEST_F(PostGenerationTest, HelpOpensTheStartPageOrElseTheFolderOrNothing) {
    const std::string folder = out.File("DocumentationCPP/");
    const std::string page = folder + "LibOrder.html";
    const std::string xdg = bin.File("xdg-open");

    Steps().HelpSteps(setup, {true, true, false});  // neither exists: nothing is said
    EXPECT_TRUE(starter.started.empty());
    EXPECT_EQ(log.text, "");

    // With the folder but no start page, the folder itself is opened.
    std::filesystem::create_directories(folder);
    Steps().HelpSteps(setup, {true, true, false});
    EXPECT_EQ(log.text, "Opening Library Specific Help File\r\n");
    ASSERT_EQ(starter.started.size(), 1u);
    EXPECT_EQ(starter.started.back(), (std::vector<std::string>{xdg, folder}));

    // The start page now exists and wins over the folder. It needs no execute permission, because
    // it is an argument and not the program.
    Touch(page, false);
    Steps().HelpSteps(setup, {true, true, false});
    EXPECT_EQ(starter.started.back(), (std::vector<std::string>{xdg, page}));

    log.text.clear();
    // Each pair lacks one of the two help choices. Both are needed, so neither starts a program
    // nor writes to the log.
    for (PostBuildOptions pb : {PostBuildOptions{true, false, true}, PostBuildOptions{false, true, true}})
        Steps().HelpSteps(setup, pb);
    EXPECT_EQ(starter.started.size(), 2u);
    EXPECT_EQ(log.text, "");
    // The base name has no extension, and it uses the C++ namespace because that is the current
    // language, not LibOrderCS.
    EXPECT_EQ(PostGeneration::HelpBaseName(setup), out.File("DocumentationCPP/LibOrder"));
}

// The output folder and library names come from the project file: a relative folder that
// starts with "-" must not reach the program as an option, nor a name lead the help away.
TEST_F(PostGenerationTest, ProjectValuesReachTheProgramAsAbsolutePathsOnly) {
    const std::string cwd = std::filesystem::current_path().string();
    setup.output.outputPath = "--extensionDevelopmentPath=x/";
    // A remembered program that is on the path skips the chooser, for which this test has set no
    // answer.
    wizard.options["CPPCompiler"] = "Visual Studio Code";
    Steps().OpenProject(setup);
    ASSERT_EQ(starter.started.size(), 1u);
    // The current folder goes in front, so the argument begins with "/" and cannot be read as an
    // option.
    EXPECT_EQ(starter.started[0],
              (std::vector<std::string>{bin.File("code"), cwd + "/--extensionDevelopmentPath=x/"}));

    setup.output.outputPath = out.path();
    // The folder exists, so only the name set next can be what stops the help from opening.
    std::filesystem::create_directories(out.File("DocumentationCPP"));
    // Below DocumentationCPP this would climb two levels and end beside the output folder. The
    // base name comes back empty and nothing more is started.
    setup.cppNamespace = "../../elsewhere";
    EXPECT_EQ(PostGeneration::HelpBaseName(setup), "");
    Steps().HelpSteps(setup, {true, true, false});
    EXPECT_EQ(starter.started.size(), 1u);
}

TEST_F(PostGenerationTest, TheChooserOffersWhatIsOnThePathAndRemembersOnRequest) {
    std::filesystem::create_directories(out.File("SourceCodeCPP"));
    dialogs.chooser = [](SelectItemDialog& d) {
        EXPECT_EQ(d.caption, "Select C++ Compiler");
        EXPECT_EQ(d.prompt,
                  "Please select the C++ development enviroment you wish to use to open the newly generated "
                  "project.");
        // The first entry is selected beforehand, and positions count from 0, so the 1 set below
        // means Qt Creator.
        EXPECT_EQ(d.selected, 0);
        d.selected = 1;
        d.chkAlwaysUse.SetChecked(true);
        return true;
    };
    Steps().OpenProject(setup);
    // KDevelop is absent because its file is not executable. Each pair is the name shown and a
    // key.
    const std::vector<std::pair<std::string, std::string>> cpp = {
        {"Visual Studio Code", "VSCODE"}, {"Qt Creator", "QTCREATOR"}, {"Default application", "XDGOPEN"}};
    EXPECT_EQ(dialogs.lastItems, cpp);
    ASSERT_EQ(starter.started.size(), 1u);
    EXPECT_EQ(starter.started[0], (std::vector<std::string>{bin.File("qtcreator"), out.File("SourceCodeCPP/")}));
    // The name shown is what gets remembered, not the key QTCREATOR.
    EXPECT_EQ(wizard.options["CPPCompiler"], "Qt Creator");

    // Remembered and still offered: no dialog. The sample application's folder is missing,
    // so the output folder opens.
    setup.output.createSampleApplication = true;
    Steps().OpenProject(setup);
    EXPECT_EQ(dialogs.choosersShown, 1);
    // SourceCodeCPP exists, yet the fallback goes to the output folder itself.
    EXPECT_EQ(starter.started[1], (std::vector<std::string>{bin.File("qtcreator"), out.path()}));

    // Remembered but no longer offered: the dialog again; Cancel opens nothing.
    wizard.options["CPPCompiler"] = "KDevelop";
    dialogs.chooser = [](SelectItemDialog&) { return false; };
    Steps().OpenProject(setup);
    EXPECT_EQ(dialogs.choosersShown, 2);
    EXPECT_EQ(starter.started.size(), 2u);

    // C#: only those for C#; OK without "&Always use this" remembers nothing.
    setup.language = Schema_CurrentLanguage_CS;
    // createSampleApplication is still set from above, so the sample's own folder is the one
    // expected to open.
    std::filesystem::create_directories(out.File("SourceCodeCS/SampleApp"));
    dialogs.chooser = [](SelectItemDialog& d) {
        EXPECT_EQ(d.caption, "Select C# Compiler");
        // Leaves the selection at the first entry, so Visual Studio Code is started.
        return true;
    };
    Steps().OpenProject(setup);
    EXPECT_EQ(dialogs.lastItems,
              (std::vector<std::pair<std::string, std::string>>{{"Visual Studio Code", "VSCODE"},
                                                                {"Default application", "XDGOPEN"}}));
    EXPECT_EQ(starter.started[2], (std::vector<std::string>{bin.File("code"), out.File("SourceCodeCS/SampleApp/")}));
    EXPECT_EQ(wizard.options.count("CSCompiler"), 0u);
}

TEST_F(PostGenerationTest, NothingOfferedOpensNothingAndJavaSaysItIsNotSupported) {
    // The output folder serves as a search path without programs. Steps() always uses the member
    // finder, so the object is built by hand here.
    PathProgramFinder empty{out.path()};
    PostGeneration steps(ctx, wizard, dialogs, empty, starter, log);
    steps.OpenProject(setup);
    EXPECT_EQ(dialogs.choosersShown, 0);
    EXPECT_TRUE(starter.started.empty());

    // VB6 ends silently, while Java below shows a warning; neither starts a program.
    setup.language = Schema_CurrentLanguage_VB6;
    Steps().OpenProject(setup);
    EXPECT_TRUE(ctx.boxes.empty());

    setup.language = Schema_CurrentLanguage_JAVA;
    Steps().OpenProject(setup);
    ASSERT_EQ(ctx.boxes.size(), 1u);
    EXPECT_EQ(ctx.boxes[0].text, "Warning: W3012\r\n\r\nOpening Java IDE not currently supported");
    EXPECT_TRUE(starter.started.empty());
}

TEST(PathProgramFinderTest, LooksOnlyInAbsoluteFoldersForPlainNames) {
    os::testing::TempDir bin{"bvbin"};
    Touch(bin.File("tool"), true);
    // The empty first entry is skipped, and the slash at the end of the folder does not turn into
    // a double one in the result.
    EXPECT_EQ(PathProgramFinder(":" + bin.path() + "/").Find("tool"), bin.File("tool"));
    // The file exists and is executable, but a name holding a slash is refused.
    EXPECT_FALSE(PathProgramFinder(bin.path()).Find(bin.File("tool")));
    EXPECT_FALSE(PathProgramFinder(bin.path()).Find("other"));
    EXPECT_FALSE(PathProgramFinder("").Find("tool"));
}

}  // namespace
}  // namespace bv::wizard::generation
