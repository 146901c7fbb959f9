// Pages 5 and 6 and the post-generation dialogs in Qt, offscreen: the controls follow the
// pages' fields, the log reaches the editor widget, and the dialogs answer what the user
// pressed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFocusEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "wizard/app/core/generation/tests/generation_fakes.h"
#include "wizard/app/qt/generation/code_generation_view.h"
#include "wizard/app/qt/generation/output_options_view.h"
#include "wizard/app/qt/generation/post_generation_dialogs.h"

namespace bv::wizard::qt {
namespace {

using generation::testing::FakeController;
using generation::testing::FakeWindow;

// Gives the same two paths for any request, so one press of btnAddFiles adds exactly two entries
// and no file dialog opens.
class NoChooser : public generation::SampleFileChooser {
public:
    std::optional<std::vector<std::string>> Choose(const generation::SampleFileRequest&) override {
        return std::vector<std::string>{"/x/a.xml", "/x/b.xml"};
    }
};

// Runs `act` on the next modal dialog once it shows.
void OnNextDialog(std::function<void(QDialog&)> act) {
    // Must be called before the dialog's blocking call: the zero timer can fire only once that
    // call spins its own event loop, and by then the dialog is the active modal widget. The lambda
    // holds its own copy of `act` because this function has long returned when it runs. `act` has
    // to close the dialog, or the blocking call does not come back.
    QTimer::singleShot(0, [act] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A failure here leaves only the lambda, so `act` never gets a null dialog; the test body
        // itself goes on.
        ASSERT_NE(d, nullptr);
        act(*d);
    });
}

TEST(OutputOptionsViewTest, TheControlsFollowThePage) {
    FakeContext ctx;
    FakeController wizard;
    FakeWindow window;
    NoChooser chooser;
    // Set before PageInit and PageShow, because the checks below expect the widgets to show these
    // two values.
    wizard.setup.output.createSampleApplication = true;
    wizard.setup.output.outputPath = "/out";
    // The controller lookup ignores its argument and hands out the local fake. The page keeps
    // references to locals, so they are declared ahead of it and outlive it.
    auto page = std::make_shared<generation::OutputOptionsPage>(
        ctx, [&](IWizardController&) -> generation::GenerationController& { return wizard; }, chooser,
        [](const std::string&, com::Ptr<schema::ISchema>) {});
    // The view is built before PageInit and PageShow, so whatever the page takes up in those calls
    // has to reach widgets that already exist.
    OutputOptionsView view(page);
    page->PageInit(window);
    page->PageShow(true);
    view.show();
    EXPECT_EQ(view.OutputDir()->text(), "/out");
    EXPECT_EQ(view.CheckBox("chkMakeSample")->text(), "Generate a Sample Application for my XML Files");
    EXPECT_TRUE(view.CheckBox("chkOutputProjectFiles")->isChecked());
    // The list is still empty and nothing is selected; the button comes on further down, with the
    // first selection.
    EXPECT_FALSE(view.Button("btnRemoveFiles")->isEnabled());
    EXPECT_TRUE(view.CheckBox("chkIncludeDateInOutput")->toolTip().contains("Do you want to dates"));

    QTest::mouseClick(view.Button("btnAddFiles"), Qt::LeftButton);
    ASSERT_EQ(view.SampleList()->count(), 2);
    // Selected in the widget but read back from the page, which checks the way from view to page.
    // Row 1 is /x/b.xml, so after the removal /x/a.xml has to be the one left.
    view.SampleList()->item(1)->setSelected(true);
    EXPECT_TRUE(page->Selected(1));
    EXPECT_TRUE(view.Button("btnRemoveFiles")->isEnabled());
    QTest::mouseClick(view.Button("btnRemoveFiles"), Qt::LeftButton);
    ASSERT_EQ(view.SampleList()->count(), 1);
    EXPECT_EQ(view.SampleList()->item(0)->text(), "/x/a.xml");
    // A path the list cuts keeps its file name in view and shows whole as a tooltip.
    EXPECT_EQ(view.SampleList()->item(0)->toolTip(), "/x/a.xml");
    EXPECT_EQ(view.SampleList()->textElideMode(), Qt::ElideMiddle);

    // The box started checked from createSampleApplication, so this click clears it, and the list
    // and its add button must go disabled with it.
    QTest::mouseClick(view.CheckBox("chkMakeSample"), Qt::LeftButton);
    EXPECT_FALSE(page->chkMakeSample.Checked());
    EXPECT_FALSE(view.SampleList()->isEnabled());
    EXPECT_FALSE(view.Button("btnAddFiles")->isEnabled());

    // Cleared first, since typed characters would otherwise join the "/out" already there. The
    // typing alone is not expected to report anything; the check belongs to leaving the box.
    view.OutputDir()->clear();
    QTest::keyClicks(view.OutputDir(), QString(111, 'a'));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);  // the user leaves the folder box
    // sendEvent delivers at once and leaves ownership with the caller, so an event on the stack
    // will do and the message box is already recorded on the next line.
    QApplication::sendEvent(view.OutputDir(), &out);
    // An ASSERT, because the next line indexes the first box.
    ASSERT_EQ(ctx.boxes.size(), 1u);
    EXPECT_EQ(ctx.boxes[0].topic, 3009);
}

TEST(CodeGenerationViewTest, TheLogGoesToTheEditorWidget) {
    struct : FakeContext {
        std::string ProgramFolder() const override { return "/tmp"; }
    } ctx;
    FakeController wizard;
    FakeWindow window;
    generation::testing::RecordingHost host;
    generation::testing::ScriptedDialogs dialogs;
    generation::PathProgramFinder finder{""};
    generation::testing::RecordingStarter starter;
    // The options and paths must be in place before PageShow, as the run reads them from there on.
    wizard.options["PostGeneration"] = "False";
    wizard.setup.output.outputPath = "/tmp";
    wizard.setup.schemaFullPath = "/tmp/x.xsd";
    // Plays the part of a template run: one file event is raised to the workspace's listeners. The
    // log is expected to name only the last part of the output path, so "/o/Report.txt" becomes
    // "Report.txt", and "Main.gen" does not appear.
    host.script = [](generation::testing::RecordingWorkspace& ws) {
        ws.Raise([](workspace::WorkSpaceEvents& e) { e.OnProcessFile("Main.gen", "/o/Report.txt"); });
    };
    auto page = std::make_shared<generation::CodeGenerationPage>(generation::GenerationServices{
        ctx, host, dialogs, finder, starter,
        [&](IWizardController&) -> generation::GenerationController& { return wizard; }});
    CodeGenerationView view(page);
    page->PageInit(window);
    page->PageShow(true);
    com::NullableString text;
    // No events are pumped between PageShow and this read, so the whole run has to be finished and
    // written to the editor by the time PageShow returns.
    view.Log()->GetEditor().Text(false, &text);
    EXPECT_EQ(text.str(),
              "*** Starting Code Generation ***\r\nGenerating : Report.txt\r\n*** Code Generation Complete ***\r\n\r\n");
    // Read-only holds for the user only: the page has just written the log into this same editor.
    EXPECT_TRUE(view.Log()->GetEditor().ReadOnly());
    EXPECT_TRUE(ctx.boxes.empty());
}

TEST(PostGenerationDialogsTest, TheOptionsDialogAndTheChooserAnswerWhatWasPressed) {
    QtPostGenerationDialogs dialogs;
    generation::PostGenerateDialog options;
    // Starts true so that the click in the dialog has to turn it false; the check after
    // ShowOptions then proves that the value travels both into the dialog and back out.
    options.chkOpenProject.SetChecked(true);
    OnNextDialog([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Post Generation Options");
        // Wide enough for the whole title beside the title bar's buttons.
        EXPECT_GE(d.width(), QFontMetrics(QApplication::font()).horizontalAdvance(d.windowTitle()) + kTitleBarRoom);
        EXPECT_FALSE(d.findChild<QCheckBox*>("chkCompileHelp")->isEnabled());
        // The trailing blank is part of the expected caption.
        EXPECT_EQ(d.findChild<QCheckBox*>("chkOpenProject")->text(), "Open Generated Project ");
        QTest::mouseClick(d.findChild<QCheckBox*>("chkOpenProject"), Qt::LeftButton);
        QTest::mouseClick(d.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    EXPECT_TRUE(dialogs.ShowOptions(options));
    EXPECT_FALSE(options.chkOpenProject.Checked());

    OnNextDialog([](QDialog& d) { QTest::mouseClick(d.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton); });
    EXPECT_FALSE(dialogs.ShowOptions(options));

    generation::SelectItemDialog chooser;
    chooser.caption = "Select C++ Compiler";
    // The position in this list is what `selected` reports: 0 for the first pair, 1 for the
    // second.
    chooser.items = {{"Visual Studio Code", "VSCODE"}, {"Qt Creator", "QTCREATOR"}};
    OnNextDialog([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Select C++ Compiler");
        auto* list = d.findChild<QListWidget*>("lvwItems");
        // The first row is preselected, so a result of 1 can come only from the row change below
        // and not from the default.
        EXPECT_EQ(list->currentRow(), 0);
        // Has to come before the double click, which accepts the dialog without cmdOK.
        d.findChild<QCheckBox*>("chkAlwaysUse")->click();
        list->setCurrentRow(1);
        // The signal is emitted directly, which avoids working out mouse positions inside the
        // list.
        emit list->itemDoubleClicked(list->item(1));
    });
    EXPECT_TRUE(dialogs.ShowSelectItem(chooser));
    EXPECT_EQ(chooser.selected, 1);
    EXPECT_TRUE(chooser.chkAlwaysUse.Checked());
}

}  // namespace
}  // namespace bv::wizard::qt
