/*
 * Exercises the real wizard window with placeholder pages: captions, paging, help, closing, and
 * the boxes and folder browser that the context opens. RecordingContext notes help topics instead
 * of showing them, and TestWizard lets a test choose the answer to Cancel. Calls that open a modal
 * dialog block, so a zero-delay timer is set beforehand; it fires in the dialog's own event loop
 * and presses the buttons from there.
 */
#include "wizard/app/qt/wizard_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/ui/folder_browser.h"
#include "platform/ui/qt/message_box.h"
#include "platform/ui/qt/qt_ui.h"
#include "wizard/app/core/procedures.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/registry/testing/temp_registry.h"
#include "wizard/app/core/placeholder_pages.h"
#include "wizard/app/core/wizard.h"
#include "wizard/app/qt/qt_wizard_context.h"
#include "platform/ui/qt/testing/test_artefacts.h"

namespace bv::wizard::qt {
namespace {

// The Qt context with help and the end recorded.
class RecordingContext : public QtWizardContext {
public:
    // Help pressed inside a message box arrives here too, because the base class's help callback
    // calls this virtual method.
    void ShowHelp(int topic) override { help.push_back(topic); }
    std::vector<int> help;
};

// A controller whose Cancel answer the test sets.
class TestWizard : public Wizard {
public:
    // Keeps a reference rather than a copy, so a test can change the answer after the window has
    // made its wizard.
    TestWizard(WizardContext& ctx, bool& cancel) : Wizard(ctx), cancel_(cancel) {}
    bool Cancel() override { return cancel_; }

private:
    bool& cancel_;
};

void Save(QWidget& w, const char* name) {
    ui::qt::testing::SaveGrab(w, QString("wizard/%1.png").arg(name));
}

class WizardWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPlaceholderPages(pages_);
        window_ = std::make_unique<WizardWindow>(ctx_, pages_, [this] { return std::make_unique<TestWizard>(ctx_, cancel_); });
        ctx_.SetOwner(window_.get());
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    registry::testing::TempRegistry reg_;
    RecordingContext ctx_;
    PageFactory pages_;
    bool cancel_ = false;
    // Declared last and so destroyed first: the window's destructor may still unload the frame,
    // whose wizard refers to ctx_ and cancel_.
    std::unique_ptr<WizardWindow> window_;
};

TEST_F(WizardWindowTest, CaptionsAndButtons) {
    EXPECT_EQ(window_->windowTitle(), "Brevant XML Data Binding Wizard 2006");
    EXPECT_EQ(window_->Heading()->text(), "SelectProjectFile");
    EXPECT_EQ(window_->BackButton()->text(), "< &Back");
    EXPECT_EQ(window_->NextButton()->text(), "&Next >");
    EXPECT_FALSE(window_->BackButton()->isEnabled());
    Save(*window_, "page1");
    QTest::mouseClick(window_->NextButton(), Qt::LeftButton);
    EXPECT_EQ(window_->Heading()->text(), "SelectSchemaFile");
    EXPECT_TRUE(window_->BackButton()->isEnabled());
    Save(*window_, "page2");
}

TEST_F(WizardWindowTest, F1GoesToHelpAndTheCloseBoxAsksCancel) {
    QTest::keyClick(window_.get(), Qt::Key_F1);
    EXPECT_EQ(ctx_.help, std::vector<int>{0});
    window_->close();  // Cancel says no: the window stays
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(window_->Frame().Loaded());
    // The wizard now agrees to Cancel, so the same close goes through and the frame is unloaded as
    // well.
    cancel_ = true;
    window_->close();
    EXPECT_FALSE(window_->isVisible());
    EXPECT_FALSE(window_->Frame().Loaded());
}

TEST_F(WizardWindowTest, HelpInABoxLeavesItOpen) {
    bool stillOpen = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<ui::qt::MessageBoxDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->HelpButton()->click();
        // Read between the two clicks: Help must not have ended the box, and OK then does.
        stillOpen = box->isVisible();
        box->Button(ui::vbOK)->click();
    });
    EXPECT_EQ(ErrorBox(ctx_, 2006, "Could not write"), ui::vbOK);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(ctx_.help, std::vector<int>{2006});
}

TEST_F(WizardWindowTest, FatalReportShowsTopic9999AndEnds) {
    struct Ended {
        int status;
    };
    // Throwing unwinds out of FatalError, where the default would end the whole test process. The
    // exception carries the status to the catch below.
    ctx_.terminator = [](int status) { throw Ended{status}; };
    QString text;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<ui::qt::MessageBoxDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->TextLabel()->text();
        box->HelpButton()->click();
        box->Button(ui::vbOK)->click();
    });
    try {
        FatalError(ctx_, 5, "Invalid procedure call");
        ADD_FAILURE() << "returned";
    } catch (const Ended& e) {
        EXPECT_EQ(e.status, 1);
    }
    // The 9999 in the heading is also the help topic; the 5 passed to FatalError appears in
    // parentheses before its message.
    EXPECT_TRUE(text.startsWith("Fatal Internal Error: 9999\r\n\r\n(5) Invalid procedure call"));
    EXPECT_EQ(ctx_.help, std::vector<int>{9999});
}

TEST_F(WizardWindowTest, CancelledFolderBrowseGivesTheStartFolder) {
    // The folder browser is shared by the whole process, so the previous one is kept and put back
    // at the end for later tests.
    auto previous = ui::SetFolderBrowser(std::make_shared<ui::qt::QtFolderBrowser>());
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "Output folder");
        d->reject();
    });
    EXPECT_EQ(BrowseFolder(ctx_, 0, "Output folder", "/tmp"), "/tmp");
    ui::SetFolderBrowser(previous);
}

// Uses a plain Wizard instead of TestWizard, so that its own Cancel logic raises the question
// about saving.
TEST(WizardWindowCloseTest, CloseWithAnOpenProjectAsksToSaveIt) {
    registry::testing::TempRegistry reg;
    os::testing::TempDir dir("bvwin");
    RecordingContext ctx;
    PageFactory pages;
    RegisterPlaceholderPages(pages);
    WizardWindow window(ctx, pages, [&] { return std::make_unique<Wizard>(ctx); });
    ctx.SetOwner(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Wizard& wizard = AsWizard(window.Frame().Wizard());
    // The project file takes the schema's name with another extension: o.xsd gives the o.swproj
    // named in the prompt.
    ASSERT_TRUE(wizard.CreateWizProject(dir.File("o.xsd"), 2));

    // The order matters: Cancel keeps the window open, so the second round can press Close again,
    // and No then lets it close without saving.
    for (int answer : {ui::vbCancel, ui::vbNo}) {
        QString text;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<ui::qt::MessageBoxDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            text = box->TextLabel()->text();
            box->Button(answer)->click();
        });
        window.CloseButton()->click();
        EXPECT_EQ(text.toStdString(), "Save Project File " + dir.File("o.swproj"));
        EXPECT_EQ(window.isVisible(), answer == ui::vbCancel);
    }
}

}  // namespace
}  // namespace bv::wizard::qt
