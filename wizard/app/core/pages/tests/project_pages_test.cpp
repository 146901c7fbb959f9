// The project file page and the schema file page on the real controller and project.
#include <filesystem>

#include "common/file_helpers.h"
#include "platform/ui/ui_host.h"
#include "wizard/app/core/pages/tests/wizard_fixture.h"
#include "wizard/app/core/recent_items.h"

namespace bv::wizard {
namespace {

using ProjectFilePageTest = WizardFixture;
using SchemaFilePageTest = WizardFixture;

// The first display of page 1 consumes the command line file: a project is opened, a schema
// preselects Create, and a name with neither extension leaves the user on page 1 with nothing
// selected. The stored name is empty afterwards in all three cases, even when it was of no use.
TEST_F(ProjectFilePageTest, TheCommandLineFileIsUsedOnce) {
    // A project to open, made by a wizard of its own.
    Start();
    // The return value is the schema path. The path of the project has to be asked from the Wizard
    // while that project is open.
    const std::string schema = NewProject("orders.xsd");
    const std::string project = W().ProjectFile();
    frame_->Unload();
    // Cuts the six letters of the extension and puts them back in capitals, so orders.swproj
    // becomes orders.SWPROJ. The first case passes only if the extension is compared without
    // regard to case.
    const std::string upper = project.substr(0, project.size() - 6) + "SWPROJ";
    std::filesystem::rename(project, upper);

    struct Case {
        std::string file;
        int page;
        int selected;  // 0 Create, 1 Open, -1 none
        bool opened;
    };
    const Case cases[] = {
        {upper, 2, 1, true},
        {schema, 2, 0, false},
        {dir_.File("orders"), 1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Start registers the pages into factory_ again, so each round begins with an empty
        // factory.
        factory_ = PageFactory();
        Start(c.file);
        Page1().FirstDisplay();
        EXPECT_EQ(frame_->CurrentIndex(), c.page);
        EXPECT_EQ(Page1().optCreateProject.Checked(), c.selected == 0);
        EXPECT_EQ(Page1().optOpenProject.Checked(), c.selected == 1);
        EXPECT_EQ(W().WizProject() != nullptr, c.opened);
        EXPECT_EQ(W().CmdLineFileName, "");
        EXPECT_TRUE(ctx_.boxes.empty());
        if (c.page == 2) {
            // Both ways to page 2 show the same schema: the first row gets it from the opened
            // project, the second straight from the command line.
            EXPECT_EQ(Page2().txtSchemaFile.Text(), schema);
        }
        frame_->Unload();
    }
}

TEST_F(ProjectFilePageTest, BackFromPage2ShowsOpenWithTheProjectAndDropsIt) {
    Start();
    NewProject();
    const std::string project = W().ProjectFile();
    // NewProject went through the Wizard and not through this page. Selecting Create here makes
    // sure that it is Back which later moves the selection to Open.
    Page1().optCreateProject.SetChecked(true);
    frame_->Next();
    ASSERT_EQ(frame_->CurrentIndex(), 2);
    frame_->Back();
    EXPECT_EQ(frame_->CurrentIndex(), 1);
    EXPECT_TRUE(Page1().optOpenProject.Checked());
    EXPECT_FALSE(Page1().optCreateProject.Checked());
    EXPECT_TRUE(Page1().fraOpen.Visible());
    EXPECT_EQ(Page1().cmbProjectFiles.Text(), project);
    // Going back closes the project, but its path stays in the combo box. That text is all that
    // the following Next needs to open it again.
    EXPECT_FALSE(W().WizProject());
    // Next opens it again.
    frame_->Next();
    EXPECT_EQ(frame_->CurrentIndex(), 2);
    EXPECT_TRUE(W().WizProject());
}

TEST_F(ProjectFilePageTest, AFailedOpenWarns3007AndStays) {
    Start();
    // Open is selected while the combo box is still empty, so the warning must give the missing
    // name as its reason.
    Page1().optOpenProject.SetChecked(true);
    EXPECT_TRUE(Page1().fraOpen.Visible());
    frame_->Next();
    EXPECT_EQ(frame_->CurrentIndex(), 1);
    ASSERT_EQ(ctx_.boxes.size(), 1u);
    EXPECT_EQ(ctx_.boxes[0].text,
              "Warning: W3007\r\n\r\nFailed to open Wizard Project file:\r\nNo file name was given\r\n\r\nYou have chosen to 'Open an Existing "
              "Wizard Project file (.swproj)'.\r\n\r\nPlease enter the full path and file name of an existing Wizard "
              "Project file or select the\r\n'Create a New Wizard Project from your XML Schema file (XSD, XDR, DTD)' "
              "option.");
    // The help topic of the box is the number of the warning.
    EXPECT_EQ(ctx_.boxes[0].topic, 3007);
    // Create clears the text and hides the frame.
    Page1().cmbProjectFiles.SetText("/x/y.swproj");
    Page1().optCreateProject.SetChecked(true);
    EXPECT_EQ(Page1().cmbProjectFiles.Text(), "");
    EXPECT_FALSE(Page1().fraOpen.Visible());
}

// W3007 says why the project did not open: the reader's error with its line, a missing
// file, a folder, another extension.
TEST_F(ProjectFilePageTest, AFailedOpenSaysWhy) {
    Start();
    Page1().optOpenProject.SetChecked(true);
    struct Case {
        std::string file, why;
    } cases[] = {
        {Write("broken.swproj", "<BSWWizardProject ProjectVersion=\"5.0.8\">\n<Schema"), "line 2"},
        {dir_.File("gone.swproj"), "No such file or directory"},
        {Write("p.xml", "<x/>"), "ends in .swproj"},
        {dir_.path(), "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Cleared in each round, so that the single box counted below belongs to this file.
        ctx_.boxes.clear();
        Page1().cmbProjectFiles.SetText(c.file);
        frame_->Next();
        EXPECT_EQ(frame_->CurrentIndex(), 1);
        ASSERT_EQ(ctx_.boxes.size(), 1u);
        const std::string& text = ctx_.boxes[0].text;
        // rfind with start position 0 can match only at the beginning, so this is a test for a
        // prefix. The file name follows the colon directly, and the reason begins on the next
        // line.
        EXPECT_EQ(text.rfind("Warning: W3007\r\n\r\nFailed to open Wizard Project file:" + c.file + "\r\n", 0), 0u)
            << text;
        // The reason is looked for only in front of the fixed advice. The advice mentions .swproj
        // too and must not be able to satisfy the check.
        const size_t end = text.find("\r\n\r\nYou have chosen");
        ASSERT_NE(end, std::string::npos);
        EXPECT_NE(text.substr(0, end).find(c.why), std::string::npos) << text;
    }
}

TEST_F(ProjectFilePageTest, RecentProjectsThatVanishedAreLeftOut) {
    const std::string kept = Write("kept.swproj"), gone = Write("gone.swproj");
    {
        // This list is gone before Start runs, so the page has to read the stored one and cannot
        // share this object.
        CRecentItems recent;
        recent.LoadRecentItems();
        recent.AddRecentItem(gone);
        recent.AddRecentItem(kept);
    }
    // The file is removed only after it was added, so the stored list still names it and the page
    // itself must leave it out.
    std::filesystem::remove(gone);
    Start();
    EXPECT_EQ(Page1().cmbProjectFiles.Choices(), std::vector<std::string>{kept});
}

TEST_F(ProjectFilePageTest, BrowseAsksForAProjectFileAndCancelChangesNothing) {
    Start();
    Page1().cmbProjectFiles.SetText("/p/typed.swproj");
    Page1().Browse();  // cancelled
    EXPECT_EQ(Page1().cmbProjectFiles.Text(), "/p/typed.swproj");
    // Without an answer the headless dialog counts as cancelled, as in the call above. From here
    // on it returns this path.
    host_->SetFileDialogAnswer("/p/chosen.swproj");
    Page1().Browse();
    EXPECT_EQ(Page1().cmbProjectFiles.Text(), "/p/chosen.swproj");
    ASSERT_EQ(host_->Dialogs().size(), 2u);
    // Looks at the first dialog, the cancelled one. It was opened with the typed text as its file
    // name, so browsing starts from what the user had entered.
    const ui::FileDialog& d = *host_->Dialogs()[0];
    EXPECT_EQ(d.DialogTitle(), "Select Wizard Project File");
    EXPECT_EQ(d.Filter(), "Schemawright Project (*.swproj)|*.swproj");
    EXPECT_EQ(d.DefaultExt(), "*.swproj");
    EXPECT_EQ(d.Flags(), 4);
    EXPECT_EQ(d.FileName(), "/p/typed.swproj");
    EXPECT_TRUE(d.CancelError());
}

TEST_F(ProjectFilePageTest, TitlesAndTooltips) {
    Start();
    EXPECT_EQ(view_.title, "Create or Open a Wizard Project");
    EXPECT_EQ(Page1().PageHelpID(), 1001);
    ASSERT_EQ(Page1().PageTooltips().size(), 4u);
    EXPECT_EQ(Page1().PageTooltips()[1].second.text,
              "Select this option to Open an existing Wizard Project file.\r\n\r\nEnter the full path of your Wizard "
              "Project (.swproj) file, or press 'Browse', then press 'Next'.");
}

// Puts every test on page 2 with a schema whose project file already exists, so that Next must
// first ask what to do with it. The default namespace tells the projects apart: "OldName" means
// the saved project was opened, "Liba" that a new one was created.
class ExistingProjectTest : public WizardFixture {
protected:
    void SetUp() override {
        WizardFixture::SetUp();
        Start();
        // An older project beside the schema, with a mapping file.
        schema_ = NewProject("a.xsd");
        project_ = W().ProjectFile();
        // Must be set before SaveProject, since only the saved file carries the mark into the
        // tests.
        ProjectSchema().CPP()->SetDefaultClassNamespace("OldName");
        W().SaveProject();
        mapping_ = Write("a.xsd_NameMapping.cs.xml", "<MappingSchema/>");
        // Closes the project after saving. Whatever project a test finds later was therefore read
        // from the file or created anew.
        W().SetWizProject(nullptr);
        Page1().optCreateProject.SetChecked(true);
        frame_->Next();
        ASSERT_EQ(frame_->CurrentIndex(), 2);
        Page2().txtSchemaFile.SetText(schema_);
    }
    std::string schema_, project_, mapping_;
};

TEST_F(ExistingProjectTest, YesOpensTheProjectBesideTheSchema) {
    // The answer has to be set before Next, because the box comes up and is answered within that
    // call.
    ctx_.answer = ui::vbYes;
    frame_->Next();
    ASSERT_EQ(ctx_.boxes.size(), 1u);
    EXPECT_EQ(ctx_.boxes[0].text,
              "Warning: W3003\r\n\r\nThe project file '" + project_ +
                  "' already exists.\r\n\r\nDo you want to use the existing project and schema to object "
                  "mappings?\r\n\r\nWARNING: Selecting 'No' will delete the existing project and language mapping "
                  "files.");
    EXPECT_EQ(ctx_.boxes[0].style, ui::vbInformation | ui::vbMsgBoxHelpButton | ui::vbYesNoCancel);
    EXPECT_EQ(frame_->CurrentIndex(), 4);  // page 3 is skipped
    // The mark came back from the file, so the old project was really opened and not replaced.
    EXPECT_EQ(ProjectSchema().CPP()->DefaultClassNamespace(), "OldName");
    EXPECT_TRUE(FileHelpers::FileExists(mapping_));
}

TEST_F(ExistingProjectTest, NoDeletesTheProjectAndItsMappingFilesThenCreates) {
    ctx_.answer = ui::vbNo;
    frame_->Next();
    EXPECT_EQ(frame_->CurrentIndex(), 4);
    EXPECT_EQ(ProjectSchema().CPP()->DefaultClassNamespace(), "Liba");
    EXPECT_FALSE(FileHelpers::FileExists(mapping_));
    // The file at this path is the new project. It has the same name as the deleted one, so its
    // existence alone would not show the deletion; the namespace above does.
    EXPECT_TRUE(FileHelpers::FileExists(project_));
}

// "No" when the old files cannot be deleted: the error names the file and the reason, the
// page stays and nothing is created.
TEST_F(ExistingProjectTest, NoWhenTheOldFilesCannotGoTellsWhyAndStays) {
    struct Case {
        const char* folder;  // made in place of this file, with a file inside
        const char* named;
    } cases[] = {{"a.swproj", "a.swproj"}, {"a.xsd_NameMapping.cs.xml", "a.xsd_NameMapping.cs.xml"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string path = dir_.File(c.folder);
        // Clears the path first, because create_directory fails where a file of that name exists.
        // The file put inside keeps the folder from being empty, so that a plain delete cannot
        // remove it either.
        std::filesystem::remove_all(path);
        std::filesystem::create_directory(path);
        Write(std::string(c.folder) + "/inside", "x");
        // The first round ends by removing the folder that stood at the project path. The second
        // round puts a file back, because without one the question would not come up. Its text
        // need not be a project, as the answer "No" does not open it.
        if (!FileHelpers::FileExists(project_)) Write("a.swproj", "old");
        ctx_.boxes.clear();
        ctx_.answer = ui::vbNo;
        frame_->Next();
        EXPECT_EQ(frame_->CurrentIndex(), 2);
        // The first box is the question about the existing project, the second the error after the
        // failed delete.
        ASSERT_EQ(ctx_.boxes.size(), 2u);
        const std::string& text = ctx_.boxes[1].text;
        EXPECT_EQ(text.rfind("Error: E2004\r\n\r\nFailed to create project file for schema " + schema_ + "\r\n", 0),
                  0u)
            << text;
        EXPECT_NE(text.find("Failed to delete the file [" + dir_.File(c.named) + "]\r\nIs a directory"),
                  std::string::npos)
            << text;
        EXPECT_FALSE(W().WizProject());
        EXPECT_TRUE(std::filesystem::is_directory(path));
        // Makes room for the next round; a folder left here would cause that round's failure in
        // place of its own.
        std::filesystem::remove_all(path);
    }
}

TEST_F(ExistingProjectTest, CancelStaysSilently) {
    ctx_.answer = ui::vbCancel;
    frame_->Next();
    EXPECT_EQ(frame_->CurrentIndex(), 2);
    // The one box is the question itself; no warning follows a cancel.
    EXPECT_EQ(ctx_.boxes.size(), 1u);
    EXPECT_FALSE(W().WizProject());
    EXPECT_TRUE(FileHelpers::FileExists(mapping_));
}

TEST_F(ExistingProjectTest, AFailedOpenAfterYesWarns3004) {
    // The file still exists, so the question is asked as usual, but its content cannot be read as
    // a project and the opening after "Yes" fails.
    Write("a.swproj", "not a project");
    ctx_.answer = ui::vbYes;
    frame_->Next();
    EXPECT_EQ(frame_->CurrentIndex(), 2);
    ASSERT_EQ(ctx_.boxes.size(), 2u);
    EXPECT_EQ(ctx_.boxes[1].text,
              "Warning: W3004\r\n\r\nFailed to find schema.\r\n\r\nPlease enter the full path and file name of an XML "
              "Schema (XSD, XDR, DTD) file");
}

TEST_F(SchemaFilePageTest, TheExtensionSelectsTheKind) {
    Start();
    Page1().optCreateProject.SetChecked(true);
    frame_->Next();
    SchemaFilePage& p = Page2();
    EXPECT_EQ(view_.title, "Create a Wizard Project File for your XML Schema");
    EXPECT_EQ(view_.summary,
              "This page allows you to select an XML Schema (XSD, XDR, DTD) for your new Wizard Project. To select a "
              "schema please specify the full path and file name or select the 'Browse' button.");
    EXPECT_EQ(p.PageHelpID(), 1004);
    struct Case {
        const char* name;
        bool xsd, xdr, dtd, xdrBoxes;
    };
    // Each row starts from the previous row's state: a.txt changes nothing.
    const Case cases[] = {
        {"a.XDR", false, true, false, true},
        {"a.xsd", true, false, false, false},
        {"a.dtd", false, false, true, false},
        {"b.xdr", false, true, false, true},
        {"a.txt", false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is written before its name is set, because a name selects a kind only if the
        // file exists.
        p.txtSchemaFile.SetText(Write(c.name));
        EXPECT_EQ(p.rdXSD.Checked(), c.xsd);
        EXPECT_EQ(p.rdXDR.Checked(), c.xdr);
        EXPECT_EQ(p.rdDTD.Checked(), c.dtd);
        // Both check boxes belong to XDR and are enabled for that kind alone.
        EXPECT_EQ(p.chkAllowUserAttributes.Enabled(), c.xdrBoxes);
        EXPECT_EQ(p.chkIgnoreSimpleElements.Enabled(), c.xdrBoxes);
    }
    // A name that does not exist changes nothing either.
    p.txtSchemaFile.SetText(dir_.File("missing.xsd"));
    // The selection still comes from b.xdr: neither a.txt nor the missing file has touched it. The
    // missing name ends in .xsd, so a check of the extension alone would have switched to XSD.
    EXPECT_TRUE(p.rdXDR.Checked());
}

TEST_F(SchemaFilePageTest, NextCreatesTheProjectOfTheChosenKind) {
    Start();
    Page1().optCreateProject.SetChecked(true);
    frame_->Next();
    // No kind is selected by hand. The extension .xdr sets it as soon as the text changes, and
    // Next passes it on to the new project.
    Page2().txtSchemaFile.SetText(Write("s.xdr"));
    frame_->Next();
    EXPECT_EQ(frame_->CurrentIndex(), 4);
    EXPECT_EQ(ProjectSchema().SchemaType(), wizproj::Schema_SchemaType_XDR);
    // The project file lies beside the schema and takes its name: s.xdr gives s.swproj.
    EXPECT_TRUE(FileHelpers::FileExists(dir_.File("s.swproj")));
    EXPECT_TRUE(ctx_.boxes.empty());
}

TEST_F(SchemaFilePageTest, NextRefusesWithoutASchema) {
    Start();
    Page1().optCreateProject.SetChecked(true);
    frame_->Next();
    // "Create a New XML Schema" refuses silently.
    Page2().optCreateNew.SetChecked(true);
    EXPECT_TRUE(Page2().txtInfer.Enabled());
    EXPECT_FALSE(Page2().txtSchemaFile.Enabled());
    frame_->Next();
    EXPECT_EQ(frame_->CurrentIndex(), 2);
    EXPECT_TRUE(ctx_.boxes.empty());
    // An empty or missing schema: 3004.
    Page2().optSelectExisting.SetChecked(true);
    for (const std::string& name : {std::string("  "), dir_.File("none.xsd")}) {
        Page2().txtSchemaFile.SetText(name);
        frame_->Next();
    }
    EXPECT_EQ(frame_->CurrentIndex(), 2);
    // Both boxes come from the loop, one for the blanks and one for the missing file. The refusal
    // of "Create a New XML Schema" added none.
    ASSERT_EQ(ctx_.boxes.size(), 2u);
    EXPECT_EQ(ctx_.boxes[1].topic, 3004);
    EXPECT_FALSE(W().WizProject());
}

TEST_F(SchemaFilePageTest, AnOpenProjectWritesItsKindAndXdrOptionsAtOnce) {
    Start();
    NewProject("x.xdr", 1);
    // The flag is set on the project before the page is shown, so the check box below can have it
    // only from there.
    ProjectSchema().SetXDRAllowAdditionalAttributes(true);
    Page2().PageShow(true);
    SchemaFilePage& p = Page2();
    EXPECT_EQ(p.PageTitle(), "Load a Wizard Project File for your XML Schema");
    EXPECT_EQ(p.PageSummary(),
              "This page displays the current XML Schema (XSD, XDR, DTD) associated with your existing Wizard "
              "Project. You can also select options specific to your type of schema.");
    EXPECT_EQ(p.PageHelpID(), 1003);
    EXPECT_FALSE(p.txtSchemaFile.Enabled());
    EXPECT_FALSE(p.optCreateNew.Enabled());
    EXPECT_TRUE(p.rdXDR.Checked());
    EXPECT_TRUE(p.chkAllowUserAttributes.Checked());
    EXPECT_TRUE(p.chkAllowUserAttributes.Enabled());
    // From here on each change of a control is compared with the project at once, without Next in
    // between.
    p.chkAllowUserAttributes.SetChecked(false);
    EXPECT_FALSE(ProjectSchema().XDRAllowAdditionalAttributes());
    p.chkIgnoreSimpleElements.SetChecked(true);
    EXPECT_TRUE(ProjectSchema().XDRIgnoreSimpleElements());
    p.rdDTD.SetChecked(true);
    EXPECT_EQ(ProjectSchema().SchemaType(), wizproj::Schema_SchemaType_DTD);
    EXPECT_FALSE(p.chkAllowUserAttributes.Enabled());
    p.rdXSD.SetChecked(true);
    EXPECT_EQ(ProjectSchema().SchemaType(), wizproj::Schema_SchemaType_XSD);
    EXPECT_TRUE(ProjectSchema().XDRIgnoreSimpleElements());  // XSD leaves the flags alone
}

TEST_F(SchemaFilePageTest, AKindOutOfRangeSelectsNone) {
    Start();
    NewProject("k.xsd");
    // The kinds in use run from 0 to 2, so 7 matches none of the three buttons.
    ProjectSchema().SetSchemaType(static_cast<wizproj::Schema_SchemaType>(7));
    Page2().PageShow(true);
    EXPECT_FALSE(Page2().rdXSD.Checked());
    EXPECT_FALSE(Page2().rdXDR.Checked());
    EXPECT_FALSE(Page2().rdDTD.Checked());
    // Showing the page only reads the kind. The unknown number stays in the project and is not
    // replaced by a default.
    EXPECT_EQ(ProjectSchema().SchemaType(), 7);
}

TEST_F(SchemaFilePageTest, BrowseAsksForAnExistingSchema) {
    Start();
    Page1().optCreateProject.SetChecked(true);
    frame_->Next();
    const std::string chosen = Write("c.dtd");
    host_->SetFileDialogAnswer(chosen);
    Page2().Browse();
    EXPECT_EQ(Page2().txtSchemaFile.Text(), chosen);
    // A path from the dialog goes through the same extension check as typed text.
    EXPECT_TRUE(Page2().rdDTD.Checked());
    const ui::FileDialog& d = *host_->Dialogs().at(0);
    EXPECT_EQ(d.DialogTitle(), "Select Schema Source File");
    EXPECT_EQ(d.Filter(),
              "All Formats (*.xsd;*.xdr;*.dtd;)|*.xsd;*.xdr;*.dtd;|W3C XSD Schema (*.xsd)|*.xsd|Microsoft XDR Schema "
              "(*.xdr)|*.xdr|W3C DTD Schema (*.dtd)|*.dtd|All Files (*.*)|*.*");
    EXPECT_EQ(d.DefaultExt(), "*.xsd");
    EXPECT_EQ(d.Flags(), 0x81004);
    // An empty optional makes the dialog cancel again, and the text chosen before must survive
    // that.
    host_->SetFileDialogAnswer(std::nullopt);
    Page2().Browse();
    EXPECT_EQ(Page2().txtSchemaFile.Text(), chosen);
}

}  // namespace
}  // namespace bv::wizard
