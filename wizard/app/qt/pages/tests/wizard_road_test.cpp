// The main road offscreen with the real parser and project classes: the wizard started on
// a copy of the sample schema moves to page 2, Next creates the project, page 4 with C++
// loads the schema model; a grab of each page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QWindow>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/os/testing/temp_dir.h"
#include "platform/registry/testing/temp_registry.h"
#include "platform/ui/headless_ui.h"
#include "schema/model/def_class_col.h"
#include "wizard/app/core/pages/output_language_page.h"
#include "wizard/app/core/pages/page_registration.h"
#include "wizard/app/core/procedures.h"
#include "wizard/app/core/wizard.h"
#include "wizard/app/qt/pages/load_schema_window.h"
#include "wizard/app/qt/pages/page_views.h"
#include "wizard/app/qt/qt_wizard_context.h"
#include "wizard/app/qt/wizard_window.h"
#include "wizard/project/bsw_wizard_project.h"
#include "platform/ui/qt/testing/test_artefacts.h"

namespace bv::wizard::qt {
namespace {

class RecordingContext : public QtWizardContext {
public:
    int MessageBox(const std::string& text, int, const std::string&, int) override {
        boxes.push_back(text);
        QWidget* owner = Owner();
        ownerOnScreen.push_back(owner && owner->windowHandle() && owner->windowHandle()->isExposed());
        return 1;
    }
    std::vector<std::string> boxes;
    std::vector<bool> ownerOnScreen;
};

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A radio button takes clicks on its indicator and text only.
void ClickOption(QAbstractButton* b) {
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

void Grab(QWidget& w, const char* name) {
    ui::qt::testing::SaveGrab(w, QString("wizard/page_%1.png").arg(name));
}

class WizardRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.ok());
        ASSERT_TRUE(registry_.ok());
        schema_ = dir_.File("sample.xsd");
        std::filesystem::copy_file(BV_SAMPLE_XSD, schema_);
        ui::SetCurrentUiHost(com::MakePtr<ui::HeadlessUiHost>());
        SchemaLoading loading;
        loading.show = [](SchemaLoadDialog& d) {
            d.successPauseMs = 0;
            QtShowLoadDialog(nullptr)(d);
        };
        RegisterWizardPages(pages_, ctx_, loading);
    }
    void TearDown() override {
        window_.reset();
        ui::SetCurrentUiHost(nullptr);
    }
    void Open(const std::string& cmdLine) {
        window_ = std::make_unique<WizardWindow>(
            ctx_, pages_, [this, cmdLine] { return std::make_unique<Wizard>(ctx_, cmdLine); }, MakePageView);
        ctx_.SetOwner(window_.get());
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    // Waits until the first page has acted on the command line: it moves on once the
    // window is on the screen.
    void FirstDisplay() {
        for (int i = 0; i < 50 && window_->Frame().CurrentIndex() == 1; ++i) QTest::qWait(20);
    }
    Wizard& W() { return AsWizard(window_->Frame()); }
    QWidget* Current() { return window_->findChild<QStackedWidget*>()->currentWidget(); }
    template <class T>
    T* Control(const char* name) {
        return Current()->findChild<T*>(QString::fromUtf8(name));
    }

    os::testing::TempDir dir_{"bvroad"};
    registry::testing::TempRegistry registry_;
    RecordingContext ctx_;
    PageFactory pages_;
    std::string schema_;
    std::unique_ptr<WizardWindow> window_;
};

TEST_F(WizardRoadTest, FromTheSchemaOnTheCommandLineToTheModel) {
    Open(schema_);
    FirstDisplay();  // the first page acts on the command line once on the screen
    ASSERT_EQ(window_->Frame().CurrentIndex(), 2);
    EXPECT_EQ(Control<QLineEdit>("txtSchemaFile")->text().toStdString(), schema_);
    EXPECT_TRUE(Control<QRadioButton>("rdXSD")->isChecked());
    EXPECT_TRUE(W().CmdLineFileName.empty());
    Grab(*window_, "2_schema_file");
    QTest::mouseClick(window_->NextButton(), Qt::LeftButton);
    ASSERT_EQ(window_->Frame().CurrentIndex(), 4);
    EXPECT_TRUE(ctx_.boxes.empty());

    // The project file as created, the folder normalised.
    const std::string project = dir_.File("sample.swproj");
    std::string text = Slurp(project);
    for (size_t at; (at = text.find(dir_.path())) != std::string::npos;) text.replace(at, dir_.path().size(), "TMP");
    EXPECT_EQ(text, Slurp(BV_GOLDEN_DIR "/sample.swproj"));

    EXPECT_TRUE(Control<QRadioButton>("rdCPP")->isChecked());
    EXPECT_EQ(Control<QLineEdit>("txtLibraryName")->text(), "Libsample");
    EXPECT_EQ(Control<QLabel>("lblProjectName")->text(), "Default C++ Class Namespace");
    Grab(*window_, "4_output_language");
    QTest::mouseClick(window_->NextButton(), Qt::LeftButton);
    ASSERT_TRUE(W().Schema());
    EXPECT_EQ(W().Schema()->TargetLanguage(), schema::LanguageType_CPP);
    EXPECT_GT(W().Schema()->Classes()->Count(), 0);
    EXPECT_EQ(window_->Frame().CurrentIndex(), 5);
    EXPECT_TRUE(ctx_.boxes.empty());

    // The parser wrote the model's mapping file beside the schema: back on page 4 it
    // locks the names.
    EXPECT_TRUE(std::filesystem::exists(NameMappingFileName(schema_, 1)));
    window_->Frame().Back();
    EXPECT_EQ(window_->Frame().CurrentIndex(), 4);
    EXPECT_FALSE(W().IsNewMappingFile);
    EXPECT_FALSE(Control<QLineEdit>("txtLibraryName")->isEnabled());
}

TEST_F(WizardRoadTest, TypedIntoThePages) {
    Open("");
    Grab(*window_, "1_project_file");
    window_->Frame().Next();  // Create is not selected: the open fails
    ASSERT_EQ(ctx_.boxes.size(), 1u);
    ctx_.boxes.clear();
    ClickOption(Control<QRadioButton>("optCreateProject"));
    QTest::mouseClick(window_->NextButton(), Qt::LeftButton);
    ASSERT_EQ(window_->Frame().CurrentIndex(), 2);
    QLineEdit* file = Control<QLineEdit>("txtSchemaFile");
    ASSERT_NE(file, nullptr);
    file->setFocus();
    QTest::keyClicks(file, QString::fromStdString(schema_));
    EXPECT_TRUE(Control<QRadioButton>("rdXSD")->isChecked());
    QTest::mouseClick(window_->NextButton(), Qt::LeftButton);
    ASSERT_EQ(window_->Frame().CurrentIndex(), 4);
    // C# shows the base box; what is typed reaches the project and the label.
    ClickOption(Control<QRadioButton>("rdCS"));
    QLineEdit* base = Control<QLineEdit>("txtBaseNamespace");
    ASSERT_TRUE(base->isVisible());
    base->setFocus();
    QTest::keyClicks(base, "Acme");
    EXPECT_EQ(Control<QLabel>("lblDefaultNamespace")->text(), "Default Namespace : Acme.Libsample");
    EXPECT_EQ(W().WizProject()->Schema()->CSharp()->BaseNamespace(), "Acme");
    Grab(*window_, "4_output_language_cs");
    EXPECT_TRUE(ctx_.boxes.empty());
}

// Enter on a page presses the default button Next; each group of option buttons is one
// tab stop in the page's order, and the arrow keys select within it.
TEST_F(WizardRoadTest, EnterIsNextAndEachOptionGroupIsOneTabStop) {
    Open(schema_);
    FirstDisplay();
    ASSERT_EQ(window_->Frame().CurrentIndex(), 2);
    EXPECT_TRUE(window_->NextButton()->isDefault());
    QLineEdit* file = Control<QLineEdit>("txtSchemaFile");
    file->setFocus();
    QTest::keyClick(file, Qt::Key_Return);
    ASSERT_EQ(window_->Frame().CurrentIndex(), 4);
    EXPECT_TRUE(ctx_.boxes.empty());

    // Tab from the language group lands in the collection group, on its selected button.
    QRadioButton* cpp = Control<QRadioButton>("rdCPP");
    ASSERT_TRUE(cpp->isChecked());
    cpp->setFocus(Qt::TabFocusReason);
    // The group's selected button, or its first while none is.
    std::string stop = "rdOriginal";
    for (const char* n : {"rdOriginal", "rdCol", "rdPlural"})
        if (Control<QRadioButton>(n)->isChecked()) stop = n;
    QTest::keyClick(cpp, Qt::Key_Tab);
    QWidget* after = QApplication::focusWidget();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->objectName().toStdString(), stop);
    QTest::keyClick(after, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Control<QLineEdit>("txtLibraryName"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), cpp);
    // Down selects the next language; its box is then the group's tab stop.
    QTest::keyClick(cpp, Qt::Key_Down);
    QRadioButton* vb6 = Control<QRadioButton>("rdVB6");
    EXPECT_TRUE(vb6->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), vb6);
    EXPECT_TRUE(vb6->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(cpp->focusPolicy() & Qt::TabFocus);
    QTest::keyClick(vb6, Qt::Key_Up);
    EXPECT_TRUE(cpp->isChecked());
}

// A project on the command line that does not open: W3007 comes once the window is on
// the screen, over it, and says why.
TEST_F(WizardRoadTest, AProjectFromTheCommandLineThatDoesNotOpenIsToldOverTheWindow) {
    const std::string missing = dir_.File("gone.swproj");
    window_ = std::make_unique<WizardWindow>(
        ctx_, pages_, [missing, this] { return std::make_unique<Wizard>(ctx_, missing); }, MakePageView);
    ctx_.SetOwner(window_.get());
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    for (int i = 0; i < 50 && ctx_.boxes.empty(); ++i) QTest::qWait(20);
    ASSERT_EQ(ctx_.boxes.size(), 1u);
    EXPECT_EQ(ctx_.boxes[0].rfind("Warning: W3007", 0), 0u) << ctx_.boxes[0];
    EXPECT_NE(ctx_.boxes[0].find("No such file or directory"), std::string::npos) << ctx_.boxes[0];
    EXPECT_TRUE(ctx_.ownerOnScreen[0]);
    EXPECT_EQ(window_->Frame().CurrentIndex(), 1);
}

TEST_F(WizardRoadTest, OptionButtonsClickedInQtKeepOneSelected) {
    Open("");
    ClickOption(Control<QRadioButton>("optOpenProject"));
    EXPECT_TRUE(Control<QWidget>("fraOpen")->isVisible());
    ClickOption(Control<QRadioButton>("optOpenProject"));  // stays selected
    EXPECT_TRUE(Control<QRadioButton>("optOpenProject")->isChecked());
    ClickOption(Control<QRadioButton>("optCreateProject"));
    EXPECT_FALSE(Control<QRadioButton>("optOpenProject")->isChecked());
    EXPECT_FALSE(Control<QWidget>("fraOpen")->isVisible());
    EXPECT_TRUE(Control<QRadioButton>("optCreateProject")->toolTip().startsWith("<b>Do you want to Create"));
}

}  // namespace
}  // namespace bv::wizard::qt
