// The whole run, offscreen: the wizard started on a copy of the sample schema goes to
// page 2, creates the project, page 4 (C++, a library name typed) loads the model, page 5
// takes a temporary output folder and renames a class in the mapping editor, page 6
// builds through the shipped templates. The log and the output files are compared with
// golden files (BV_UPDATE_GOLDEN=1 rewrites them), Generate again gives the same files,
// and Close with Yes writes the project file. A grab of every page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QScreen>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/os/testing/temp_dir.h"
#include "platform/registry/testing/temp_registry.h"
#include "platform/ui/headless_ui.h"
#include "wizard/app/core/generation/tests/generation_fakes.h"
#include "wizard/app/core/mapping/node_editors.h"
#include "wizard/app/core/pages/page_registration.h"
#include "wizard/app/core/procedures.h"
#include "wizard/app/core/settings.h"
#include "wizard/app/core/wizard.h"
#include "wizard/app/qt/generation/code_generation_view.h"
#include "wizard/app/qt/generation/generation_pages.h"
#include "wizard/app/qt/mapping/find_dialogs.h"
#include "wizard/app/qt/mapping/mapping_window.h"
#include "wizard/app/qt/notice_dialogs.h"
#include "wizard/app/qt/pages/load_schema_window.h"
#include "wizard/app/qt/pages/page_views.h"
#include "wizard/app/qt/qt_wizard_context.h"
#include "wizard/app/qt/wizard_window.h"
#include "platform/ui/qt/testing/test_artefacts.h"

namespace bv::wizard::qt {
namespace {

namespace fs = std::filesystem;

// Message boxes answer from a script; one nobody expected fails the test.
class ScriptedContext : public QtWizardContext {
public:
    // Hands out the answers in the order they were queued. A box with no answer left is reported
    // without stopping the test and gets vbOK, so the code under test can carry on; such a box is
    // not added to boxes.
    int MessageBox(const std::string& text, int, const std::string&, int) override {
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected message box: " << text;
            return ui::vbOK;
        }
        boxes.push_back(text);
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    std::deque<int> answers;
    std::vector<std::string> boxes;
};

// Reads the bytes unchanged, without newline translation. A file that cannot be opened gives an
// empty string, so a missing golden file shows up as a difference in CompareGolden.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Creates the parent folders first, because golden files may go into a subfolder such as "out/".
// The stream is a temporary, so the file is closed before the function returns and can be read
// straight back.
void WriteFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Only the first character counts, and an unset variable means compare, not rewrite.
bool UpdateGolden() {
    const char* v = std::getenv("BV_UPDATE_GOLDEN");
    return v && *v == '1';
}

// Puts TMP for every occurrence of the folder, so that texts from different runs can be compared:
// "<folder>/out" becomes "TMP/out". Each search starts again at the front, so the folder must not
// be empty or part of "TMP", or the loop would not end.
std::string Normalised(std::string text, const std::string& folder) {
    for (size_t at; (at = text.find(folder)) != std::string::npos;) text.replace(at, folder.size(), "TMP");
    return text;
}

// Every file below `root` by its relative name.
std::map<std::string, std::string> Files(const std::string& root) {
    std::map<std::string, std::string> files;
    // Iterating over a folder that does not exist would throw; an empty map lets the caller's own
    // check report it.
    if (!fs::exists(root)) return files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files[fs::relative(e.path(), root).string()] = Slurp(e.path().string());
    return files;
}

void Grab(QWidget& w, const char* name) {
    ui::qt::testing::SaveGrab(w, QString("wizard/run_%1.png").arg(name));
}

// Answers the sample-file dialog with the files set.
class FixedChooser : public generation::SampleFileChooser {
public:
    std::optional<std::vector<std::string>> Choose(const generation::SampleFileRequest&) override { return files; }
    std::vector<std::string> files;
};

// Runs `act` on the next modal dialog of type D (and object name, when given) once it
// shows; a build may run for a while before it does.
template <class D>
void OnNextDialog(std::function<void(D&)> act, QString name = {}, int tries = 0) {
    // Call this before the click or key that opens the dialog: that call blocks in the dialog's
    // own event loop, and the timer fires inside it. The first look comes at once and up to 1000
    // more follow 20 ms apart, so the wait lasts about 20 seconds before the failure is recorded.
    QTimer::singleShot(tries == 0 ? 0 : 20, [act, name, tries] {
        // Another modal window may be on top for a while, such as the mapping editor itself; the
        // cast gives null for it and the search goes on.
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        if (d && (name.isEmpty() || d->objectName() == name)) return act(*d);
        if (tries < 1000) return OnNextDialog<D>(act, name, tries + 1);
        ADD_FAILURE() << "no dialog " << name.toStdString() << " showed";
    });
}

// A window fits the smallest screen people have (1366x768, less a panel and a title bar).
void ExpectFitsSmallScreens(QWidget& w, const char* what) {
    // Takes the larger of the layout's minimum and the explicitly set minimum for width and height
    // separately, as either one can keep a window from shrinking.
    const QSize least = w.minimumSizeHint().expandedTo(w.minimumSize());
    EXPECT_LE(least.width(), 1366) << what;
    EXPECT_LE(least.height(), 700) << what;
}

// Each test gets its own folder, registry, page factory and generation pages. SetUp prepares
// everything but the window; a test calls Open when its own hooks, such as inMapping or the
// chooser, are in place.
class WholeRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.ok());
        ASSERT_TRUE(registry_.ok());
        SaveBoolSetting(kOptionsSection, kDisableShowDemo, true);
        SaveBoolSetting(kOptionsSection, kDisableShowVersion, true);
        // With this off, the build ends on page 6 without a further dialog; a test that wants the
        // dialog turns the option on itself.
        SaveBoolSetting(kOptionsSection, kPostGeneration, false);
        schema_ = dir_.File("sample.xsd");
        // The run writes its project file next to the schema, so it works on a copy and leaves the
        // shipped sample alone.
        fs::copy_file(BV_SAMPLE_XSD, schema_);
        out_ = dir_.File("out");
        ui::SetCurrentUiHost(com::MakePtr<ui::HeadlessUiHost>());
        SchemaLoading loading;
        loading.show = [](SchemaLoadDialog& d) {
            // No pause after a successful load, so the dialog does not hold up the test.
            d.successPauseMs = 0;
            QtShowLoadDialog(nullptr)(d);
        };
        RegisterWizardPages(pages_, ctx_, loading);
        generation_ = std::make_unique<GenerationPages>(ctx_);
        generation_->finder = std::make_unique<generation::PathProgramFinder>("");
        generation_->starter = std::make_unique<generation::testing::RecordingStarter>();
        // Runs inside the click on btnReMapNames and returns only when the editor is closed, so
        // mappingResult_ is set by the time that click returns.
        generation_->openMapping = [this](const std::string& file, com::Ptr<schema::ISchema> model) {
            MappingWindow w(ctx_, window_.get());
            w.SetMappingFileName(file);
            w.SetMappingSchema(std::move(model));
            // Queued before exec, which blocks; the timer fires once the window's event loop runs.
            // Capturing w by reference works because w lives until exec has returned.
            QTimer::singleShot(0, [&] { inMapping ? inMapping(w) : RenameClass(w); });
            w.exec();
            mappingResult_ = w.result();
        };
        generation_->Register(pages_);
    }
    void TearDown() override {
        // The window goes while the UI host is still set, and the host is cleared after it.
        window_.reset();
        ui::SetCurrentUiHost(nullptr);
    }

    // In the mapping editor: PurchaseOrderType's class name becomes OrderForm, then OK.
    void RenameClass(MappingWindow& w) {
        RenameClassOnly(w);
        Grab(w, "5b_mapping_editor");
        QTest::mouseClick(w.OkButton(), Qt::LeftButton);
    }
    // Leaves the editor open, so that a test can do more in it before pressing OK.
    void RenameClassOnly(MappingWindow& w) {
        // Keyboard focus reaches a widget only in the active window, and the editor learns of
        // finished fields through focus changes.
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        auto found = w.Tree()->findItems("PurchaseOrderType", Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty());
        // The click below needs a row that is on view: scrolling to the item also expands its
        // parents, and only then does visualItemRect give a usable place in the viewport.
        w.Tree()->scrollToItem(found.front());
        QTest::mouseClick(w.Tree()->viewport(), Qt::LeftButton, {}, w.Tree()->visualItemRect(found.front()).center());
        // The editor knows its boxes as fields, not widgets; WidgetOf leads from the class name
        // field to the line edit that shows it.
        auto& classes = static_cast<mapping::ClassEditor&>(w.Editor().Editor(mapping::kKindClass));
        auto* name = qobject_cast<QLineEdit*>(w.WidgetOf(classes.className.box));
        ASSERT_NE(name, nullptr);
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, "OrderForm");
        // Leaving the box is what tells the editor that the field is finished: OnFocusChanged
        // passes the move on. Without it the typed name would still be in an active field.
        w.Tree()->setFocus();
        QApplication::processEvents();
    }
    // Shows the window on a new Wizard. The assignment builds the new window before it destroys an
    // old one, so a test that opens twice must reset window_ first.
    void Open(const std::string& cmdLine) {
        window_ = std::make_unique<WizardWindow>(
            ctx_, pages_, [this, cmdLine] { return std::make_unique<Wizard>(ctx_, cmdLine); },
            [this](const HostedPage& page) {
                // The generation pages are asked first; a null view means the page is not one of
                // theirs, and MakePageView supplies it.
                if (QWidget* view = generation_->MakeView(page)) return view;
                return MakePageView(page);
            });
        // The context and the generation pages need the window as owner, so this can only follow
        // its construction.
        ctx_.SetOwner(window_.get());
        generation_->SetOwner(window_.get());
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    QWidget* Current() { return window_->findChild<QStackedWidget*>()->currentWidget(); }
    // Searches only below the page now shown, so it must be called again after each page change.
    // The result is null when that page has no such control of type T.
    template <class T>
    T* Control(const char* name) {
        return Current()->findChild<T*>(QString::fromUtf8(name));
    }
    // A radio button takes clicks on its indicator and text only.
    void ClickOption(QAbstractButton* b) {
        ASSERT_NE(b, nullptr);
        // Six pixels in, at half height, lies on the indicator. The default spot is the widget's
        // centre, which is blank when the layout has made the button wider than its text.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    void TypeInto(const char* name, const std::string& text) {
        auto* edit = Control<QLineEdit>(name);
        ASSERT_NE(edit, nullptr) << name;
        edit->setFocus();
        // Selecting first makes the typed keys replace whatever the page had filled in.
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromStdString(text));
    }
    // Works only while the code generation page is shown, since the current page is taken to be a
    // CodeGenerationView. The temporary folder is replaced so that the text can match a golden
    // file.
    std::string LogText() {
        auto* view = qobject_cast<CodeGenerationView*>(Current());
        com::NullableString text;
        view->Log()->GetEditor().Text(false, &text);
        return Normalised(text.str(), dir_.path());
    }
    void CompareGolden(const std::string& name, const std::string& text) {
        const std::string golden = std::string(BV_GOLDEN_DIR) + "/" + name;
        // When updating, the file is written first and then read back, so the comparison below
        // also checks the write. Callers normalise the text themselves where it holds paths.
        if (UpdateGolden()) WriteFile(golden, text);
        EXPECT_EQ(text, Slurp(golden)) << name;
    }

    os::testing::TempDir dir_{"bvrun"};
    registry::testing::TempRegistry registry_;
    ScriptedContext ctx_;
    PageFactory pages_;
    std::unique_ptr<GenerationPages> generation_;
    std::string schema_, out_;
    // Neither Rejected (0) nor Accepted (1), so a check for Accepted also fails when the editor
    // never opened.
    int mappingResult_ = -1;
    std::function<void(MappingWindow&)> inMapping;  // what the user does in the mapping editor
    // Declared last and so destroyed first: the window holds references to the context, the page
    // factory and the generation pages above.
    std::unique_ptr<WizardWindow> window_;
};

TEST_F(WholeRunTest, FromTheSchemaToTheGeneratedFiles) {
    Open(schema_);
    // Starting with a file leaves page 1 by itself, but only after the window has been shown.
    // qWait keeps events running; 50 turns of 20 ms allow about a second.
    for (int i = 0; i < 50 && window_->Frame().CurrentIndex() == 1; ++i) QTest::qWait(20);  // on the screen first
    ASSERT_EQ(window_->Frame().CurrentIndex(), 2);
    Grab(*window_, "2_schema_file");
    QTest::mouseClick(window_->NextButton(), Qt::LeftButton);
    // Next leads from page 2 straight to page 4 in this run.
    ASSERT_EQ(window_->Frame().CurrentIndex(), 4);
    ASSERT_TRUE(Control<QRadioButton>("rdCPP")->isChecked());
    TypeInto("txtLibraryName", "PurchaseLib");
    Grab(*window_, "4_output_language");
    QTest::mouseClick(window_->NextButton(), Qt::LeftButton);
    ASSERT_EQ(window_->Frame().CurrentIndex(), 5);

    TypeInto("txtOutputDir", out_);
    // Blocks until the mapping editor has closed; RenameClass does the work in it because
    // inMapping is not set.
    QTest::mouseClick(Control<QPushButton>("btnReMapNames"), Qt::LeftButton);
    EXPECT_EQ(mappingResult_, QDialog::Accepted);
    Grab(*window_, "5_output_options");
    // The build runs within this click, so the page, the log and the files can be checked directly
    // afterwards.
    QTest::mouseClick(window_->NextButton(), Qt::LeftButton);
    ASSERT_EQ(window_->Frame().CurrentIndex(), 6);
    EXPECT_EQ(window_->NextButton()->text(), "Generate");
    EXPECT_TRUE(window_->BackButton()->isEnabled());
    Grab(*window_, "6_code_generation");

    CompareGolden("run.log", LogText());
    const auto first = Files(out_);
    ASSERT_FALSE(first.empty());
    // An output file without a golden partner is compared with an empty text, so a new file with
    // content fails here.
    for (const auto& [name, text] : first) CompareGolden("out/" + name, text);
    // The loop above cannot notice a golden file that the run no longer produces; the count does.
    // It is left out when updating, because rewriting does not delete old golden files.
    if (!UpdateGolden()) {
        EXPECT_EQ(first.size(), Files(BV_GOLDEN_DIR "/out").size());
    }
    // The file name keeps the schema's type name while the text carries the new class name.
    EXPECT_NE(first.at("Class_PurchaseOrderType.txt").find("OrderForm"), std::string::npos);

    // Generate again: a fresh log, the same files.
    QTest::mouseClick(window_->NextButton(), Qt::LeftButton);
    EXPECT_EQ(window_->Frame().CurrentIndex(), 6);
    // The same golden file as before: had the second build added to the first log, the text would
    // be longer and differ.
    CompareGolden("run.log", LogText());
    EXPECT_EQ(Files(out_), first);

    // Queued before the click, because the question is asked and answered while the click is being
    // handled.
    ctx_.answers.push_back(ui::vbYes);  // "Save Project File ..."
    QTest::mouseClick(window_->CloseButton(), Qt::LeftButton);
    ASSERT_EQ(ctx_.boxes.size(), 1u);
    // Searching backwards from position 0 can match only there, so this tests how the text begins;
    // the rest is a path that changes with the folder.
    EXPECT_EQ(ctx_.boxes[0].rfind("Save Project File ", 0), 0u) << ctx_.boxes[0];
    // The project file takes the schema's name, sample.xsd giving sample.swproj, and has its
    // temporary paths replaced before comparing.
    CompareGolden("sample.swproj", Normalised(Slurp(dir_.File("sample.swproj")), dir_.path()));
}

// The whole road as a new user walks it: a new project on the sample schema, C++, the
// options, a sample file, a class renamed and a name replaced everywhere in the mapping
// editor (Find, F3, Replace All), the build, the post-generation options, save on close;
// then the project again from the recent list with every value back.
TEST_F(WholeRunTest, TheWholeRoadAndBackFromTheRecentList) {
    const std::string sample = dir_.File("order.xml");
    WriteFile(sample, "<purchaseOrder xmlns='urn:example:purchase-order'/>");
    auto chooser = std::make_unique<FixedChooser>();
    chooser->files = {sample};
    // Must be set before btnAddFiles is pressed, so that the fixed file is returned instead of a
    // dialog waiting for the user.
    generation_->chooser = std::move(chooser);
    inMapping = [this](MappingWindow& w) {
        ExpectFitsSmallScreens(w, "mapping editor");
        RenameClassOnly(w);
        // Ctrl+F finds a name, F3 the next one, Ctrl+H replaces it everywhere.
        OnNextDialog<FindDialog>([](FindDialog& d) {
            d.FindBox()->setText("Items");
            d.FindButton()->click();
        });
        // Returns only after the find dialog has closed, which the callback queued above sees to;
        // the search text is then already stored in the editor.
        QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_F));
        EXPECT_EQ(w.Editor().findText, "Items");
        // Remembered so that F3 can be shown to move on to a later match, not stay on the one just
        // found.
        const int32_t at = w.Editor().CurrentPosition();
        // Closing the dialog does not at once make this window active again, and its shortcuts
        // work only while it is.
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F3);
        EXPECT_GT(w.Editor().CurrentPosition(), at);
        OnNextDialog<FindReplaceDialog>([](FindReplaceDialog& d) {
            d.FindBox()->setText("Items");
            d.ReplaceBox()->setText("Goods");
            // Keeps the replacement to "Items" spelled exactly so, which is also what the check
            // below compares.
            d.MatchCase()->setChecked(true);
            d.Button(mapping::kFindReplaceAll)->click();
        });
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_H));
        bool anyItems = false;
        // Looks for values equal to "Items" as a whole; a longer name that merely contains the
        // word does not count.
        for (const mapping::SearchItem& it : w.Editor().Index().Items())
            anyItems = anyItems || it.Value() == "Items";
        EXPECT_FALSE(anyItems);
        QTest::mouseClick(w.OkButton(), Qt::LeftButton);
    };
    SaveBoolSetting(kOptionsSection, kPostGeneration, false);

    Open("");
    ExpectFitsSmallScreens(*window_, "wizard window");
    // A template's request form is the wizard's grid, not a terminal prompt.
    EXPECT_NE(dynamic_cast<QtRequestFormDisplay*>(&script::CurrentRequestFormDisplay()), nullptr);
    ClickOption(Control<QRadioButton>("optCreateProject"));
    QTest::keyClick(Control<QRadioButton>("optCreateProject"), Qt::Key_Return);  // Enter is Next
    ASSERT_EQ(window_->Frame().CurrentIndex(), 2);
    TypeInto("txtSchemaFile", schema_);
    QTest::keyClick(Control<QLineEdit>("txtSchemaFile"), Qt::Key_Return);
    ASSERT_EQ(window_->Frame().CurrentIndex(), 4);
    ASSERT_TRUE(Control<QRadioButton>("rdCPP")->isChecked());
    TypeInto("txtLibraryName", "PurchaseLib");

    // The options: the post-generation dialog is to show after a build.
    OnNextDialog<OptionsDialog>([](OptionsDialog& d) {
        // Box 3 stands for kPostGeneration: it starts unticked because the setting is false, and
        // after the click and OK the setting reads true below.
        EXPECT_FALSE(d.Box(3)->isChecked());
        d.Box(3)->click();
        d.OkButton()->click();
    });
    QTest::mouseClick(window_->OptionsButton(), Qt::LeftButton);
    EXPECT_TRUE(GetBoolSetting(kOptionsSection, kPostGeneration, false));

    QTest::mouseClick(window_->NextButton(), Qt::LeftButton);
    ASSERT_EQ(window_->Frame().CurrentIndex(), 5);
    TypeInto("txtOutputDir", out_);
    QTest::mouseClick(Control<QPushButton>("btnAddFiles"), Qt::LeftButton);
    // One row comes from the one file the fixed chooser returns, and its tooltip holds the full
    // path.
    auto* samples = Control<QListWidget>("lstSampleFiles");
    ASSERT_EQ(samples->count(), 1);
    EXPECT_EQ(samples->item(0)->toolTip().toStdString(), sample);
    QTest::mouseClick(Control<QPushButton>("btnReMapNames"), Qt::LeftButton);
    EXPECT_EQ(mappingResult_, QDialog::Accepted);

    // The build, then the post-generation options: nothing more to do, OK saves.
    bool postShown = false;
    OnNextDialog<QDialog>([&](QDialog& d) {
        postShown = true;
        EXPECT_EQ(d.windowTitle(), "Post Generation Options");
        ExpectFitsSmallScreens(d, "post-generation options");
        // Unticks only boxes that exist, are ticked and are enabled, so that OK has no follow-up
        // action left to carry out.
        for (const char* box : {"chkCompileHelp", "chkOpenCompiledHelp", "chkOpenProject"})
            if (auto* b = d.findChild<QCheckBox*>(box); b && b->isChecked() && b->isEnabled()) b->click();
        d.findChild<QPushButton*>("cmdOK")->click();
    }, "frmPostGenerate");
    // This one click covers both the build and the post-generation dialog, so postShown, captured
    // by reference, is still in scope when the callback sets it.
    QTest::mouseClick(window_->NextButton(), Qt::LeftButton);
    ASSERT_EQ(window_->Frame().CurrentIndex(), 6);
    EXPECT_TRUE(postShown);
    const std::string log = LogText();
    EXPECT_NE(log.find("*** Code Generation Complete ***"), std::string::npos) << log;
    const auto files = Files(out_);
    // Stops here with a clear failure if the file is missing, since at() below would throw.
    ASSERT_TRUE(files.count("Class_PurchaseOrderType.txt"));
    EXPECT_NE(files.at("Class_PurchaseOrderType.txt").find("OrderForm"), std::string::npos);
    EXPECT_TRUE(ctx_.answers.empty());

    // Close, saving.
    ctx_.answers.push_back(ui::vbYes);
    QTest::mouseClick(window_->CloseButton(), Qt::LeftButton);
    ASSERT_EQ(ctx_.boxes.size(), 1u);
    const std::string project = dir_.File("sample.swproj");
    EXPECT_EQ(ctx_.boxes[0], "Save Project File " + project);
    // The first window must be gone before Open builds the second, so that the values can come
    // back only from what was saved.
    window_.reset();

    // Again, from the recent list: every value is back.
    ctx_.boxes.clear();
    Open("");
    ClickOption(Control<QRadioButton>("optOpenProject"));
    auto* recent = Control<QComboBox>("cmbProjectFiles");
    ASSERT_NE(recent, nullptr);
    // Matches the whole entry by default and gives -1 when the project is not in the list.
    const int at = recent->findText(QString::fromStdString(project));
    ASSERT_GE(at, 0);
    recent->setCurrentIndex(at);
    EXPECT_EQ(recent->currentText().toStdString(), project);
    QTest::mouseClick(window_->NextButton(), Qt::LeftButton);
    ASSERT_EQ(window_->Frame().CurrentIndex(), 2);
    EXPECT_EQ(Control<QLineEdit>("txtSchemaFile")->text().toStdString(), schema_);
    QTest::mouseClick(window_->NextButton(), Qt::LeftButton);
    ASSERT_EQ(window_->Frame().CurrentIndex(), 4);
    EXPECT_TRUE(Control<QRadioButton>("rdCPP")->isChecked());
    EXPECT_EQ(Control<QLineEdit>("txtLibraryName")->text(), "PurchaseLib");
    QTest::mouseClick(window_->NextButton(), Qt::LeftButton);
    ASSERT_EQ(window_->Frame().CurrentIndex(), 5);
    EXPECT_EQ(Control<QLineEdit>("txtOutputDir")->text().toStdString(), out_);
    // Looked up again, because the earlier pointer belonged to the destroyed window.
    samples = Control<QListWidget>("lstSampleFiles");
    ASSERT_EQ(samples->count(), 1);
    EXPECT_EQ(samples->item(0)->text().toStdString(), sample);
    // The second session does not open the mapping editor, so the renamed class and the replaced
    // name are looked for in the mapping file on disk.
    const std::string mapping = Slurp(NameMappingFileName(schema_, 1));
    EXPECT_NE(mapping.find("OrderForm"), std::string::npos);
    EXPECT_NE(mapping.find("Goods"), std::string::npos);
    EXPECT_TRUE(ctx_.boxes.empty());
    // Should Close ask about saving, No ends the second session without writing.
    ctx_.answers.push_back(ui::vbNo);
    QTest::mouseClick(window_->CloseButton(), Qt::LeftButton);
}

}  // namespace
}  // namespace bv::wizard::qt
