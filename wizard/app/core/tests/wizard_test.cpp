/*
 * Checks the wizard itself, run inside a real frame with placeholder pages, and the life of a
 * project from creation or opening through saving and upgrading to closing and deletion. The
 * fixtures build on each other: the first gives a registry, a context and a frame, the next adds a
 * scratch folder and a loaded wizard, and the last a project with unsaved changes. Results are
 * read from the files on disk, the recorded boxes and the recent list. A failed step must leave
 * neither a half-made project nor a list entry behind.
 */
#include "wizard/app/core/wizard.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/com/com_error.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/registry/testing/temp_registry.h"
#include "platform/ui/ui_host.h"
#include "wizard/app/core/placeholder_pages.h"
#include "wizard/app/core/settings.h"
#include "wizard/app/core/tests/fake_context.h"
#include "wizard/app/core/wizard_frame.h"

namespace bv::wizard {
namespace {

class NullView : public FrameView {
public:
    void ShowPage(int) override {}
    void SetHeading(const std::string& title, const std::string&) override { heading = title; }
    void SetButtons(const ButtonState&) override {}
    void SetCaption(const std::string&) override {}
    void CloseWindow() override { closed = true; }
    std::string heading;
    bool closed = false;
};

class WizardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(reg_.ok());
        RegisterPlaceholderPages(factory_);
    }
    void Load(std::string cmdLine = {}) {
        // Calling Load again replaces the frame and the wizard in it, so a reference taken from
        // W() must not be kept across the call.
        frame_ = std::make_unique<WizardFrame>(ctx_, view_, factory_, [this, cmdLine] {
            return std::make_unique<Wizard>(ctx_, cmdLine, [this] { ++abouts_; });
        });
        frame_->Load();
    }
    // The fixture holds the frame alone. The wizard is reached through the same cast that pages
    // use on their controller.
    Wizard& W() { return AsWizard(*frame_); }

    registry::testing::TempRegistry reg_;
    FakeContext ctx_;
    NullView view_;
    PageFactory factory_;
    std::unique_ptr<WizardFrame> frame_;
    int abouts_ = 0;
};

TEST_F(WizardTest, InitAddsTheSixPagesAndLoadsTheRecentList) {
    // The recent list is read while the wizard starts, so these values have to be stored before
    // Load.
    SaveSetting(kRecentSection, kRecentCount, "1");
    SaveSetting(kRecentSection, "Project1", "/p/a.swproj");
    Load("/s/orders.xsd");
    ASSERT_EQ(frame_->PageStack().size(), 6u);
    EXPECT_EQ(frame_->PageStack()[0].name, "SelectProjectFile");
    EXPECT_EQ(frame_->PageStack()[5].progId, "Schemawright.ctrlWizPageGenerateCode");
    // Page counts from 1 and PageStack from 0, so Page(3) is element 2. A number past the last
    // page gives null, not an error.
    EXPECT_EQ(W().Page(3), frame_->PageStack()[2].page.get());
    EXPECT_EQ(W().Page(7), nullptr);
    EXPECT_EQ(view_.heading, "SelectProjectFile");
    EXPECT_TRUE(W().IsNewMappingFile);
    EXPECT_EQ(W().CmdLineFileName, "/s/orders.xsd");
    EXPECT_EQ(W().RecentItems().RecentItems(), std::vector<std::string>{"/p/a.swproj"});
    EXPECT_EQ(W().FilterList()->Count(), 0);
    // Without a project, WizProject returns null, but the calls that need one throw. Callers can
    // test the first before using the others.
    EXPECT_EQ(W().WizProject(), nullptr);
    EXPECT_THROW(W().ProjectFile(), com::ComError);
    EXPECT_THROW(W().ParseSchema(), com::ComError);
}

TEST_F(WizardTest, HelpAboutAndCloseWithoutAProject) {
    Load();
    // There are six pages, so five steps reach the last one. The two extra steps show that Next
    // stays there and does no harm.
    for (int i = 0; i < 7; ++i) frame_->Next();
    EXPECT_EQ(frame_->CurrentIndex(), 6);
    frame_->Help();
    EXPECT_EQ(ctx_.help, std::vector<int>{0});
    frame_->About();
    EXPECT_EQ(abouts_, 1);
    frame_->Close();  // nothing to save: no question
    EXPECT_TRUE(ctx_.boxes.empty());
    EXPECT_TRUE(view_.closed);
}

TEST_F(WizardTest, TheControllerCastRefusesAnyOtherController) {
    class Other : public IWizard {
        void InitWizard(IWizardController&, intptr_t) override {}
        bool Cancel() override { return true; }
        void ShowAbout() override {}
        void ShowHelp(IWizardPage&) override {}
    } other;
    try {
        AsWizard(other);
        ADD_FAILURE();
    } catch (const com::ComError& e) {
        // 13 is Visual Basic's "Type mismatch", the error a failed object assignment gives there.
        // The cast reports a foreign controller this way and doesn't return null.
        EXPECT_EQ(e.number(), 13);
    }
}

std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    // Binary mode keeps line ends as they are on disk. A file that can't be opened gives an empty
    // text, so a missing file reads as one without the text looked for.
    s << in.rdbuf();
    return s.str();
}

void Write(const std::string& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// A project file as another program might have written it (one line, no declaration),
// so that a rewrite shows.
std::string ProjectText(const std::string& version, bool isValid = true, const std::string& schema = "/s/orders.xsd") {
    // The values are chosen so that an upgrade shows: the collection mapping is "Pluralize", which
    // an upgrade changes, and there is no PostBuild element, which an upgrade adds. The version
    // and schema are put in without escaping, so they must not hold quotes or other XML marks.
    return "<BSWWizardProject ProjectVersion=\"" + version + "\" IsValid=\"" + (isValid ? "true" : "false") +
           "\"><Schema FullPathName=\"" + schema +
           "\" SchemaType=\"XSD\" XDRAllowAdditionalAttributes=\"false\" XDRIgnoreSimpleElements=\"false\" "
           "CurrentLanguage=\"CS\" CollectionMapping=\"Pluralize\"><CPP DefaultClassNamespace=\"LibOrders\"/>"
           "<CSharp DefaultClassNamespace=\"LibOrders\" BaseNamespace=\"\"/><Java DefaultPackageName=\"LibOrders\" "
           "BasePackage=\"\"/><VB6 ComponentName=\"LibOrders\" Description=\"\" MajorVersion=\"1\" "
           "MinorVersion=\"0\" Revision=\"0\" ProductName=\"\"/></Schema><Output OutputPath=\"/s/out\" "
           "CreateDocumentation=\"false\" CreateSampleApplication=\"true\"/></BSWWizardProject>";
}

class ProjectLifeTest : public WizardTest {
protected:
    void SetUp() override {
        // The base part comes first, since Load needs the temporary registry and the registered
        // placeholder pages.
        WizardTest::SetUp();
        ASSERT_TRUE(dir_.ok());
        Load();
    }
    std::string File(const std::string& name) const { return dir_.File(name); }
    // The file with the scratch folder's path written as "@DIR@".
    std::string Normalised(const std::string& file) const {
        std::string text = Read(file);
        // The search starts over after each replacement and ends because "@DIR@" doesn't contain
        // the folder's path. Without this step the comparison with the golden file would depend on
        // the folder's name.
        for (size_t at; (at = text.find(dir_.path())) != std::string::npos;) text.replace(at, dir_.path().size(), "@DIR@");
        return text;
    }
    os::testing::TempDir dir_{"bvwiz"};
};

TEST_F(ProjectLifeTest, ANewProjectIsSavedBesideItsSchemaAndListed) {
    const std::string schema = File("my.order.xsd");
    ASSERT_TRUE(W().CreateWizProject(schema, wizproj::Schema_SchemaType_XSD));
    EXPECT_TRUE(ctx_.boxes.empty());
    EXPECT_EQ(W().ProjectFile(), File("my.order.swproj"));
    EXPECT_EQ(Normalised(File("my.order.swproj")), Read(BV_WIZARD_GOLDEN "/new_project.swproj"));
    EXPECT_EQ(W().RecentItems().RecentItems(), std::vector<std::string>{File("my.order.swproj")});
    EXPECT_EQ(GetSetting(kRecentSection, "Project1"), File("my.order.swproj"));
    const auto& project = *W().WizProject();
    // The library name stops at the first dot, while the project's file name drops just the part
    // after the last one. From "my.order.xsd" come "Libmy" and "my.order.swproj". The output
    // folder keeps the schema's full name and adds ".Output".
    EXPECT_EQ(project.Schema()->CPP()->DefaultClassNamespace(), "Libmy");
    EXPECT_EQ(project.Output_()->OutputPath(), schema + ".Output");
}

TEST_F(ProjectLifeTest, TheLibraryNameLosesWhatIsNoIdentifier) {
    ASSERT_TRUE(W().CreateWizProject(File("order-list v2"), wizproj::Schema_SchemaType_DTD));
    // The hyphen and the blank are dropped from the component name, as an identifier can't hold
    // them, but they stay in the file name. The schema has no extension here, so ".swproj" is
    // simply added.
    EXPECT_EQ(W().WizProject()->Schema()->VB6()->ComponentName(), "Liborderlistv2");
    EXPECT_EQ(W().ProjectFile(), File("order-list v2.swproj"));
    EXPECT_TRUE(std::filesystem::exists(File("order-list v2.swproj")));
}

// A creation that cannot save tells which file and why, and drops the half-made project
// (as a failed open does), so that nothing goes on with a project never saved.
TEST_F(ProjectLifeTest, ACreationThatCannotSaveShows2004AndDropsTheProject) {
    // Three obstacles are set up, each with a different system reason: a folder that doesn't
    // exist, a folder sitting where the project file should go, and a plain file used as a folder.
    // None of them depends on access rights.
    std::filesystem::create_directory(File("taken.swproj"));  // a folder of the project's name
    Write(File("plain"), "a file");
    struct Case {
        std::string schema, projectFile, reason;
    } cases[] = {
        {File("missing/a.xsd"), File("missing/a.swproj"), "No such file or directory"},
        {File("taken.xsd"), File("taken.swproj"), "Is a directory"},
        {File("plain/b.xsd"), File("plain/b.swproj"), "Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.schema);
        ctx_.boxes.clear();
        EXPECT_FALSE(W().CreateWizProject(c.schema, wizproj::Schema_SchemaType_XSD));
        ASSERT_EQ(ctx_.boxes.size(), 1u);
        const std::string& text = ctx_.boxes[0].text;
        // A reverse search limited to position 0 finds the text just at the very start, so this is
        // a test for a prefix. The reason that follows is checked in pieces.
        EXPECT_EQ(text.rfind("Error: E2004\r\n\r\nFailed to create project file for schema " + c.schema + "\r\n", 0), 0u)
            << text;
        EXPECT_NE(text.find(c.projectFile), std::string::npos) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        // The save goes through a temporary file and reports a numeric code; neither may reach the
        // user.
        EXPECT_EQ(text.find(".tmp"), std::string::npos) << text;
        EXPECT_EQ(text.find("Error Code"), std::string::npos) << text;
        EXPECT_EQ(ctx_.boxes[0].topic, 2004);
        EXPECT_EQ(W().WizProject(), nullptr);
        EXPECT_TRUE(W().RecentItems().RecentItems().empty());
    }
    // The folder that stood in the way must survive the failed save.
    EXPECT_TRUE(std::filesystem::is_directory(File("taken.swproj")));
}


TEST_F(ProjectLifeTest, OpenTakesOnlyReadableSwprojFilesAndSavesBackToThem) {
    // The extension is accepted in any case. The schema lies in another folder, so that the save
    // below can tell the opened file from a name derived from the schema.
    Write(File("a.SwProj"), ProjectText("5.0.8", true, "/elsewhere/b.xsd"));
    Write(File("a.xml"), ProjectText("5.0.8"));
    Write(File("broken.swproj"), "<BSWWizardProject ProjectVersion=\"5.0.8\"><Schema");
    for (const std::string& bad : {File("a.xml"), File("gone.swproj"), File("broken.swproj"), std::string("  "),
                                   dir_.path()}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(W().OpenWizProject(bad));
        EXPECT_EQ(W().WizProject(), nullptr);
    }
    // The five refusals are a wrong extension, a missing file, broken XML, a blank name and a
    // folder. Opening shows no box for them; the return value is the sole sign, and telling the
    // user is left to the caller.
    EXPECT_TRUE(ctx_.boxes.empty());

    ASSERT_TRUE(W().OpenWizProject(File("a.SwProj")));
    EXPECT_EQ(W().ProjectFile(), File("a.SwProj"));
    EXPECT_EQ(W().RecentItems().RecentItems(), std::vector<std::string>{File("a.SwProj")});
    W().WizProject()->Output_()->SetOutputPath("/new/out");
    W().SaveProject();
    EXPECT_NE(Read(File("a.SwProj")).find("OutputPath=\"/new/out\""), std::string::npos);
    // Saving goes back to the file that was opened. Deriving the name from the schema, as a new
    // project does, would have aimed at this path.
    EXPECT_FALSE(std::filesystem::exists("/elsewhere/b.swproj"));

    // A failed open leaves the open project as it was.
    EXPECT_FALSE(W().OpenWizProject(File("broken.swproj")));
    EXPECT_EQ(W().ProjectFile(), File("a.SwProj"));
    EXPECT_EQ(W().WizProject()->Output_()->OutputPath(), "/new/out");
}

TEST_F(ProjectLifeTest, OpeningUpgradesProjectsOlderThanFive) {
    struct Case {
        const char* version;
        bool opens, rewritten, isValid;
    };
    // The number before the first dot decides, compared as a number: "10.1.0" is newer than 5
    // although it sorts before it as text, and "04.2" counts as 4. A version without a leading
    // number, such as "x" or ".5", refuses to open. Among the upgraded ones "4.0.0" also loses its
    // valid mark, while "4.1.0" and "04.2" keep it.
    const Case cases[] = {
        {"4.0.0", true, true, false}, {"4.1.0", true, true, true},  {"5.0.8", true, false, true},
        {"10.1.0", true, false, true}, {"04.2", true, true, true},  {"5", true, false, true},
        {"", false, false, true},     {"x", false, false, true},    {".5", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // A failed open keeps the project that was open before. Without clearing it here, the
        // check for null below would find the project of the previous case.
        W().SetWizProject(nullptr);
        const std::string file = File("p.swproj");
        Write(file, ProjectText(c.version));
        ASSERT_EQ(W().OpenWizProject(file), c.opens);
        // The upgrade is saved at once during opening. A file that needs none must stay the same
        // byte for byte.
        EXPECT_EQ(Read(file) != ProjectText(c.version), c.rewritten);
        if (!c.opens) {
            EXPECT_EQ(W().WizProject(), nullptr);
            continue;
        }
        const auto& p = *W().WizProject();
        EXPECT_EQ(p.IsValid(), c.isValid);
        if (!c.rewritten) {
            EXPECT_EQ(p.ProjectVersion(), c.version);
            EXPECT_EQ(p.Schema()->CollectionMapping(), wizproj::Schema_CollectionMapping_Pluralize);
            EXPECT_EQ(p.PostBuild(), nullptr);
            continue;
        }
        EXPECT_EQ(p.ProjectVersion(), "5.0.8");
        // The file says "Pluralize", but an upgraded project is set to "Original" whatever it
        // held.
        EXPECT_EQ(p.Schema()->CollectionMapping(), wizproj::Schema_CollectionMapping_Original);
        ASSERT_NE(p.PostBuild(), nullptr);
        EXPECT_FALSE(p.PostBuild()->BuildHelp());  // as CreateDocumentation
        EXPECT_FALSE(p.PostBuild()->OpenHelp());
        EXPECT_TRUE(p.PostBuild()->OpenProject());
        const std::string saved = Read(file);
        EXPECT_NE(saved.find("ProjectVersion=\"5.0.8\""), std::string::npos);
        EXPECT_NE(saved.find("<PostBuild BuildHelp=\"false\" OpenHelp=\"false\" OpenProject=\"true\"/>"),
                  std::string::npos);
    }
}

TEST_F(ProjectLifeTest, AProjectSetFromOutsideIsSavedAtItsSchemasProjectFile) {
    auto project = com::MakePtr<wizproj::BSWWizardProject>();
    project->Schema()->SetFullPathName(File("s.xsd"));
    W().SetWizProject(project);
    // This project was never opened from a file or saved, so its file name is derived from the
    // schema: "s.xsd" gives "s.swproj" in the same folder.
    EXPECT_EQ(W().ProjectFile(), File("s.swproj"));
    W().SaveProject();
    EXPECT_TRUE(std::filesystem::exists(File("s.swproj")));
}

class CancelTest : public ProjectLifeTest {
protected:
    void SetUp() override {
        ProjectLifeTest::SetUp();
        Reopen();
    }
    // A fresh window with a new project changed since its save.
    void Reopen() {
        Load();
        // Creating the project saves it, which also overwrites the file left by an earlier round.
        // The change comes after that save, so "/changed" is found on disk just when Cancel has
        // saved.
        ASSERT_TRUE(W().CreateWizProject(File("o.xsd"), wizproj::Schema_SchemaType_XSD));
        W().WizProject()->Output_()->SetOutputPath("/changed");
        ctx_.boxes.clear();
    }
    bool Saved() { return Read(File("o.swproj")).find("/changed") != std::string::npos; }
};

TEST_F(CancelTest, TheAnswerDecidesSavingAndClosing) {
    struct Case {
        int answer;
        bool closes, saved;
    };
    for (const Case& c : {Case{ui::vbCancel, false, false}, Case{ui::vbNo, true, false}, Case{ui::vbYes, true, true}}) {
        SCOPED_TRACE(c.answer);
        // Each answer needs a new start, because closing drops the project and the pages.
        Reopen();
        ctx_.answer = c.answer;
        EXPECT_EQ(W().Cancel(), c.closes);
        ASSERT_EQ(ctx_.boxes.size(), 1u);
        EXPECT_EQ(ctx_.boxes[0].text, "Save Project File " + File("o.swproj"));
        // 35 is 32 for the question icon plus 3 for the Yes, No and Cancel buttons.
        EXPECT_EQ(ctx_.boxes[0].style, 35);
        EXPECT_EQ(ctx_.boxes[0].title, "Brevant XML Data Binding Wizard");
        EXPECT_EQ(Saved(), c.saved);
        // When the window may close, the wizard lets go of the project, the pages and the recent
        // list, and asking for the list afterwards throws. After a cancel all of them must still
        // be there, as the user goes on working.
        EXPECT_EQ(W().WizProject() != nullptr, !c.closes);
        EXPECT_EQ(W().Page(1) != nullptr, !c.closes);
        if (c.closes) {
            EXPECT_THROW(W().RecentItems(), com::ComError);
        }
    }
}

TEST_F(CancelTest, AlwaysSaveProjectSavesWithoutAsking) {
    // The option is stored after the wizard was loaded, so Cancel has to read it at the moment of
    // closing.
    SaveSetting(kOptionsSection, kAlwaysSaveProject, "True");
    EXPECT_TRUE(W().Cancel());
    EXPECT_TRUE(ctx_.boxes.empty());
    EXPECT_TRUE(Saved());
}

TEST_F(CancelTest, ASaveThatFailsShows2101AndKeepsTheWindow) {
    // The project's folder becomes a regular file: the save fails, for root as well.
    const std::string folder = File("sub");
    std::filesystem::create_directory(folder);
    // The project has to be created while its folder still exists, as creation saves too. Just the
    // later save is meant to fail.
    ASSERT_TRUE(W().CreateWizProject(folder + "/o.xsd", wizproj::Schema_SchemaType_XSD));
    std::filesystem::remove_all(folder);
    Write(folder, "a file");
    // The save fails in the same way whether the user agreed to it or the option ordered it. In
    // the first round the question comes before the error, so the last box is the one to look at.
    for (bool always : {false, true}) {
        SCOPED_TRACE(always);
        SaveBoolSetting(kOptionsSection, kAlwaysSaveProject, always);
        ctx_.boxes.clear();
        ctx_.answer = ui::vbYes;
        EXPECT_FALSE(W().Cancel());
        ASSERT_FALSE(ctx_.boxes.empty());
        const auto& box = ctx_.boxes.back();
        EXPECT_EQ(box.text.rfind("Error: E2101\r\n\r\nFailed to save project file " + folder + "/o.swproj\r\n", 0), 0u)
            << box.text;
        // The user's file and the system's reason, not a hidden temporary file or a number.
        EXPECT_NE(box.text.find("Not a directory"), std::string::npos) << box.text;
        EXPECT_EQ(box.text.find(".tmp"), std::string::npos) << box.text;
        EXPECT_EQ(box.text.find("Error Code"), std::string::npos) << box.text;
        EXPECT_EQ(box.topic, 2101);
        // Closing now would lose the changes, so the project stays open after the failure.
        EXPECT_NE(W().WizProject(), nullptr);
    }
    EXPECT_EQ(Read(folder), "a file");
}

TEST_F(ProjectLifeTest, DeletingAProjectRemovesItsFileThenTheMappingFilesInLanguageOrder) {
    // The mapping files are named after the schema's full name with its extension, so base keeps
    // ".xsd" and the C++ file is "d.xsd_NameMapping.cpp.xml".
    const std::string project = File("d.swproj"), base = File("d.xsd");
    Write(project, "x");
    for (const char* kind : {"cpp", "cs", "vb6"}) Write(base + "_NameMapping." + kind + ".xml", "x");
    W().DeleteProjectFiles(project, base);  // the Java file is missing: passed over
    for (const char* kind : {"cpp", "cs", "java", "vb6"})
        EXPECT_FALSE(std::filesystem::exists(base + "_NameMapping." + kind + ".xml")) << kind;
    EXPECT_FALSE(std::filesystem::exists(project));

    // A Java file that cannot go stops the rest: C++ and C# went before it, VB6 stays.
    Write(project, "x");
    for (const char* kind : {"cpp", "cs", "vb6"}) Write(base + "_NameMapping." + kind + ".xml", "x");
    // A folder with something inside can't be removed the way a single file is, so the Java step
    // fails for every user, root included.
    std::filesystem::create_directories(base + "_NameMapping.java.xml/inside");
    EXPECT_THROW(W().DeleteProjectFiles(project, base), com::ComError);
    EXPECT_FALSE(std::filesystem::exists(project));
    EXPECT_FALSE(std::filesystem::exists(base + "_NameMapping.cpp.xml"));
    EXPECT_FALSE(std::filesystem::exists(base + "_NameMapping.cs.xml"));
    // Deletion runs through the project, C++, C#, Java and VB6 in that order and puts nothing back
    // after an error. A caller that catches the exception has to expect some of the files to be
    // gone already.
    EXPECT_TRUE(std::filesystem::exists(base + "_NameMapping.vb6.xml"));
}

}  // namespace
}  // namespace bv::wizard
