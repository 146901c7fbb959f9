// The output options page without a toolkit: showing and storing the project's values,
// the sample file list and its buttons, the long-path warning and going back with a
// mapping file made in this run.
#include <gtest/gtest.h>

#include "platform/text/utf8.h"
#include "wizard/app/core/generation/output_options_page.h"
#include "wizard/app/core/generation/tests/generation_fakes.h"

namespace bv::wizard::generation {

using enum wizproj::Schema_CurrentLanguage;
namespace {

using testing::FakeController;
using testing::FakeWindow;

// Stands in for the sample file dialog. One answer serves each later call until a test changes it,
// so a test sets it before every AddFiles whose outcome should differ.
class ScriptedChooser : public SampleFileChooser {
public:
    // No value means the user cancelled, which is not the same as a list of chosen files.
    std::optional<std::vector<std::string>> answer;
    bool fail = false;
    std::vector<SampleFileRequest> requests;
    std::optional<std::vector<std::string>> Choose(const SampleFileRequest& r) override {
        // Recorded before the throw, so a call that fails still counts in requests.
        requests.push_back(r);
        if (fail) throw std::runtime_error("no dialog");
        return answer;
    }
};

class OutputOptionsPageTest : public ::testing::Test {
protected:
    // outputProjectFiles and outputDateInHeaderBlock are left unset on purpose: the first test
    // depends on finding them absent. The boxes take these values only when a test calls
    // PageShow(true).
    void SetUp() override {
        wizard.setup.schemaFullPath = "/s/order.xsd";
        wizard.setup.language = Schema_CurrentLanguage_CPP;
        wizard.setup.output.outputPath = "/s/order.xsd.Output";
        wizard.setup.output.createDocumentation = true;
        wizard.setup.output.createSampleApplication = true;
        page.PageInit(window);
    }

    FakeContext ctx;
    FakeController wizard;
    FakeWindow window;
    ScriptedChooser chooser;
    // Grows through a whole test and is not cleared between the cases of a loop, so look at back()
    // for the latest file.
    std::vector<std::string> mappings;
    // Must stay the last member: it is built from ctx and chooser, and its callbacks reach wizard
    // and mappings through this. Members are destroyed in reverse order, so the page goes before
    // what it refers to. The second callback takes the place of the mapping editor and notes just
    // the file name.
    OutputOptionsPage page{ctx, [this](IWizardController&) -> GenerationController& { return wizard; }, chooser,
                           [this](const std::string& file, com::Ptr<schema::ISchema>) { mappings.push_back(file); }};
};

TEST_F(OutputOptionsPageTest, AbsentOptionalValuesShowTheirDefaultsAndAreStoredOnNext) {
    page.PageShow(true);
    EXPECT_EQ(page.txtOutputDir.Text(), "/s/order.xsd.Output");
    EXPECT_TRUE(page.chkMakeDocs.Checked());
    EXPECT_TRUE(page.chkMakeSample.Checked());
    EXPECT_TRUE(page.chkOutputProjectFiles.Checked());
    EXPECT_FALSE(page.chkIncludeDateInOutput.Checked());
    EXPECT_TRUE(page.PageMoveNext());
    // Comparing with a filled optional checks two things at once: the value is now present, and it
    // equals the default that was shown.
    EXPECT_EQ(wizard.setup.output.outputProjectFiles, std::optional<bool>(true));
    EXPECT_EQ(wizard.setup.output.outputDateInHeaderBlock, std::optional<bool>(false));

    // Both values are now the opposite of their defaults, so a page that ignored the stored values
    // and showed the defaults again would fail here.
    wizard.setup.output.outputProjectFiles = false;
    wizard.setup.output.outputDateInHeaderBlock = true;
    page.PageShow(true);
    EXPECT_FALSE(page.chkOutputProjectFiles.Checked());
    EXPECT_TRUE(page.chkIncludeDateInOutput.Checked());
    page.txtOutputDir.SetText("/elsewhere");
    page.chkMakeDocs.SetChecked(false);
    EXPECT_TRUE(page.PageMoveNext());
    EXPECT_EQ(wizard.setup.output.outputPath, "/elsewhere");
    EXPECT_FALSE(wizard.setup.output.createDocumentation);
    EXPECT_EQ(page.PageTitle(), "Select Output Options");
    EXPECT_EQ(page.PageHelpID(), 1007);
}

// A project file can bring a sample name holding "|" without the Add button: Next refuses
// it with the same warning and stores nothing, Back stores and leaves.
TEST_F(OutputOptionsPageTest, AStoredSampleHoldingABarKeepsThePageOnNext) {
    // The generator gets the names joined by '|', so these two would arrive as three: /x/a.xml,
    // /x/b and c.xml.
    wizard.setup.output.sampleFiles = {"/x/a.xml", "/x/b|c.xml"};
    page.PageShow(true);
    page.txtOutputDir.SetText("/changed");
    EXPECT_FALSE(page.PageMoveNext());
    ASSERT_EQ(ctx.boxes.size(), 1u);
    EXPECT_NE(ctx.boxes[0].text.find("'/x/b|c.xml' cannot be used"), std::string::npos);
    // The edited folder is checked as well as the list, because a refused Next must not store half
    // of the page.
    EXPECT_EQ(wizard.setup.output.outputPath, "/s/order.xsd.Output");
    EXPECT_TRUE(page.PageMoveBack());
    EXPECT_EQ(wizard.setup.output.outputPath, "/changed");
    // Still the one warning from Next; going back adds none.
    EXPECT_EQ(ctx.boxes.size(), 1u);
}

TEST_F(OutputOptionsPageTest, SampleFilesAreAddedInOrderAndOneHoldingABarIsRefused) {
    page.PageShow(true);
    chooser.answer = std::vector<std::string>{"/x/one.xml"};
    page.AddFiles();
    // Only the middle name is refused. The good names around it are kept, so the list grows from
    // one to three and not to four.
    chooser.answer = std::vector<std::string>{"/y/a.xml", "/y/b|c.xml", "/y/d.xml"};
    page.AddFiles();
    EXPECT_EQ(page.SampleFiles(), (std::vector<std::string>{"/x/one.xml", "/y/a.xml", "/y/d.xml"}));
    ASSERT_EQ(ctx.boxes.size(), 1u);
    EXPECT_EQ(ctx.boxes[0].text,
              "Warning: W3101\r\n\r\nThe sample file '/y/b|c.xml' cannot be used: '|' separates the sample files "
              "given to the generator.");
    ASSERT_EQ(chooser.requests.size(), 2u);
    EXPECT_EQ(chooser.requests[0].title, "Select Sample XML File");
    EXPECT_EQ(chooser.requests[0].filter, "XML Files (*.xml)|*.xml|All Files (*.*)|*.*");
    // The second dialog starts from the file already in the list.
    EXPECT_EQ(chooser.requests[1].fileName, "/x/one.xml");

    // Cancelling, or a failing dialog, changes nothing.
    chooser.answer.reset();
    page.AddFiles();
    chooser.fail = true;
    page.AddFiles();
    EXPECT_EQ(page.SampleFiles().size(), 3u);

    // Rows count from 0. Removing 0 and 1 in one call also tests the order of removal: deleting
    // row 0 first would move /y/d.xml to row 1, and the second deletion would then take the wrong
    // file.
    page.SetSelected(0, true);
    page.SetSelected(1, true);
    // There is no toolkit to raise the click, so the test calls the handler that updates the
    // Remove button.
    page.SampleListClicked();
    EXPECT_TRUE(page.btnRemoveFiles.Enabled());
    page.RemoveFiles();
    EXPECT_EQ(page.SampleFiles(), std::vector<std::string>{"/y/d.xml"});
    // The selected rows are gone, so there is nothing left for the button to act on.
    EXPECT_FALSE(page.btnRemoveFiles.Enabled());
    page.PageMoveNext();
    EXPECT_EQ(wizard.setup.output.sampleFiles, std::vector<std::string>{"/y/d.xml"});
}

TEST_F(OutputOptionsPageTest, UntickingTheSampleBoxDisablesTheListButKeepsItsFiles) {
    wizard.setup.output.sampleFiles = {"/a.xml", "/b.xml"};
    page.PageShow(true);
    // A row has to be selected so that Remove starts out enabled; otherwise finding it disabled
    // later would prove nothing.
    page.SetSelected(1, true);
    page.SampleListClicked();
    EXPECT_TRUE(page.lstSampleFiles.Enabled());
    EXPECT_TRUE(page.btnAddFiles.Enabled());
    EXPECT_TRUE(page.btnRemoveFiles.Enabled());
    page.chkMakeSample.SetChecked(false);
    page.MakeSampleClicked();
    EXPECT_FALSE(page.lstSampleFiles.Enabled());
    EXPECT_FALSE(page.btnAddFiles.Enabled());
    EXPECT_FALSE(page.btnRemoveFiles.Enabled());
    page.PageMoveNext();
    EXPECT_FALSE(wizard.setup.output.createSampleApplication);
    // Next stores the files although the list is disabled, so ticking the box again later does not
    // mean choosing them anew.
    EXPECT_EQ(wizard.setup.output.sampleFiles, (std::vector<std::string>{"/a.xml", "/b.xml"}));
}

TEST_F(OutputOptionsPageTest, ALongOutputFolderIsWarnedAboutOnFocusOut) {
    page.PageShow(true);
    // 110 code points are fine; 111 are not ("é" is two bytes, one character).
    page.txtOutputDir.SetText("/" + std::string(107, 'a') + "\xC3\xA9" + "b");
    // The text has 1 + 107 + 1 + 1 = 110 code points but 111 bytes, so a check that counted bytes
    // would already warn here.
    page.OutputDirLostFocus();
    EXPECT_TRUE(ctx.boxes.empty());
    page.txtOutputDir.SetText(page.txtOutputDir.Text() + "c");
    page.OutputDirLostFocus();
    ASSERT_EQ(ctx.boxes.size(), 1u);
    EXPECT_EQ(ctx.boxes[0].topic, 3009);
    EXPECT_EQ(ctx.boxes[0].text,
              "Warning: W3009\r\n\r\nYou have selected a long output directory. \r\n"
              "Linux takes at most 255 bytes in one file or folder name and 4095 in a whole path.\r\n"
              "It Is posible that the generated files will exceed this limit, which will cause code generation "
              "to fail.\r\n"
              "It is recommended that you select an output folder lower down in the file structure");
    // The warning only informs: the long folder stays in the box as typed.
    EXPECT_EQ(text::Utf8Length(page.txtOutputDir.Text()), 111u);
}

TEST_F(OutputOptionsPageTest, GoingBackDropsOnlyAMappingFileMadeInThisRun) {
    struct Case {
        bool newFile, opened;
        // Reaches the page only when a question is shown; in the rows that expect none it has no
        // effect.
        int answer;
        bool expectAsked, expectDeleted, expectLeave;
    };
    // The question needs both a new mapping file and an opened editor. A new file that was not
    // opened is deleted without asking, and a file from an earlier run is kept even when it was
    // opened.
    const std::vector<Case> cases = {
        {true, true, ui::vbYes, true, true, true},   {true, true, ui::vbNo, true, false, false},
        {true, false, ui::vbYes, false, true, true}, {false, true, ui::vbYes, false, false, true},
        {false, false, ui::vbYes, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.newFile) + std::to_string(c.opened) + std::to_string(c.answer));
        // The cases share one fixture, so whatever the fakes recorded is cleared before each.
        ctx.boxes.clear();
        wizard.deleted.clear();
        wizard.stores = 0;
        wizard.newMappingFile = c.newFile;
        ctx.answer = c.answer;
        // Also clears the opened flag left by the case before, so that only ReMapNames below sets
        // it.
        page.PageShow(true);
        if (c.opened) page.ReMapNames();
        EXPECT_EQ(page.PageMoveBack(), c.expectLeave);
        EXPECT_EQ(wizard.stores, 1);  // the page is stored even when it stays
        EXPECT_EQ(ctx.boxes.size(), c.expectAsked ? 1u : 0u);
        if (c.expectAsked) {
            EXPECT_EQ(ctx.boxes[0].text,
                      "Warning: W3008\r\n\r\nWARNING: You have changed the schema to object mapping,\r\n"
                      "going '< Back' will delete any mapping changes you have made.\r\n\r\n"
                      "Are you sure you want to go back?");
            EXPECT_EQ(ctx.boxes[0].style, 64 + 16384 + 4);
        }
        // Deletion is asked for with the schema's path as the base, not with the name of the
        // mapping file.
        EXPECT_EQ(wizard.deleted, c.expectDeleted ? std::vector<std::string>{"/s/order.xsd|1"}
                                                  : std::vector<std::string>{});
    }
    // The mapping file's name is the schema's full path with a suffix for the language.
    EXPECT_EQ(mappings.back(), "/s/order.xsd_NameMapping.cpp.xml");
}

TEST_F(OutputOptionsPageTest, TheEditorFlagSurvivesAVisitToTheBuildPage) {
    page.PageShow(true);
    page.ReMapNames();
    page.PageMoveNext();
    // False keeps what the page knows, including the opened flag; true starts afresh, as the end
    // of this test shows.
    page.PageShow(false);  // Back from the code generation page
    EXPECT_TRUE(page.MappingOpened());
    ctx.answer = ui::vbNo;
    // The answer No keeps the user here, which also proves that the flag still leads to the
    // question.
    EXPECT_FALSE(page.PageMoveBack());
    ASSERT_EQ(ctx.boxes.size(), 1u);
    EXPECT_EQ(ctx.boxes[0].topic, 3008);
    EXPECT_TRUE(wizard.deleted.empty());
    page.PageShow(true);  // a fresh model from the language page
    EXPECT_FALSE(page.MappingOpened());
}

TEST_F(OutputOptionsPageTest, TheNineTooltipsAreMadeInPageInit) {
    ASSERT_EQ(page.Tooltips().size(), 9u);
    EXPECT_STREQ(page.Tooltips()[4].title, "Do you want to dates in the source header blocks?");
    // These checks pin the wording letter by letter, so a change to the tooltip texts has to be
    // made here too.
    EXPECT_NE(std::string(page.Tooltips()[3].text).find("generatation"), std::string::npos);
    EXPECT_NE(std::string(page.Tooltips()[3].text).find("genration"), std::string::npos);
    EXPECT_NE(std::string(page.Tooltips()[4].text).find("interfer "), std::string::npos);
    // Terminating drops the tooltips; PageInit is what makes them.
    page.PageTerminate();
    EXPECT_TRUE(page.Tooltips().empty());
}

TEST_F(OutputOptionsPageTest, BrowsingKeepsTheFolderWhenCancelled) {
    page.PageShow(true);
    ctx.folderAnswer = "";
    page.BrowseOutputDir();
    EXPECT_EQ(page.txtOutputDir.Text(), "/s/order.xsd.Output");
    ctx.folderAnswer = "/chosen";
    page.BrowseOutputDir();
    EXPECT_EQ(page.txtOutputDir.Text(), "/chosen");
    // The second browse still started from the old folder, because the cancelled one had left the
    // box alone.
    EXPECT_EQ(ctx.browsed.back(), "Select Output Directory|/s/order.xsd.Output");
}

}  // namespace
}  // namespace bv::wizard::generation
